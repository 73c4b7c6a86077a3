#include "platform/input/drive_controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input_system.h"
#include "platform/services/vehicle_controls.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine::input {

REGISTER_CLASS(DriveControls) {
    c.field("steeringWheel", &DriveControls::steeringWheel)
        .field("touchButtons", &DriveControls::touchButtons)
        .field("pedals", &DriveControls::pedals)
        .field("wheel", &DriveControls::wheel)
        .field("steerLeft", &DriveControls::steerLeft)
        .field("steerRight", &DriveControls::steerRight)
        .field("accelerator", &DriveControls::accelerator)
        .field("brake", &DriveControls::brake)
        .field("handbrake", &DriveControls::handbrake)
        .field("reverse", &DriveControls::reverse)
        .field("wheelLock", &DriveControls::wheelLock)
        .field("wheelReturn", &DriveControls::wheelReturn)
        .field("wheelAngle", &DriveControls::wheelAngle);
}

namespace {

void show(GameObject* group, bool shown) {
    if (group && group->activeSelf() != shown) group->SetActive(shown);
}

// Share of the wheel's width round its centre where a finger does not turn it.
constexpr double kHub = 0.1;

// Degrees, clockwise on screen (y points down), of the point round the centre.
double angleRound(const ui::ScreenBox& box, double x, double y) {
    return std::atan2(y - box.centerY(), x - box.centerX()) * 180 / std::numbers::pi;
}

}  // namespace

void DriveControls::OnEnable() {
    input::inputOf(engine()).addDriveControls(*this);
}

void DriveControls::OnDisable() {
    input::inputOf(engine()).removeDriveControls(*this);
    grips_.clear();
    wheelAngle = 0;
}

// After the frame's scripts and sequences: whatever took control away in this frame hides the
// controls in the same frame.
void DriveControls::LateUpdate() {
    showGroups();
    for (auto it = grips_.begin(); it != grips_.end();)
        it = shown(it->second.part) ? std::next(it) : grips_.erase(it);
    // Turned only when it moved: a changed transform is news to the physics world every step.
    if (GameObject* w = wheel.get(); w && wheelAngle != shownAngle_) {
        w->setLocalEulerAngles({0, 0, wheelAngle});
        shownAngle_ = wheelAngle;
    }
    const Scene* scene = engine().activeScene();
    const VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    const bool backing = truck && truck->gear() < 0;
    if (GameObject* r = reverse.get(); r && backing != shownReverse_) {
        if (auto* image = r->getComponent<Image>())
            image->sprite = backing ? "ReverseButtonOn" : "ReverseButton";
        shownReverse_ = backing;
    }
}

void DriveControls::showGroups() {
    const Scene* scene = engine().activeScene();
    const VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    const bool driving = truck && truck->acceptsInput() && truck->takesPlayerInput;
    const ControlScheme scheme = engine().vehicleControls().scheme();
    show(steeringWheel.get(), driving && scheme == ControlScheme::SteeringWheel);
    show(touchButtons.get(), driving && scheme == ControlScheme::TouchScreen);
    show(pedals.get(), driving && scheme != ControlScheme::None);
}

GameObject* DriveControls::objectOf(Part part) const {
    switch (part) {
        case Part::Wheel:
            return wheel.get();
        case Part::Left:
            return steerLeft.get();
        case Part::Right:
            return steerRight.get();
        case Part::Accelerator:
            return accelerator.get();
        case Part::Brake:
            return brake.get();
        case Part::Handbrake:
            return handbrake.get();
        case Part::Reverse:
            return reverse.get();
        case Part::None:
            break;
    }
    return nullptr;
}

bool DriveControls::shown(Part part) const {
    const GameObject* object = objectOf(part);
    return object && object->activeInHierarchy();
}

DriveControls::Part DriveControls::partOf(const GameObject* object) const {
    for (; object; object = object->parent())
        for (Part part : {Part::Wheel, Part::Left, Part::Right, Part::Accelerator, Part::Brake,
                          Part::Handbrake, Part::Reverse})
            if (objectOf(part) == object) return shown(part) ? part : Part::None;
    return Part::None;
}

void DriveControls::grab(std::int64_t finger, Part part, double x, double y, const ui::ScreenLayout& layout) {
    Grip grip{part, 0};
    // A press, not a hold: as the reverse key, it asks the gearbox once as the finger goes down.
    if (part == Part::Reverse) {
        const Scene* scene = engine().activeScene();
        if (VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
            truck && truck->takesPlayerInput)
            truck->toggleReverse();
    }
    if (part == Part::Wheel)
        if (const ui::ScreenBox* box = layout.boxOf(*wheel)) grip.angle = angleRound(*box, x, y);
    grips_[finger] = grip;
}

void DriveControls::move(std::int64_t finger, double x, double y, const ui::ScreenLayout& layout) {
    auto it = grips_.find(finger);
    if (it == grips_.end() || it->second.part != Part::Wheel || !wheel) return;
    const ui::ScreenBox* box = layout.boxOf(*wheel);
    if (!box) return;
    // Over the hub the finger's angle says nothing: the wheel waits until it is out again.
    if (std::hypot(x - box->centerX(), y - box->centerY()) < box->width * kHub) return;
    const double now = angleRound(*box, x, y);
    // The shorter way round: a finger crossing the left of the wheel must not flip it a whole turn.
    double turned = std::remainder(now - it->second.angle, 360.0);
    it->second.angle = now;
    const double lock = std::max(1.0, wheelLock);
    // The player's steering sensitivity turns the wheel further (or less far) than the finger goes.
    turned *= engine().vehicleControls().steeringSensitivity();
    wheelAngle = std::clamp(wheelAngle + turned, -lock, lock);
}

void DriveControls::release(std::int64_t finger) {
    grips_.erase(finger);
}

VehicleInput DriveControls::read(double dt) {
    VehicleInput in;
    bool wheelHeld = false;
    for (const auto& [finger, grip] : grips_) {
        if (!shown(grip.part)) continue;
        switch (grip.part) {
            case Part::Wheel:
                wheelHeld = true;
                break;
            case Part::Left:
                in.steer -= 1;
                break;
            case Part::Right:
                in.steer += 1;
                break;
            case Part::Accelerator:
                in.throttle += 1;
                break;
            case Part::Brake:
                in.throttle -= 1;
                break;
            case Part::Handbrake:
                in.handbrake = true;
                break;
            case Part::Reverse:
            case Part::None:
                break;
        }
    }
    if (!wheelHeld) {
        const double back = std::max(0.0, wheelReturn) * std::max(0.0, dt);
        wheelAngle = std::clamp(0.0, wheelAngle - back, wheelAngle + back);
    }
    if (shown(Part::Wheel)) in.steer += wheelAngle / std::max(1.0, wheelLock);
    in.steer = std::clamp(in.steer, -1.0, 1.0);
    in.throttle = std::clamp(in.throttle, -1.0, 1.0);
    return in;
}

}  // namespace engine::input
