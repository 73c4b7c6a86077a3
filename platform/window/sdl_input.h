#pragma once

// SDL's events turned into the engine's input events: keys by SDL's key names, the mouse as pointer
// 0, each finger of a touch screen as a pointer of its own, game controllers (plugged in and out
// while the game runs) through SDL's game-controller layer, and the window losing the player's
// attention. Positions become pixels of the drawn picture, the screen the interface is laid out on.

#include <cstdint>
#include <map>

#include "platform/input/input_event.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name

namespace engine::input {
class InputSystem;
}

namespace engine::window {

class SdlInput {
  public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Puts what `event` means for the game into `input`. `scaleX`, `scaleY`: picture pixels per window
    // unit (2 on a HiDPI screen).
    void translate(const SDL_Event& event, input::InputSystem& input, double scaleX, double scaleY);
    // Shakes every gamepad that can, for `milliseconds`.
    void rumble(int milliseconds);

  private:
    std::int64_t fingerId(std::int64_t touch, std::int64_t finger);

    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> fingers_;
    bool controllersStarted_ = false;
};

}  // namespace engine::window
