#pragma once

// The gamepad controls that drive the truck, one per action, which the player may change on the
// settings page. A control is named as SDL names a game controller's parts: a button ("x",
// "leftshoulder"), a trigger ("triggerright"), or one half of a stick's axis ("leftx-" is the left
// stick pushed left, "lefty+" pushed down). The defaults are the pad the game has always had: the
// right trigger drives, the left one brakes, the left stick steers, X holds the handbrake; the
// shoulders, which did nothing before, work the reverse and the camera.
//
// A, B, Y, Start and the D-pad are the game's own (press the button in focus, back, horn, pause, walk
// through the buttons), as Escape, Return and the arrows are on the keyboard: no action takes them.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/key_bindings.h"

namespace engine {

class PadBindings {
  public:
    // triggerright, triggerleft, leftx-, leftx+, x, leftshoulder, rightshoulder.
    PadBindings();

    const std::string& control(DriveAction action) const { return controls_[index(action)]; }
    // Binds `control` to `action`; an action that had it before takes the action's old control, so no
    // two actions share one and none is left without one. A control that cannot be bound changes nothing.
    void bind(DriveAction action, const std::string& control);
    // The action `control` works, if any.
    std::optional<DriveAction> actionOf(std::string_view control) const;

    // Whether `control` names a part of the pad an action may take.
    static bool bindable(std::string_view control);
    // The way the settings page writes a control ("RT", "Stick left", "LB").
    static std::string shownName(std::string_view control);

    bool operator==(const PadBindings&) const = default;

  private:
    static std::size_t index(DriveAction a) { return static_cast<std::size_t>(a); }
    std::array<std::string, kDriveActions> controls_;
};

// The pad's bindings of one process, as a service: the settings page changes them, the input reads them.
struct DrivePad {
    PadBindings bindings;
    // Who keeps them when the player changes one (the settings file; nobody in scenarios and tests).
    std::function<void(const PadBindings&)> keep;
    // While set, the next pad control pushed goes here instead of the game (B, or Escape on the
    // keyboard, give an empty name: the player changed their mind).
    std::function<void(const std::string&)> takeNext;
    // How many pads the input has heard from and not seen unplugged, for the settings page to say when
    // there is none to rebind.
    int connected = 0;
};

}  // namespace engine
