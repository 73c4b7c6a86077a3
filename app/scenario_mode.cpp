#include "app/scenario_mode.h"

#include <optional>
#include <utility>

#include "app/button_shortcuts.h"
#include "app/link_settings.h"
#include "app/log_file.h"
#include "app/scene_folder.h"
#include "app/session_recording.h"
#include "app/store_opening.h"
#include "platform/scenario/scenario_runner.h"

namespace app {

namespace {

// The program around one scenario file: where its store lives and where its log lines go.
class ScenarioProgram {
  public:
    ScenarioProgram(const LaunchOptions& options, engine::SceneLibrary& scenes, LogFile* logFile,
                    const LinkAddresses& links, Screen* screen, SessionRecording* recording,
                    std::ostream& err)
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
        host_.engineStarted = [this, &links, screen, recording](engine::Engine& e) {
            engine_ = &e;
            if (recording) recording->attach(e);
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
        host_.engineEnding = [this, recording](engine::Engine& e) {
            if (recording) recording->engineEnding(e);
            engine_ = nullptr;
        };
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
    // --record takes one scenario file (the command line sees to it): the inputs its lines gave.
    std::optional<SessionRecording> recording;
    if (options.record) recording.emplace(*options.record);
    for (const auto& file : options.scenarios) {
        std::optional<ScenarioProgram> program;
        try {
            program.emplace(options, *scenes, logFile ? &*logFile : nullptr, links, screen,
                            recording ? &*recording : nullptr, err);
        } catch (const std::exception& e) {
            err << "truckgame: " << e.what() << "\n";
            return engine::scenario::kScenarioMalformed;
        }
        const int result = engine::scenario::runScenarioFile(file, program->host(), out);
        // Whatever the outcome, the session so far is written: a failed run is the one worth replaying.
        if (recording && !recording->write(err) && result == engine::scenario::kScenarioPassed)
            return engine::scenario::kScenarioMalformed;
        if (result != engine::scenario::kScenarioPassed) return result;
    }
    return engine::scenario::kScenarioPassed;
}

}  // namespace app
