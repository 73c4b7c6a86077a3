/*
 * Runs a game session from start to exit status, either for play or to take one picture. Both ways
 * choose a store, start a PlayRun and advance its engine, by a screen or by a frame loop here, and
 * then report the scene they ended in. A signal is noticed between frames and turned into its own
 * exit status.
 */
#include "app/play.h"

#include <optional>

#include "app/link_settings.h"
#include "app/log_file.h"
#include "app/play_run.h"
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

// Also the status when the session ran but its recording or picture could not be written.
constexpr int kCannotStart = 2;

}  // namespace

int play(const LaunchOptions& options, Screen* screen, std::ostream& out, std::ostream& err) {
    std::optional<SessionRecording> recording;
    // Declared before run, which is handed a pointer to it, so that the recording is destroyed
    // after the run.
    if (options.record) recording.emplace(*options.record);
    PlayRun run;
    const auto path = options.store ? *options.store : engine::defaultStorePath();
    if (!run.start(options, path, out, err, true, recording ? &*recording : nullptr)) return kCannotStart;
    engine::Engine& engine = run.engine();
    long long frames = 0;
    if (screen) {
        // Without --frames the screen gets 0 instead of the headless default of 3600 frames.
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
    // Tested after the recording is written, so an interrupted session is still kept. The signal's
    // status takes precedence over a failed recording, whose cause is already on err.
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
    // Making the place for the store can throw; that ends here as a message and a status. Declared
    // before run, the place also outlives it.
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
        // An interrupted run returns before the screenshot call, so no picture is written.
        if (const int signal = engine::interruptingSignal()) return engine::interruptedExitStatus(signal);
        engine.runFrame(engine::Engine::kFrameSeconds);
        screen.show(engine);
    }
    // The caller must have set options.screenshot, since it is dereferenced unchecked.
    if (auto error = screen.screenshot(engine, *options.screenshot)) {
        err << "truckgame: screenshot: " << *error << "\n";
        return kCannotStart;
    }
    out << "screenshot " << options.screenshot->string() << ": scene " << engine.activeSceneIndex() << " \""
        << engine.activeSceneName() << "\" after " << frames << " frames\n";
    return 0;
}

}  // namespace app
