#pragma once

// Keys and gamepad buttons that stand for an on-screen button: Escape presses the pause button of a
// level, H its horn button. The engine knows no game commands; the game hands it a table that names,
// for each action, the button bindings that carry it out, in order of preference. A shortcut presses
// the first of those buttons that a player could press now, through Button::press, exactly as a tap
// on it would: a hidden or not interactable button is never pressed by a key.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace engine::input {

// A button bound to the operation `op` (of any script class), with `text` as its command string when
// one is given, on an object of that name when `object` is given (for an operation that many buttons
// share, such as a chain's).
struct ShortcutBinding {
    std::string op;
    std::optional<std::string> text;
    std::optional<std::string> object = std::nullopt;
};

struct ShortcutTable {
    std::map<std::string, std::string> keys;      // SDL key name -> action
    std::map<PadButton, std::string> padButtons;  // gamepad button -> action
    std::string focusLost;                        // action when the window loses the player's attention
    // Actions, in order, when the player is taken away from the game (each finds its button anew).
    std::vector<std::string> takenAway;
    std::map<std::string, std::vector<ShortcutBinding>> actions;
};

bool matches(const ShortcutBinding& binding, const Button& button);
// The button that carries out `action` now: for the first binding that any pressable button of the
// scene has, the topmost such button (last in hierarchy order). Null when none.
Button* shortcutButton(const Scene& scene, const ShortcutTable& table, const std::string& action);

}  // namespace engine::input
