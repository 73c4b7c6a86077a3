#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/input/drive_controls.h"
#include "platform/input/input_recorder.h"
#include "platform/services/services.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/modal.h"
#include "platform/ui/slider.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine::input {

namespace {

bool neutral(const VehicleInput& in) {
    return in.throttle == 0 && in.steer == 0 && !in.brake && !in.handbrake;
}

}  // namespace

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

InputSystem& inputOf(const Engine& engine) {
    auto* mine = dynamic_cast<InputSystem*>(engine.inputStage());
    if (!mine) throw std::logic_error("this engine takes in no player input");
    return *mine;
}

void InputSystem::push(InputEvent event) {
    queue_.push_back(std::move(event));
}

void InputSystem::runFrame(Engine& engine) {
    noteScene(engine);
    if (quiet()) {  // most frames of a scripted or headless run
        interstitial_.update(engine);
        focus_.forgetIfGone();
        drive_ = {};
        return;
    }
    layout_.reset();
    // Events pushed while these run (none today) wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(queue_);
    interstitial_.update(engine);
    focus_.forgetIfGone();
    // The recorder hears what reached the game: the presses the interstitial card took did not, and a
    // replay, which has no card, must not see them either.
    std::vector<InputEvent> reached;
    for (const InputEvent& event : events) {
        if (cardTakes(engine, event)) continue;
        handle(engine, event);
        if (recorder_) reached.push_back(event);
    }
    if (recorder_) recorder_->frameTookIn(reached, screen_);
    drive(engine);
    layout_.reset();
}

const ui::ScreenLayout& InputSystem::layout(Engine& engine) {
    if (!layout_) layout_.emplace(*engine.activeScene(), screen_);
    return *layout_;
}

void InputSystem::handle(Engine& engine, const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
            keyDown(engine, event.key);
            break;
        case Kind::KeyUp:
            keys_.erase(event.key);
            break;
        case Kind::PointerDown:
            pointerDown(engine, event);
            break;
        case Kind::PointerMove:
            pointerMove(engine, event);
            break;
        case Kind::PointerUp:
            pointerUp(engine, event.finger, true);
            break;
        case Kind::PadAdded:
            pads_.try_emplace(event.pad);
            break;
        case Kind::PadRemoved:
            // An unplugged pad lets go of everything it held.
            pads_.erase(event.pad);
            break;
        case Kind::PadAxisMoved: {
            Pad& pad = pads_[event.pad];
            pad.axes[static_cast<std::size_t>(event.axis)] = event.value;
            if (!padChosen(engine, event)) padActions(engine, pad);
            break;
        }
        case Kind::PadButtonChanged:
            padButton(engine, event);
            break;
        case Kind::FocusLost:
            letGoOfEverything(engine);
            shortcut(engine, shortcuts_.focusLost);
            break;
        case Kind::TakenAway:
            letGoOfEverything(engine);
            // Once: a second notice while away (the page hidden, then left) must not press again, which
            // could undo the pause.
            if (!away_)
                for (const std::string& action : shortcuts_.takenAway) shortcut(engine, action);
            away_ = true;
            break;
        case Kind::CameBack:
            away_ = false;
            break;
        case Kind::Tilted:
            tilt_.read(event.value);
            tiltSteer_ = tilt_.steer(engine.vehicleControls().tilt());
            break;
    }
    engine.services().pad.connected = static_cast<int>(pads_.size());
}

// A new scene (a level started, restarted, the next one) takes the phone's angle at that moment as its
// neutral.
void InputSystem::noteScene(Engine& engine) {
    const Scene* scene = engine.activeScene();
    GameObject* first = scene && !scene->roots().empty() ? scene->roots().front().get() : nullptr;
    if (first && tiltScene_.lock().get() == first) return;
    tiltScene_ = first ? first->weak_from_this() : std::weak_ptr<GameObject>();
    tilt_.sceneChanged();
    tiltSteer_ = 0;
}

