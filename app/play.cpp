#include "app/play.h"

#include <optional>

#include "app/demo.h"
#include "app/link_settings.h"
#include "app/log_file.h"
#include "app/scene_folder.h"
#include "app/store_opening.h"
#include "platform/core/engine.h"
#include "platform/services/interruption.h"
#include "platform/services/settings_file.h"
#include "platform/services/system_browser.h"
#include "platform/store/store_location.h"

namespace app {

int play(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    constexpr int kCannotStart = 2;
    auto scenes = openScenes(options, err);
    if (!scenes) return kCannotStart;
    if (scenes->count() == 0) {
        err << "truckgame: the build list of " << options.scenes.string() << " has no scenes\n";
        return kCannotStart;
    }
    // Until the game has a window, playing it means watching the mode 1 demo.
    if (auto demo = playDemo(options, *scenes, out, err)) return *demo;

    std::optional<LogFile> logFile;
    std::unique_ptr<engine::SqliteStore> store;
    std::optional<StoreNotice> storeNotice;
    engine::Engine* running = nullptr;
    try {
        if (options.log) logFile.emplace(*options.log);
        const auto path = options.store ? *options.store : engine::defaultStorePath();
        store = openStoreFile(
            path,
            [&running](const std::string& line) {
                if (running) running->log().write(line);
            },
            err, &storeNotice);
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return kCannotStart;
    }

    engine::Engine engine(*store, *scenes);
    running = &engine;
    // The player's first run writes the shipped links out, for editing; a headless run only reads them
    // and never starts a browser.
    const auto settings = options.settings ? options.settings : engine::defaultSettingsPath();
    engine.app().setLinks(loadLinks(settings, !options.headless, err));
    if (!options.headless) engine.app().setBrowser(engine::systemBrowser());
    engine.log().addSink([&out](const std::string& line) { out << line << "\n"; });
    if (logFile) engine.log().addSink(logFile->sink());
    if (storeNotice) tellPlayer(engine, *storeNotice);

    if (auto error = engine.loadSceneNow(0)) {
        err << "truckgame: the first scene cannot be loaded: " << *error << "\n";
        return kCannotStart;
    }
    long long frames = 0;
    // SIGINT and SIGTERM end the game between two frames as the player's quit does.
    while (frames < options.frames && !engine.app().quitRequested() && !engine::interruptingSignal()) {
        engine.runFrame(engine::Engine::kFrameSeconds);
        ++frames;
    }
    if (const int signal = engine::interruptingSignal()) {
        out << "interrupted by " << engine::signalName(signal) << " after " << frames << " frames\n";
        running = nullptr;
        return engine::interruptedExitStatus(signal);
    }
    out << "played " << frames << " frames" << (engine.app().quitRequested() ? ", the game quit" : "")
        << "; scene " << engine.activeSceneIndex() << " \"" << engine.activeSceneName() << "\"\n";
    running = nullptr;
    return 0;
}

}  // namespace app
