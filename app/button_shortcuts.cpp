#include "app/button_shortcuts.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace app {

namespace {

using engine::input::PadButton;
using engine::input::ShortcutBinding;

// The level's pause and resume buttons, in either mode.
ShortcutBinding level(const char* command, bool mode2) {
    return {mode2 ? "GamePlayFunc2" : "GamePlayFunc", std::string(command)};
}
ShortcutBinding city(const char* command) {
    return {"CityFunction", std::string(command)};
}
ShortcutBinding menu(const char* command, bool mode2) {
    return {mode2 ? "MenuFunction2" : "MenuFunction", std::string(command)};
}

}  // namespace

engine::input::ShortcutTable gameShortcuts() {
    engine::input::ShortcutTable table;
    table.keys = {{"Escape", "back"}, {"H", "horn"}};
    table.padButtons = {
        {PadButton::B, "back"}, {PadButton::Start, "pause or resume"}, {PadButton::Y, "horn"}};
    table.focusLost = "pause";
    // Taken away (the page hidden, the window minimised): a running level or city drive pauses as its
    // pause button does; in the menus nothing is pressed (the sound alone goes quiet while away). The
    // countdown runs under a level's instructions, so they close first, as their Skip does, and the
    // player comes back to the pause panel rather than to a countdown that ran on.
    table.takenAway = {"close instructions", "pause"};
    for (bool mode2 : {false, true}) table.actions["close instructions"].push_back(level("Skip", mode2));

    // Back, as on a phone: a paused level or city drive resumes, a running one pauses; in the menus the
    // panel on screen goes back the way it came (the quit question is answered No first), and the main
    // menu asks whether to quit. The first binding that a pressable button carries wins; a modal panel
    // leaves only its own buttons to choose from, so on a win or fail panel Escape does nothing.
    auto& back = table.actions["back"];
    // The settings page closes over whatever it was opened on (a pause panel, the menu's settings).
    back.push_back({"SettingsFunction", std::string("CloseKeys")});
    back.push_back({"SettingsFunction", std::string("ClosePad")});
    back.push_back({"SettingsFunction", std::string("Close")});
    for (bool mode2 : {false, true}) back.push_back(level("Resume", mode2));
    for (bool mode2 : {false, true}) back.push_back(level("Pause", mode2));
    back.push_back(city("Resume"));
    back.push_back(city("Pause"));
    // The instructions close, as their Skip button does.
    for (bool mode2 : {false, true}) back.push_back(level("Skip", mode2));
    for (const char* command :
         {"No", "Back", "backtocarmenu", "backmode3", "backmode2", "Back4", "back", "back1"})
        for (bool mode2 : {false, true}) back.push_back(menu(command, mode2));
    back.push_back({"backfrommenu", std::nullopt});
    for (bool mode2 : {false, true}) back.push_back(menu("Exit", mode2));

    auto& toggle = table.actions["pause or resume"];
    for (bool mode2 : {false, true}) toggle.push_back(level("Resume", mode2));
    for (bool mode2 : {false, true}) toggle.push_back(level("Pause", mode2));
    toggle.push_back(city("Resume"));
    toggle.push_back(city("Pause"));

    // A window left while a level or the city runs pauses it, and never resumes it.
    for (bool mode2 : {false, true}) table.actions["pause"].push_back(level("Pause", mode2));
    table.actions["pause"].push_back(city("Pause"));

    table.actions["horn"] = {{"HornSound", std::nullopt}};

    // What a drive key points at while the truck's engine is off: mode 1's engine-start button; in
    // mode 2 the OK that brings the engine-start button up, then that button (it presses its chain).
    table.actions["start engine"] = {{"offbutton", std::nullopt},
                                     {"FirstOKButtton", std::nullopt},
                                     {"Press", std::nullopt, "EngineStartButtonOFF"}};
    return table;
}

void installShortcuts(engine::Engine& engine) {
    engine::input::inputOf(engine).setShortcuts(gameShortcuts());
}

}  // namespace app