// While the interstitial card is up it takes every press, and nothing beneath it hears one. What is
// let go still counts, so no key or finger stays held behind the card.
bool InputSystem::cardTakes(Engine& engine, const InputEvent& event) {
    if (!interstitial_.open()) return false;
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
            interstitial_.press(engine, event.key == "Escape" || event.key == "Return");
            return true;
        case Kind::PointerDown:
            interstitial_.press(engine, ui::InterstitialCard::closeBox(screen_).contains(event.x, event.y));
            return true;
        case Kind::PointerMove:
            return !fingers_.count(event.finger);
        case Kind::PadButtonChanged:
            if (event.value >= 0.5)
                interstitial_.press(engine, event.button == PadButton::A || event.button == PadButton::B);
            return event.value >= 0.5;
        default:
            return false;
    }
}

void InputSystem::keyDown(Engine& engine, const std::string& key) {
    if (!keys_.insert(key).second) return;  // held already: a key repeat
    if (auto& padWait = engine.services().pad.takeNext; padWait && key == "Escape") {
        // Waited for on the pad, and the player changed their mind at the keyboard.
        keys_.erase(key);
        auto taken = std::move(padWait);
        padWait = nullptr;
        taken(std::string());
        return;
    }
    DriveKeys& driveKeys = engine.services().keys;
    if (driveKeys.takeNext) {
        // Taken for the settings page: the key does nothing else, and its release is not a press.
        keys_.erase(key);
        auto taken = std::move(driveKeys.takeNext);
        driveKeys.takeNext = nullptr;
        taken(key == "Escape" ? std::string() : key);
        return;
    }
    const KeyBindings& bindings = driveKeys.bindings;
    if (auto it = shortcuts_.keys.find(key); it != shortcuts_.keys.end()) shortcut(engine, it->second);
    if (key == "Return") {
        if (Button* focused = reachableFocus(engine)) press(*focused);
    } else if (key == "Tab") {
        moveFocus(engine, keyHeld("Left Shift") || keyHeld("Right Shift") ? -1 : 1);
    } else if (bindings.drives(key) && showEngineStart(engine)) {
        // The truck is there but its engine is off: the drive key has the focus point at what starts it.
    } else if (bindings.works(DriveAction::Camera, key) && truckTakesKeys(engine)) {
        driveAction(engine, DriveAction::Camera);
    } else if (bindings.works(DriveAction::Reverse, key) && truckTakesKeys(engine)) {
        driveAction(engine, DriveAction::Reverse);
    } else if ((key == "Up" || key == "Left" || key == "Down" || key == "Right") && !truckTakesKeys(engine)) {
        // While a truck is driven the arrows are its pedals and wheel, not a way through the buttons.
        moveFocus(engine, key == "Up" || key == "Left" ? -1 : 1);
    }
}

void InputSystem::driveAction(Engine& engine, DriveAction action) {
    if (action == DriveAction::Camera) {
        if (ChaseCamera* camera = ChaseCamera::Instance.get()) camera->nextView();
    } else if (action == DriveAction::Reverse) {
        activeTruck(*engine.activeScene())->toggleReverse();
    }
}

bool InputSystem::padChosen(Engine& engine, const InputEvent& event) {
    auto& wait = engine.services().pad.takeNext;
    if (!wait) return false;
    const auto pushed = padControlPushed(event);
    if (!pushed) return false;
    // B is back, as Escape is on the keyboard: the player changed their mind.
    const bool back = event.kind == InputEvent::Kind::PadButtonChanged && event.button == PadButton::B;
    auto taken = std::move(wait);
    wait = nullptr;
    taken(back ? std::string() : *pushed);
    return true;
}

