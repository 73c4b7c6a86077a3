#include "app/play.h"

#include <optional>

#include "app/link_settings.h"
#include "app/log_file.h"
#include "app/scene_folder.h"
#include "app/session.h"
#include "app/session_recording.h"
#include "platform/core/engine.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/scenefile/settings_file.h"
#include "platform/services/interruption.h"
#include "platform/services/system_browser.h"
#include "platform/store/store_files.h"
#include "platform/store/store_location.h"

namespace app {

namespace {

constexpr int kCannotStart = 2;

// The session a run plays on, with its first scene loaded.
class PlayRun {
  public:
    // False, with the cause on `err`, when the run cannot start. `asPlayer`: the player's own run,
    // which writes the shipped links out for editing and may start the browser; a scripted one only
    // reads them.
    bool start(const LaunchOptions& options, const std::filesystem::path& storePath, std::ostream& out,
               std::ostream& err, bool asPlayer, SessionRecording* recording = nullptr) {
        scenes_ = openScenes(options, err);
        if (!scenes_) return false;
        if (scenes_->count() == 0) {
            err << "truckgame: the build list of " << options.scenes.string() << " has no scenes\n";
            return false;
        }
        if (options.scene && *options.scene >= scenes_->count()) {
            err << "truckgame: --scene " << *options.scene << ": the build list of "
                << options.scenes.string() << " has scenes 0 to " << scenes_->count() - 1 << "\n";
            return false;
        }
        const auto settings = options.settings ? options.settings : engine::defaultSettingsPath();
        const bool player = asPlayer && !options.headless;
        if (player && !options.log) openWindowLog(err);
        try {
            if (options.log) logFile_.emplace(*options.log);
            SessionPlan plan;
            plan.scenes = scenes_.get();
            plan.storePath = storePath;
            plan.links = loadLinks(settings, player, err);
            if (player) plan.browser = engine::systemBrowser();
            // Headless play prints its log where QA reads it; the window's goes to its log file.
            if (asPlayer && options.headless)
                plan.listeners.push_back([&out](const std::string& line) { out << line << "\n"; });
            plan.logFile = logFile_ ? &*logFile_ : nullptr;
            plan.recording = recording;
            session_ = buildSession(plan, err);
        } catch (const std::exception& e) {
            err << "truckgame: " << e.what() << "\n";
            return false;
        }
        const int first = options.scene.value_or(0);
        if (auto error = engine().loadSceneNow(first)) {
            err << "truckgame: scene " << first << " cannot be loaded: " << *error << "\n";
            return false;
        }
        if (recording) recording->recorder().sceneLoaded(first);
        return true;
    }

    engine::Engine& engine() { return session_->engine(); }

  private:
    // The window's own debug log (log_file.h). A game that cannot keep it still plays: it says so once.
    void openWindowLog(std::ostream& err) {
        const auto path = defaultLogPath();
        if (!path) return;
        try {
            if (auto error = engine::store_files::createParentFolders(*path); !error.empty())
                throw std::runtime_error(error);
            logFile_.emplace(*path, LogFile::Mode::Replace);
        } catch (const std::exception& e) {
            err << "truckgame: the debug log is not kept: " << e.what() << "\n";
        }
    }

    std::unique_ptr<engine::JsonSceneLibrary> scenes_;
    std::optional<LogFile> logFile_;
    std::unique_ptr<engine::GameProcess> session_;  // after the scenes and the log file it uses
};

}  // namespace

int play(const LaunchOptions& options, Screen* screen, std::ostream& out, std::ostream& err) {
    std::optional<SessionRecording> recording;
    if (options.record) recording.emplace(*options.record);
    PlayRun run;
    const auto path = options.store ? *options.store : engine::defaultStorePath();
    if (!run.start(options, path, out, err, true, recording ? &*recording : nullptr)) return kCannotStart;
    engine::Engine& engine = run.engine();
    long long frames = 0;
    if (screen) {
        frames = screen->play(engine, options.framesGiven ? options.frames : 0);
    } else {
        // SIGINT and SIGTERM end the game between two frames as the player's quit does.
        while (frames < options.frames && !engine.app().quitRequested() && !engine::interruptingSignal()) {
            engine.runFrame(engine::Engine::kFrameSeconds);
            ++frames;
        }
    }
    // However the session ended (quit, window closed, a signal), it is written before the way out.
    bool recorded = true;
    if (recording) {
        recording->engineEnding(engine);
        recorded = recording->write(err);
    }
    if (const int signal = engine::interruptingSignal()) {
        out << "interrupted by " << engine::signalName(signal) << " after " << frames << " frames\n";
        return engine::interruptedExitStatus(signal);
    }
    out << "played " << frames << " frames" << (engine.app().quitRequested() ? ", the game quit" : "")
        << "; scene " << engine.activeSceneIndex() << " \"" << engine.activeSceneName() << "\"\n";
    return recorded ? 0 : kCannotStart;
}

int takeScreenshot(const LaunchOptions& options, Screen& screen, std::ostream& out, std::ostream& err) {
    // A picture changes nobody's progress: a throwaway store unless one is named.
    std::optional<StorePlace> place;
    try {
        place.emplace(options.store, std::nullopt, "progress.db");
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return kCannotStart;
    }
    PlayRun run;
    if (!run.start(options, place->path(), out, err, false)) return kCannotStart;
    engine::Engine& engine = run.engine();
    const long long frames = options.framesGiven ? options.frames : LaunchOptions::kDefaultScreenshotFrames;
    for (long long i = 0; i < frames; ++i) {
        if (const int signal = engine::interruptingSignal()) return engine::interruptedExitStatus(signal);
        engine.runFrame(engine::Engine::kFrameSeconds);
        screen.show(engine);
    }
    if (auto error = screen.screenshot(engine, *options.screenshot)) {
        err << "truckgame: screenshot: " << *error << "\n";
        return kCannotStart;
    }
    out << "screenshot " << options.screenshot->string() << ": scene " << engine.activeSceneIndex() << " \""
        << engine.activeSceneName() << "\" after " << frames << " frames\n";
    return 0;
}

}  // namespace app
