/*
 * Turns raw SDL events into the engine's input events and pushes them to the input system in the
 * order SDL delivered them. GameWindow::pumpEvents passes its polled events to translate, which
 * drops what the engine has no name for and puts pointer positions into picture pixels. Two maps
 * live on between calls: the open gamepads by SDL instance id, and the touching fingers by their
 * touch and finger ids. The gamepad map is filled and emptied by plug and unplug events, and
 * rumble and the destructor walk it.
 */
#include "platform/window/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/input_names.h"
#include "platform/input/input_system.h"

namespace engine::window {

namespace {

using input::InputEvent;

// Axes without an engine counterpart here, such as the right stick's two, give nullopt, and
// translate then pushes nothing.
std::optional<input::PadAxis> padAxis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return input::PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return input::PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return input::PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return input::PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

std::optional<input::PadButton> padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return input::PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return input::PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return input::PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return input::PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START:
            return input::PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return input::PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return input::PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return input::PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return input::PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return input::PadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return input::PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return input::PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return input::PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return input::PadButton::RightStick;
        default:
            return std::nullopt;
    }
}

}  // namespace

// A failure here is kept in the flag and not reported: keys, mouse and touch go on working without
// gamepads.
SdlInput::SdlInput() {
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The pads are closed before the subsystem they belong to stops. SDL counts starts and stops, so a
// start that failed must not be matched by a stop.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::rumble(int milliseconds) {
    // 0xC000 of 0xFFFF is 75% strength on both motors. Without the clamp, -1 cast to Uint32 would
    // ask for 4294967295 ms.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(std::max(0, milliseconds)));
}

std::int64_t SdlInput::fingerId(std::int64_t touch, std::int64_t finger) {
    // Pointer 0 is the mouse; fingers count from 1, the lowest free number first.
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    // With fingers 1 and 2 down, lifting the first frees 1: the next finger to land becomes 1
    // while the other keeps 2.
    std::int64_t id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[key] = id;
    return id;
}

// The scales apply to mouse positions alone, which SDL gives in window units: at scale 2, x = 100
// becomes 200.
void SdlInput::translate(const SDL_Event& e, input::InputSystem& in, double scaleX, double scaleY) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one keyDown and one keyUp, whatever the system's key repeat does.
            if (e.key.repeat) break;
            auto name = input::canonicalKeyName(SDL_GetKeyName(e.key.keysym.sym));
            if (!name) break;
            in.push(e.type == SDL_KEYDOWN ? InputEvent::keyDown(*name) : InputEvent::keyUp(*name));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events too; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The move goes first, so the pointer is already at the spot when the press or release
            // is taken in.
            in.push(InputEvent::pointer(Kind::PointerMove, 0, e.button.x * scaleX, e.button.y * scaleY));
            in.push(InputEvent::pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                                        0, e.button.x * scaleX, e.button.y * scaleY));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.push(InputEvent::pointer(Kind::PointerMove, 0, e.motion.x * scaleX, e.motion.y * scaleY));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID))
                SDL_GL_GetDrawableSize(window, &w, &h);
            const std::int64_t id = fingerId(e.tfinger.touchId, e.tfinger.fingerId);
            // SDL gives fingers as fractions of the window, so they are multiplied by the drawable
            // size instead: 0.5 across 1920 pixels is 960.
            const double x = static_cast<double>(e.tfinger.x) * w, y = static_cast<double>(e.tfinger.y) * h;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            // The number is freed for the next finger, but `id` is a copy, so the PointerUp below
            // still carries it. That release is queued before a later finger can reuse the number.
            if (kind == Kind::PointerUp) {
                in.push(InputEvent::pointer(Kind::PointerMove, id, x, y));
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            in.push(InputEvent::pointer(kind, id, x, y));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // In the added event `which` is a device index; the other controller events carry
                // the instance id, so that is the map's key.
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // The pad is already held: SDL counts opens, so this close gives back the extra
                // one and the stored pointer stays valid.
                if (pads_.count(id)) {
                    SDL_GameControllerClose(pad);
                    break;
                }
                pads_[id] = pad;
                in.push(InputEvent::padPlugged(id, true));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // An unplug is passed on for pads in the map alone, so it pairs with an earlier plug
            // event.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                in.push(InputEvent::padPlugged(e.cdevice.which, false));
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The raw range is -32768 to 32767: full negative divides to about -1.00003, which the
            // clamp brings to -1.
            if (auto axis = padAxis(e.caxis.axis))
                in.push(InputEvent::padAxis(e.caxis.which, *axis,
                                            std::clamp(e.caxis.value / 32767.0, -1.0, 1.0)));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = padButton(e.cbutton.button))
                in.push(InputEvent::padButton(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.push(InputEvent::focusLost());
#if !defined(__EMSCRIPTEN__)
            // Minimised or hidden, the window takes the player away; restored, it gives the player back.
            // (The page's own hidden and shown come straight from the page, at once, since a hidden
            // page runs no frames that would take these in: app/web/web_main.cpp.)
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                in.push(InputEvent::takenAway());
            // SDL also sends these when a window first appears or leaves the maximised state, so
            // cameBack can arrive with no takenAway before it.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                in.push(InputEvent::cameBack());
#endif
            break;
        default:
            break;
    }
}

}  // namespace engine::window