void InputSystem::padActions(Engine& engine, Pad& pad) {
    const PadBindings& bindings = engine.services().pad.bindings;
    for (DriveAction action : {DriveAction::Reverse, DriveAction::Camera}) {
        bool& was = pad.pushed[static_cast<std::size_t>(action)];
        const bool now = padControlValue(pad, bindings.control(action)) >= 0.5;
        const bool pressed = now && !was;
        was = now;
        if (pressed && truckTakesKeys(engine)) driveAction(engine, action);
    }
}

void InputSystem::padButton(Engine& engine, const InputEvent& event) {
    Pad& pad = pads_[event.pad];
    bool& held = pad.buttons[static_cast<std::size_t>(event.button)];
    const bool down = event.value >= 0.5;
    const bool pressed = down && !held;
    held = down;
    // Chosen for the settings page, the button does nothing else (and its release is no press).
    if (pressed && padChosen(engine, event)) return;
    padActions(engine, pad);
    if (!pressed) return;
    switch (event.button) {
        case PadButton::A:
            if (Button* focused = reachableFocus(engine)) press(*focused);
            break;
        case PadButton::DpadUp:
        case PadButton::DpadLeft:
            if (!showEngineStart(engine)) moveFocus(engine, -1);
            break;
        case PadButton::DpadDown:
        case PadButton::DpadRight:
            if (!showEngineStart(engine)) moveFocus(engine, 1);
            break;
        default:
            break;
    }
    if (auto it = shortcuts_.padButtons.find(event.button); it != shortcuts_.padButtons.end())
        shortcut(engine, it->second);
}

void InputSystem::shortcut(Engine& engine, const std::string& action) {
    if (action.empty() || !engine.activeScene()) return;
    if (Button* button = shortcutButton(*engine.activeScene(), shortcuts_, action)) press(*button);
}

void InputSystem::press(Button& button) {
    ++buttonsPressed_;
    button.press();
    // The press may show, hide or move anything on screen.
    layout_.reset();
}

void InputSystem::moveFocus(Engine& engine, int step) {
    if (engine.activeScene()) focus_.move(*engine.activeScene(), step);
}

void InputSystem::pointerDown(Engine& engine, const InputEvent& event) {
    // A second press of the same finger without a release: the first one was lost on the way.
    if (fingers_.count(event.finger)) pointerUp(engine, event.finger, false);
    hover_.reset();
    Finger finger;
    finger.x = finger.pressX = event.x;
    finger.y = finger.pressY = event.y;
    if (!engine.activeScene()) {
        fingers_[event.finger] = finger;  // held, on nothing
        return;
    }
    const ui::ScreenLayout& screen = layout(engine);
    const GameObject* modal = topModal(engine);
    GameObject* under = ui::objectAt(screen, event.x, event.y, modal);
    // A finger on a driving control works it, unless something is drawn over the control there.
    for (DriveControls* controls : controls_) {
        const auto part = controls->partOf(under);
        if (part == DriveControls::Part::None) continue;
        controls->grab(event.finger, part, event.x, event.y, screen);
        finger.controls = controls->shared_from_this();
        fingers_[event.finger] = finger;
        return;
    }
    // A finger on a slider (or on its bar, or the fill inside it) slides it from where it goes down.
    for (GameObject* o = under; o; o = o->parent()) {
        auto* slider = o->getComponent<Slider>();
        if (!slider || !slider->enabled()) continue;
        slider->grab(event.x, screen);
        finger.slider = slider->shared_from_this();
        fingers_[event.finger] = finger;
        return;
    }
    if (Button* button = ui::pressableButtonAt(screen, event.x, event.y, modal))
        finger.pressed = button->gameObject().weak_from_this();
    if (under) finger.dragFrom = under->weak_from_this();
    fingers_[event.finger] = finger;
}

