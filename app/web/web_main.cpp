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
#include "app/tilt_settings.h"
#include "app/windowed/window_screen.h"
#include "platform/input/input_system.h"
#include "platform/input/screen_awake.h"
#include "platform/scenefile/settings_file.h"
#include "platform/services/browser/browser_storage.h"
#include "platform/services/vehicle_controls.h"
#include "platform/store/store_location.h"
#include "platform/ui/icons.h"
#include "platform/ui/interface_extract.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/window/browser/browser_frames.h"
#include "platform/window/game_window.h"

namespace {

// The page's files: the data file packs the scenes here (web/CMakeLists.txt).
constexpr const char* kScenes = "/data/scenes";
constexpr const char* kPersistentFolder = "/persist";

struct WebGame {
    app::PlayRun run;
    std::unique_ptr<app::Screen> screen;
    engine::BrowserStorage storage{kPersistentFolder};
    bool tiltSensor = false;  // the page has heard the phone's tilt
    bool tiltAsked = false;   // the question is up, or was, in this page
};

WebGame* game = nullptr;

// The page's question whether to steer by tilting (platform/window/browser/phone_habits.js).
EM_JS(void, askAboutTilt, (), {
    if (Module.truckgameOfferTilt) Module.truckgameOfferTilt();
});

// The sprite an icon is drawn for ("PauseButton"), for the tests to find the icon buttons by.
std::string iconName(const engine::ui::Icon* icon) {
    if (!icon) return {};
    for (const auto name : engine::ui::iconNames())
        if (engine::ui::iconFor(name) == icon) return std::string(name);
    return {};
}

bool playing() {
    return game && game->screen;
}

// Tilt steering is offered once, on the first level start on a phone that has the sensor, as long as
// the player has not answered before.
void offerTiltWhenDue() {
    auto& engine = game->run.engine();
    if (game->tiltAsked || !game->tiltSensor || engine.vehicleControls().tilt().offered) return;
    if (!engine::input::keepScreenAwake(engine)) return;
    game->tiltAsked = true;
    askAboutTilt();
}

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
        // The phone's side: taken away, the screen held awake, what the player's controls steer (the
        // tilt among them), the truck's wheels, and the safe area's insets.
        auto& input = engine::input::inputOf(engine);
        report["away"] = input.away();
        report["keepAwake"] = engine::input::keepScreenAwake(engine);
        report["steer"] = input.playerDrive().steer;
        if (const auto neutral = input.tilt().neutral()) report["tiltNeutral"] = *neutral;
        if (engine.activeScene())
            if (const auto* truck = engine::activeTruck(*engine.activeScene()))
                report["truckSteerAngle"] = truck->steerAngle();
        report["timeScale"] = engine.timeScale();
        report["insets"] = {{"top", screen.insets.top},
                            {"right", screen.insets.right},
                            {"bottom", screen.insets.bottom},
                            {"left", screen.insets.left}};
        const auto& close = shown.interstitialClose;
        report["interstitialClose"] = {
            {"x", close.x}, {"y", close.y}, {"w", close.width}, {"h", close.height}};
        auto& items = report["items"] = nlohmann::json::array();
        for (const auto& item : shown.items) {
            if (item.text.empty() && item.imageLabel.empty() && !item.icon) continue;
            // An icon is labelled as its sprite's name would be, as it was before it had a drawing.
            const std::string icon = iconName(item.icon);
            items.push_back(
                {{"text", item.text},
                 {"image",
                  !item.imageLabel.empty() || icon.empty() ? item.imageLabel : engine::ui::spriteLabel(icon)},
                 {"icon", icon},
                 {"pressable",
                  item.look != engine::ui::ButtonLook::None && item.look != engine::ui::ButtonLook::Disabled},
                 {"x", item.box.x},
                 {"y", item.box.y},
                 {"w", item.box.width},
                 {"h", item.box.height}});
        }
    }
    text = report.dump();
    return text.c_str();
}

// The page is hidden (the home button, a call, the screen off), or held in portrait, or has its
// question up: the game pauses now, before the browser may freeze the page, and the store's last
// write starts on its way to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_taken_away() {
    if (!playing()) return;
    game->screen->playerTakenAway(game->run.engine());
    game->storage.syncNow();
}

extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_came_back() {
    if (playing()) game->screen->playerCameBack(game->run.engine());
}

// The phone's tilt, in degrees (the page reads the axis for the screen's angle).
extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_tilt(double degrees) {
    if (!playing()) return;
    game->tiltSensor = true;
    engine::input::inputOf(game->run.engine()).push(engine::input::InputEvent::tilted(degrees));
}

// Whether tilt steering is on (the page asks the sensor's permission on a tap then).
extern "C" EMSCRIPTEN_KEEPALIVE int truckgame_tilt_steering() {
    return playing() && game->run.engine().vehicleControls().tilt().steering ? 1 : 0;
}

// The player's answer to the tilt question (0 also when the browser refused the sensor): kept in the
// settings file, so it is not asked again.
extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_tilt_answer(int steering) {
    if (!playing()) return;
    auto& controls = game->run.engine().vehicleControls();
    engine::TiltSettings tilt = controls.tilt();
    tilt.steering = steering != 0;
    tilt.offered = true;
    controls.setTilt(tilt);
    if (const auto file = engine::defaultSettingsPath())
        if (auto error = app::writeTiltSettings(*file, tilt)) std::cerr << "truckgame: " << *error << "\n";
}

// The page's safe-area insets, in the canvas's pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_safe_area(double top, double right, double bottom,
                                                         double left) {
    engine::window::GameWindow::setPageInsets({top, right, bottom, left});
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
            offerTiltWhenDue();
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
