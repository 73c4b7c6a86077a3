#include "app/scenario_mode.h"

#include <optional>
#include <utility>

#include "app/button_shortcuts.h"
#include "app/link_settings.h"
#include "app/log_file.h"
#include "app/scene_folder.h"
#include "app/store_opening.h"
#include "platform/scenario/scenario_runner.h"

namespace app {

namespace {

// The program around one scenario file: where its store lives and where its log lines go.
class ScenarioProgram {
  public:
    ScenarioProgram(const LaunchOptions& options, engine::SceneLibrary& scenes, LogFile* logFile,
                    const LinkAddresses& links, Screen* screen, std::ostream& err)
        : logFile_(logFile), err_(err) {
        if (options.store) {
            storePath_ = *options.store;
        } else {
            temporary_.emplace();
            storePath_ = temporary_->path() / "progress.db";
        }
        host_.scenes = &scenes;
        host_.openStore = [this] {
            // A write the store could not make durable is a line of the game's own debug log.
            return openStoreFile(
                storePath_,
                [this](const std::string& line) {
                    if (engine_) engine_->log().write(line);
                },
                err_, &storeNotice_);
        };
        host_.engineStarted = [this, &links, screen](engine::Engine& e) {
            engine_ = &e;
            installShortcuts(e);
            e.app().setLinks(links);
            if (logFile_) e.log().addSink(logFile_->sink());
            // The store opens before its process's engine exists; a file moved aside is told once it does.
            if (storeNotice_) tellPlayer(e, *std::exchange(storeNotice_, std::nullopt));
            if (screen) e.setFrameEndHook([screen](engine::Engine& running) { screen->show(running); });
        };
        if (screen)
            host_.screenshot = [screen](engine::Engine& e, const std::string& file) {
                return screen->screenshot(e, file);
            };
        host_.engineEnding = [this](engine::Engine&) { engine_ = nullptr; };
    }

    const engine::scenario::ScenarioHost& host() const { return host_; }

  private:
    LogFile* logFile_;
    std::ostream& err_;
    std::optional<TemporaryFolder> temporary_;  // removed, with the store in it, when the file has run
    std::filesystem::path storePath_;
    std::optional<StoreNotice> storeNotice_;
    engine::Engine* engine_ = nullptr;
    engine::scenario::ScenarioHost host_;
};

}  // namespace

int runScenarios(const LaunchOptions& options, Screen* screen, std::ostream& out, std::ostream& err) {
    auto scenes = openScenes(options, err);
    if (!scenes) return engine::scenario::kScenarioMalformed;
    std::optional<LogFile> logFile;
    try {
        if (options.log) logFile.emplace(*options.log);
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return engine::scenario::kScenarioMalformed;
    }
    // Scenarios read the links of --settings and never write the file; without it they run on the
    // shipped links, whatever the machine's own settings say.
    const LinkAddresses links = loadLinks(options.settings, false, err);
    for (const auto& file : options.scenarios) {
        std::optional<ScenarioProgram> program;
        try {
            program.emplace(options, *scenes, logFile ? &*logFile : nullptr, links, screen, err);
        } catch (const std::exception& e) {
            err << "truckgame: " << e.what() << "\n";
            return engine::scenario::kScenarioMalformed;
        }
        const int result = engine::scenario::runScenarioFile(file, program->host(), out);
        if (result != engine::scenario::kScenarioPassed) return result;
    }
    return engine::scenario::kScenarioPassed;
}

}  // namespace app
