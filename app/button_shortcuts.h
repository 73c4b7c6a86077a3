#pragma once

// The game's keyboard and gamepad shortcuts: which on-screen buttons Escape, H and the gamepad's
// B, Start and Y stand for, and what a window that loses the player's attention presses.

#include "platform/input/button_shortcuts.h"

namespace engine {
class Engine;
}

namespace app {

engine::input::ShortcutTable gameShortcuts();
// Gives the engine the game's shortcuts: every engine the program runs the game on gets them.
void installShortcuts(engine::Engine& engine);

}  // namespace app
