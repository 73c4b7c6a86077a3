#pragma once

// The engine's input path. Whoever hears the player (the window's event loop, a scenario line) puts
// events in the queue; once per frame, before any script of the frame runs, the frame hands every
// event since the last one to this, in order:
//   - pointer presses and releases on buttons run their bound operation through Button::press, as a
//     scenario's `press` does; the topmost button a player could press wins;
//   - a pointer that moves far enough after its press is a drag: it reaches the scripts under the
//     press (and their parents) as drag events, and is no longer a click;
//   - fingers on the on-screen driving controls steer and work the pedals, several at once;
//   - a finger on a slider moves it until it comes up;
//   - keys and gamepad buttons move a focus through the buttons on screen and press it, or press the
//     button of a shortcut (Escape: pause), as the game's shortcut table says;
//   - while a modal panel is up, all of these reach only the buttons inside it (platform/ui/modal.h);
//   - the player taken away (the page hidden, the window minimised) lets go of everything and presses
//     what the shortcut table names for it (a running level's pause button); until the player is
//     back, the game's sound is silent;
// and then the keyboard, the gamepad, the on-screen controls and the phone's tilt (when the settings
// turn it on) together drive the truck.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/input_stage.h"
#include "platform/input/button_shortcuts.h"
#include "platform/input/input_event.h"
#include "platform/input/pad_controls.h"
#include "platform/input/stick_filter.h"
#include "platform/input/tilt_steering.h"
#include "platform/services/key_bindings.h"
#include "platform/ui/interface_extract.h"
#include "platform/ui/interstitial_card.h"
#include "platform/ui/menu_focus.h"
#include "platform/ui/screen_layout.h"
#include "platform/vehicle/vehicle_input.h"

