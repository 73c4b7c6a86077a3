#pragma once

// One thing the player did, as the engine hears it: a key, a pointer (mouse or finger), a gamepad, the
// window losing the player's attention, the player taken away from the game altogether (the phone's
// home button, a call, the screen turned off, the page hidden, the window minimised) and back, or the
// phone's tilt. The window layer turns SDL's events into these; the
// scenario runner writes them directly. Screen positions are pixels of the real screen, origin at
// the top left, y down.

#include <cstdint>
#include <string>

namespace engine::input {

enum class PadAxis { LeftX, LeftY, TriggerLeft, TriggerRight };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    LeftStick,  // the sticks pressed in
    RightStick,
};
inline constexpr int kPadAxes = 4;
inline constexpr int kPadButtons = 14;

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        PadAdded,
        PadRemoved,
        PadAxisMoved,
        PadButtonChanged,
        FocusLost,
        TakenAway,
        CameBack,
        Tilted,
    };
    Kind kind = Kind::KeyDown;
    std::string key;          // SDL key name (KeyDown, KeyUp)
    std::int64_t finger = 0;  // pointer id: 0 for the mouse and the first finger
    double x = 0, y = 0;      // pointer position in screen pixels
    int pad = 0;              // gamepad instance
    PadAxis axis = PadAxis::LeftX;
    PadButton button = PadButton::A;
    double value = 0;  // axis -1..1 (triggers 0..1); button 1 down, 0 up; tilt in degrees

    static InputEvent keyDown(std::string name) { return {Kind::KeyDown, std::move(name)}; }
    static InputEvent keyUp(std::string name) { return {Kind::KeyUp, std::move(name)}; }
    static InputEvent pointer(Kind kind, std::int64_t finger, double x, double y) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent padAxis(int pad, PadAxis axis, double value) {
        InputEvent e;
        e.kind = Kind::PadAxisMoved;
        e.pad = pad;
        e.axis = axis;
        e.value = value;
        return e;
    }
    static InputEvent padButton(int pad, PadButton button, bool down) {
        InputEvent e;
        e.kind = Kind::PadButtonChanged;
        e.pad = pad;
        e.button = button;
        e.value = down ? 1 : 0;
        return e;
    }
    static InputEvent padPlugged(int pad, bool added) {
        InputEvent e;
        e.kind = added ? Kind::PadAdded : Kind::PadRemoved;
        e.pad = pad;
        return e;
    }
    static InputEvent focusLost() {
        InputEvent e;
        e.kind = Kind::FocusLost;
        return e;
    }
    static InputEvent takenAway() {
        InputEvent e;
        e.kind = Kind::TakenAway;
        return e;
    }
    static InputEvent cameBack() {
        InputEvent e;
        e.kind = Kind::CameBack;
        return e;
    }
    // The phone turned about the axis a steering wheel turns about, held in landscape: degrees, growing
    // as the right-hand edge goes down (the browser's device orientation, read for the screen's angle).
    static InputEvent tilted(double degrees) {
        InputEvent e;
        e.kind = Kind::Tilted;
        e.value = degrees;
        return e;
    }
};

}  // namespace engine::input
