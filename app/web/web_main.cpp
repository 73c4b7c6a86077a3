// The game in a browser page: the same session as the desktop's, on the page's canvas, its frames
// called by the browser. The page (web/shell.js) has mounted the persistent folder and read it back
// before this runs, and sets HOME and the XDG folders inside it, so the store and the settings file
// are found where the desktop looks for them.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/play_run.h"
#include "app/windowed/window_screen.h"
#include "platform/input/input_system.h"
#include "platform/services/browser/browser_storage.h"
#include "platform/store/store_location.h"
#include "platform/ui/interface_extract.h"
#include "platform/window/browser/browser_frames.h"

namespace {

// The page's files: the data file packs the scenes here (web/CMakeLists.txt).
constexpr const char* kScenes = "/data/scenes";
constexpr const char* kPersistentFolder = "/persist";

struct WebGame {
    app::PlayRun run;
    std::unique_ptr<app::Screen> screen;
    engine::BrowserStorage storage{kPersistentFolder};
};

WebGame* game = nullptr;

// What the page shows instead of the game when it cannot start.
EM_JS(void, tellPageCannotStart, (const char* why), {
    if (Module.truckgameCannotStart) Module.truckgameCannotStart(UTF8ToString(why));
});

}  // namespace

// For the page's own figures (web/shell.js): where the playing time went.
extern "C" EMSCRIPTEN_KEEPALIVE const char* truckgame_play_timing() {
    static std::string text;
    text = game && game->screen ? game->screen->playTiming() : std::string();
    return text.c_str();
}

// For the browser tests: the active scene and what the interface shows, as JSON, with each item's box
// in the canvas's pixels (the page's pixels times the device pixel ratio).
extern "C" EMSCRIPTEN_KEEPALIVE const char* truckgame_probe() {
    static std::string text;
    nlohmann::json report;
    if (game && game->screen) {
        auto& engine = game->run.engine();
        report["scene"] = engine.activeSceneIndex();
        report["sceneName"] = engine.activeSceneName();
        const auto screen = engine::input::inputOf(engine).screen();
        const auto shown =
            engine::ui::extractInterface(engine, engine::input::inputOf(engine).pointers(), screen);
        report["width"] = shown.screen.width;
        report["height"] = shown.screen.height;
        report["interstitial"] = shown.interstitial;
        report["interstitialSecondsLeft"] = shown.interstitialSecondsLeft;
        const auto& close = shown.interstitialClose;
        report["interstitialClose"] = {
            {"x", close.x}, {"y", close.y}, {"w", close.width}, {"h", close.height}};
        auto& items = report["items"] = nlohmann::json::array();
        for (const auto& item : shown.items) {
            if (item.text.empty() && item.imageLabel.empty()) continue;
            items.push_back({{"text", item.text},
                             {"image", item.imageLabel},
                             {"pressable", item.look != engine::ui::ButtonLook::None &&
                                               item.look != engine::ui::ButtonLook::Disabled},
                             {"x", item.box.x},
                             {"y", item.box.y},
                             {"w", item.box.width},
                             {"h", item.box.height}});
        }
    }
    text = report.dump();
    return text.c_str();
}

int main() {
    game = new WebGame;
    app::LaunchOptions options;
    options.scenes = kScenes;
    std::ostringstream why;
    if (!game->run.start(options, engine::defaultStorePath(), std::cout, why, true)) {
        std::cerr << why.str();
        tellPageCannotStart(why.str().c_str());
        return 2;
    }
    auto opened = app::windowScreens()(options, app::ScreenUse::Play, std::cerr);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        std::cerr << "truckgame: " << *problem << "\n";
        tellPageCannotStart(problem->c_str());
        return 2;
    }
    game->screen = std::move(std::get<std::unique_ptr<app::Screen>>(opened));
    game->screen->beginPlaying(game->run.engine());
    engine::window::playInBrowserFrames(
        [] {
            const bool more = game->screen->playPicture(game->run.engine());
            game->storage.syncIfChanged();
            return more;
        },
        [] {
            // "Quit": the store is written back, and the page says the game can be closed.
            game->storage.syncNow();
            engine::showGameClosedPage();
        });
    return 0;
}