namespace engine {
class Button;
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::input {

class DriveControls;
class InputRecorder;

// How far, in reference pixels, a pointer moves from its press before it drags instead of clicking.
inline constexpr double kDragThreshold = 10;

class InputSystem final : public InputStage {
  public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Queues an event for the next frame.
    void push(InputEvent event);
    // The screen the pointers' positions refer to (the window's size; 1280 x 720 headless).
    void setScreen(ui::ScreenSize screen) { screen_ = screen; }
    ui::ScreenSize screen() const { return screen_; }
    void setShortcuts(ShortcutTable table) { shortcuts_ = std::move(table); }
    const ShortcutTable& shortcuts() const { return shortcuts_; }

    // Hears every frame's events (null: nobody records). The recorder outlives this system.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    InputRecorder* recorder() const { return recorder_; }

    // Called by the engine at the start of each frame, after the clock has moved.
    void runFrame(Engine& engine) override;
    // The interstitial card holds the game while it is up.
    bool holdsTheGame() const override { return interstitial_.open(); }

    // The placeholder interstitial of interactive play (off unless the window turns it on).
    ui::InterstitialCard& interstitial() { return interstitial_; }
    const ui::InterstitialCard& interstitial() const { return interstitial_; }

    // --- for the window's drawing ------------------------------------------------------------
    bool keyHeld(const std::string& key) const { return keys_.count(key) > 0; }
    Button* focusedButton() const { return focus_.focused(); }
    // The button a pointer went down on and still holds, if it is still pressable.
    Button* heldButton() const;
    // Where the mouse rests with no button down, in screen pixels.
    std::optional<std::array<double, 2>> hoverPosition() const { return hover_; }
    // How many buttons the player's input has pressed since the start (each one clicks).
    std::uint64_t buttonsPressed() const { return buttonsPressed_; }
    // All of the above that the interface shows, for its extract.
    ui::PointerState pointers() const { return {heldButton(), focusedButton(), hover_, &interstitial_}; }
    // What the player's own controls asked of the truck in the last frame.
    const VehicleInput& playerDrive() const { return drive_; }
    // Whether the player has been taken away from the game and is not back yet.
    bool away() const { return away_; }
    // The phone's tilt in this scene (its neutral angle is the one read when the scene started).
    const TiltReading& tilt() const { return tilt_; }

    // --- plumbing for the on-screen driving controls -----------------------------------------
    void addDriveControls(DriveControls& controls);
    void removeDriveControls(DriveControls& controls);

  private:
    struct Finger {
        double x = 0, y = 0;
        double pressX = 0, pressY = 0;
        std::weak_ptr<Component> controls;  // the driving controls that took this finger
        std::weak_ptr<Component> slider;    // or the slider it holds
        std::weak_ptr<GameObject> pressed;  // the button object under the press
        std::weak_ptr<GameObject> dragFrom;
        bool dragging = false;
    };
    struct Pad : PadState {
        // Whether the control of each action was pushed at the last look: the reverse and the camera
        // act once as theirs goes down.
        std::array<bool, kDriveActions> pushed{};
    };

    void handle(Engine& engine, const InputEvent& event);
    bool cardTakes(Engine& engine, const InputEvent& event);
    void keyDown(Engine& engine, const std::string& key);
    void padButton(Engine& engine, const InputEvent& event);
    // The settings page waits for a pad control: `event` chose it, and does nothing else.
    bool padChosen(Engine& engine, const InputEvent& event);
    // The reverse and the camera, as their keys or pad controls go down.
    void padActions(Engine& engine, Pad& pad);
    void driveAction(Engine& engine, DriveAction action);
    void pointerDown(Engine& engine, const InputEvent& event);
    void pointerMove(Engine& engine, const InputEvent& event);
    void pointerUp(Engine& engine, std::int64_t finger, bool click);
    void press(Button& button);
    void shortcut(Engine& engine, const std::string& action);
    void moveFocus(Engine& engine, int step);
    void letGoOfEverything(Engine& engine);
    void noteScene(Engine& engine);
    bool truckTakesKeys(Engine& engine) const;
    bool showEngineStart(Engine& engine);
    // The modal panel on top, if one is up: the player reaches only its buttons.
    const GameObject* topModal(Engine& engine) const;
    Button* reachableFocus(Engine& engine) const;
    void drive(Engine& engine);
    const ui::ScreenLayout& layout(Engine& engine);

    // Hands off every key, pad and on-screen control, and no truck held: the truck hears nothing from
    // the player.
    bool handsOff() const {
        return keys_.empty() && pads_.empty() && controls_.empty() && padSteer_.value() == 0 &&
               tiltSteer_ == 0 && driven_.expired();
    }
    // That, with nothing to hand out and nobody recording: the frame only lets the interstitial card
    // look for a new request.
    bool quiet() const { return queue_.empty() && !recorder_ && !layout_ && handsOff(); }

    // What every frame reads comes first, together.
    std::vector<InputEvent> queue_;
    InputRecorder* recorder_ = nullptr;
    std::vector<DriveControls*> controls_;
    std::set<std::string> keys_;
    std::map<int, Pad> pads_;
    Smoother padSteer_;
    // The truck the player's controls drove in the last frame (they hand it back once when let go).
    std::weak_ptr<Component> driven_;
    VehicleInput drive_;
    ui::MenuFocus focus_;
    ui::InterstitialCard interstitial_;
    // Laid out when an event of the frame needs it; dropped when a press or drag may have moved things.
    std::optional<ui::ScreenLayout> layout_;
    ui::ScreenSize screen_;
    ShortcutTable shortcuts_;
    std::map<std::int64_t, Finger> fingers_;
    std::optional<std::array<double, 2>> hover_;
    std::uint64_t buttonsPressed_ = 0;
    bool away_ = false;
    TiltReading tilt_;
    double tiltSteer_ = 0;  // what the tilt asks of the truck this frame
    // The first root of the scene the tilt's neutral angle belongs to: gone or another, a new scene.
    std::weak_ptr<GameObject> tiltScene_;
};

// The input stage of `engine`, which the input room made. Throws std::logic_error when the engine has
// none of this room's (a build without input, a stage put in by hand).
InputSystem& inputOf(const Engine& engine);

}  // namespace engine::input