void InputSystem::pointerMove(Engine& engine, const InputEvent& event) {
    auto it = fingers_.find(event.finger);
    if (it == fingers_.end()) {
        hover_ = std::array<double, 2>{event.x, event.y};
        return;
    }
    Finger& finger = it->second;
    finger.x = event.x;
    finger.y = event.y;
    if (!engine.activeScene()) return;
    if (auto controls = finger.controls.lock()) {
        static_cast<DriveControls&>(*controls).move(event.finger, event.x, event.y, layout(engine));
        return;
    }
    if (auto slider = finger.slider.lock()) {
        static_cast<Slider&>(*slider).follow(event.x, layout(engine));
        return;
    }
    auto from = finger.dragFrom.lock();
    if (!from) return;
    const double scale = std::max(1e-9, ui::layoutScale(screen_));
    if (!finger.dragging) {
        const double moved = std::hypot(finger.x - finger.pressX, finger.y - finger.pressY) / scale;
        if (moved < kDragThreshold) return;
        finger.dragging = true;
    }
    // Drags are measured in reference pixels, the units interface objects are placed in, so a panel
    // moved by the drag follows the finger on any screen.
    const PointerDrag drag{finger.pressX / scale, finger.x / scale};
    std::vector<std::shared_ptr<GameObject>> chain;
    for (GameObject* o = from.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
    for (auto& object : chain)
        if (!object->destroyPending()) engine.deliverDrag(*object, drag);
    layout_.reset();
}

void InputSystem::pointerUp(Engine& engine, std::int64_t id, bool click) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    const Finger finger = it->second;
    fingers_.erase(it);
    if (auto controls = finger.controls.lock()) {
        static_cast<DriveControls&>(*controls).release(id);
        return;
    }
    if (auto slider = finger.slider.lock()) {
        static_cast<Slider&>(*slider).release();
        return;
    }
    if (!click || finger.dragging) return;
    // A click: released over the same button it went down on, which can still be pressed.
    auto pressed = finger.pressed.lock();
    if (!pressed || !engine.activeScene()) return;
    Button* button = ui::pressableButtonAt(layout(engine), finger.x, finger.y, topModal(engine));
    if (button && &button->gameObject() == pressed.get()) press(*button);
}

void InputSystem::letGoOfEverything(Engine& engine) {
    keys_.clear();
    std::vector<std::int64_t> ids;
    for (const auto& [id, finger] : fingers_) ids.push_back(id);
    for (std::int64_t id : ids) pointerUp(engine, id, false);
    for (auto& [id, pad] : pads_) pad = Pad{};
    hover_.reset();
}

const GameObject* InputSystem::topModal(Engine& engine) const {
    return engine.activeScene() ? ui::topModal(*engine.activeScene()) : nullptr;
}

// A focused button under a modal panel that has come up since is out of the player's reach.
Button* InputSystem::reachableFocus(Engine& engine) const {
    Button* focused = focus_.focused();
    return focused && ui::withinModal(focused->gameObject(), topModal(engine)) ? focused : nullptr;
}

Button* InputSystem::heldButton() const {
    for (const auto& [id, finger] : fingers_) {
        auto object = finger.pressed.lock();
        if (!object || finger.dragging) continue;
        auto* button = object->getComponent<Button>();
        if (button && button->pressable()) return button;
    }
    return nullptr;
}

// A player who reaches for the pedals before the engine runs hears nothing from the truck; rather
// than the focus wandering through the HUD, it goes to the button that starts the engine (the first
// step of that chain that is on screen now), so the player sees what to press. False when no truck
// waits for its engine or no such button can be pressed (under a panel, say).
bool InputSystem::showEngineStart(Engine& engine) {
    const Scene* scene = engine.activeScene();
    if (!scene || !activeTruck(*scene) || truckTakesKeys(engine)) return false;
    Button* start = shortcutButton(*scene, shortcuts_, "start engine");
    if (!start) return false;
    focus_.focus(*start);
    return true;
}

