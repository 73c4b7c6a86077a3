#pragma once

// The on-screen driving controls of the vehicle controller, as interface objects of the level scene.
// The steering-wheel scheme shows a wheel that the player turns by dragging a finger round it; the
// touch scheme shows a left and a right button; both show an accelerator and a brake pedal. Only the
// chosen scheme's group is shown, and only while the truck that is driven takes input (its control
// object is active), so when the game takes control away the controls go with it.
//
// Each finger that goes down on a control belongs to that control until it comes up, so one thumb can
// steer while the other holds a pedal. The brake pedal works like the down arrow: it brakes while the
// truck rolls forward and reverses once it stands. Beside the pedals, the handbrake holds while it is
// pressed, and the reverse button works the gearbox as the reverse key does: at a stand it puts the
// truck into reverse, or out of it; it is lit while the truck is in reverse.

#include <cstdint>
#include <map>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/vehicle/vehicle_input.h"

namespace engine::ui {
class ScreenLayout;
}

namespace engine::input {

class DriveControls final : public Component {
  public:
    Ref<GameObject> steeringWheel;  // shown for the SteeringWheel scheme
    Ref<GameObject> touchButtons;   // shown for the TouchScreen scheme
    Ref<GameObject> pedals;         // shown for either
    Ref<GameObject> wheel;          // the wheel itself, turned by dragging
    Ref<GameObject> steerLeft;
    Ref<GameObject> steerRight;
    Ref<GameObject> accelerator;
    Ref<GameObject> brake;
    Ref<GameObject> handbrake;
    Ref<GameObject> reverse;
    double wheelLock = 180;    // degrees the wheel turns from centre to full lock
    double wheelReturn = 540;  // degrees per second a released wheel turns back to centre
    double wheelAngle = 0;     // now, degrees clockwise on screen; the wheel object shows it

    enum class Part { None, Wheel, Left, Right, Accelerator, Brake, Handbrake, Reverse };

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The control that `object` (the topmost thing under a finger) is, or lies on; None when it is
    // none of them or the control is not shown.
    Part partOf(const GameObject* object) const;
    // A finger went down on `part` / moved / came up.
    void grab(std::int64_t finger, Part part, double x, double y, const ui::ScreenLayout& layout);
    void move(std::int64_t finger, double x, double y, const ui::ScreenLayout& layout);
    void release(std::int64_t finger);
    // What the fingers on the controls ask of the truck this frame; `dt` real seconds since the last.
    VehicleInput read(double dt);

  private:
    struct Grip {
        Part part = Part::None;
        double angle = 0;  // the finger's angle round the wheel's centre at the last move (Wheel only)
    };
    GameObject* objectOf(Part part) const;
    bool shown(Part part) const;
    void showGroups();

    std::map<std::int64_t, Grip> grips_;
    double shownAngle_ = 0;
    bool shownReverse_ = false;
};

}  // namespace engine::input
