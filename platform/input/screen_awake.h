#pragma once

// Whether the screen should stay awake: while a level (of either mode) or the city drive is played,
// and not in the menus, on a pause, result or instructions panel, or while the level stands still
// after its end. The window asks once a picture and holds or lets go of the device's screen lock
// (the browser's wake lock, the desktop's screen saver).

namespace engine {
class Engine;
}

namespace engine::input {

bool keepScreenAwake(const Engine& engine);

}  // namespace engine::input