// A panel on top (the pause panel, say) takes the arrows for its own buttons, even while the truck
// behind it could still be driven.
bool InputSystem::truckTakesKeys(Engine& engine) const {
    const Scene* scene = engine.activeScene();
    const VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    return truck && truck->acceptsInput() && truck->takesPlayerInput && !topModal(engine);
}

void InputSystem::addDriveControls(DriveControls& controls) {
    if (std::find(controls_.begin(), controls_.end(), &controls) == controls_.end())
        controls_.push_back(&controls);
}

void InputSystem::removeDriveControls(DriveControls& controls) {
    std::erase(controls_, &controls);
    for (auto& [id, finger] : fingers_)
        if (finger.controls.lock().get() == &controls) finger.controls.reset();
}

// The keyboard, every gamepad and the on-screen controls, added up. The truck only hears from them
// while the player works one of them (and once more when the player lets go), so a scripted driver
// keeps the truck when the player's hands are off.
void InputSystem::drive(Engine& engine) {
    // Hands off everything and no truck held: nothing to add up or hand over (most frames of a
    // scripted or headless run).
    if (handsOff()) {
        drive_ = {};
        return;
    }
    const double dt = engine.time().unscaledDeltaTime;
    VehicleInput in;
    const KeyBindings& bindings = engine.services().keys.bindings;
    const auto held = [this, &bindings](DriveAction action) {
        for (const std::string& key : keys_)
            if (bindings.works(action, key)) return true;
        return false;
    };
    in.throttle = (held(DriveAction::Accelerate) ? 1 : 0) - (held(DriveAction::Brake) ? 1 : 0);
    in.steer = (held(DriveAction::SteerRight) ? 1 : 0) - (held(DriveAction::SteerLeft) ? 1 : 0);
    in.handbrake = held(DriveAction::Handbrake);

    const double sensitivity = engine.vehicleControls().steeringSensitivity();
    // A held key turns the wheels at the truck's own rate, quickened or slowed by the sensitivity.
    if (in.steer != 0) in.steerRate = sensitivity;

    const PadBindings& padBindings = engine.services().pad.bindings;
    double stickSteer = 0;
    for (const auto& entry : pads_) {
        // A named reference, not a structured binding: clang before 16 cannot capture those.
        const auto& pad = entry.second;
        const auto pushed = [&pad, &padBindings](DriveAction action) {
            return padControlValue(pad, padBindings.control(action));
        };
        stickSteer += pushed(DriveAction::SteerRight) - pushed(DriveAction::SteerLeft);
        in.throttle += pushed(DriveAction::Accelerate) - pushed(DriveAction::Brake);
        in.handbrake = in.handbrake || pushed(DriveAction::Handbrake) >= 0.5;
    }
    // The sensitivity gives more lock for the same push of the stick.
    in.steer += padSteer_.follow(std::clamp(stickSteer * sensitivity, -1.0, 1.0), dt);

    for (DriveControls* controls : controls_) {
        const VehicleInput touch = controls->read(dt);
        in.steer += touch.steer;
        in.throttle += touch.throttle;
        in.brake = in.brake || touch.brake;
        in.handbrake = in.handbrake || touch.handbrake;
    }
    in.steer += tiltSteer_;
    in.steer = std::clamp(in.steer, -1.0, 1.0);
    in.throttle = std::clamp(in.throttle, -1.0, 1.0);

    Scene* scene = engine.activeScene();
    VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    // A truck the game keeps the player's hands off hears nothing (and is let go of once, below).
    if (truck && !truck->takesPlayerInput) truck = nullptr;
    auto last = driven_.lock();
    const bool wasDriving = last != nullptr;
    if (last && last.get() != truck) static_cast<VehicleController&>(*last).input = {};
    drive_ = in;
    if (!truck || (neutral(in) && (!wasDriving || last.get() != truck))) {
        driven_.reset();
        return;
    }
    truck->input = in;
    if (neutral(in))
        driven_.reset();
    else
        driven_ = truck->shared_from_this();
}

}  // namespace engine::input
