#pragma once

// The settings page: a modal panel over the menu's settings panel or a pause panel, with the music and
// effects volumes and the steering sensitivity as sliders (a bar to drag or tap, with a minus and a
// plus button for keys and pads), the camera view, and the stored control scheme of each mode
// ("Control", "Control2": 1 wheel, 0 buttons; a level applies it when it starts, and again when the page
// closes over it). "Open" shows it, "Close" (its Back button, or Escape) hides it again over whatever was
// there. Two pages open over it: the keyboard's keys and the gamepad's controls, each rebound by
// pressing its button and then the new key or control. Each change is applied at once and kept through
// the services' `keep`.

#include <string>
#include <string_view>
#include <vector>

#include "platform/components/screen_rect.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/widgets.h"

namespace game {

class SettingsPage : public engine::Component {
  public:
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Text> effectsValue;
    engine::Ref<engine::ScreenRect> musicBar;    // the filled part of the music slider
    engine::Ref<engine::ScreenRect> effectsBar;  // and of the effects slider
    double barWidth = 300;                       // the slider's full width, reference pixels
    engine::Ref<engine::Slider> musicSlider;     // what the player drags
    engine::Ref<engine::Slider> effectsSlider;
    // The handle at the end of each slider's fill, placed from the slider's left edge.
    engine::Ref<engine::ScreenRect> musicKnob;
    engine::Ref<engine::ScreenRect> effectsKnob;
    engine::Ref<engine::ScreenRect> steeringKnob;
    double barStart = 15;                     // where the bar starts inside its slider, reference pixels
    engine::Ref<engine::Text> steeringValue;  // the steering sensitivity, "x1.0"
    engine::Ref<engine::ScreenRect> steeringBar;
    engine::Ref<engine::Slider> steeringSlider;
    engine::Ref<engine::Text> cameraValue;
    engine::Ref<engine::Text> schemeValue;   // mode 1's control scheme
    engine::Ref<engine::Text> scheme2Value;  // mode 2's
    engine::Ref<engine::Text> qualityValue;
    engine::Ref<engine::Text> tiltValue;       // tilt steering: off, or on at a sensitivity
    engine::Ref<engine::GameObject> keysPage;  // the keys, a panel over the page
    // The key of each driving action, in the order of DriveAction.
    engine::Array<engine::Ref<engine::Text>> keyValues;
    engine::Ref<engine::GameObject> padPage;  // the gamepad's controls, a panel over the page
    engine::Array<engine::Ref<engine::Text>> padValues;
    engine::Ref<engine::Text> padHint;  // which buttons are the game's own, or that no pad is there

    // The sliders' choices, applied as the finger moves and kept when it lets go.
    void Update() override;
    // A key or pad control still awaited when the page goes (closed, or the scene left) is awaited no
    // more; a slider's choice not yet kept is kept.
    void OnDisable() override;

    void SettingsFunction(std::string command);

  private:
    void show();
    void step(double& volume, double by);
    void stepSteering(double by);
    void nextCamera();
    void flipScheme(std::string_view key);
    void applySchemeToTheDrive();
    void nextTilt();
    void rebind(std::size_t action);
    void rebindPad(std::size_t action);
    void keepSliders();

    void showPadHint();

    bool soundUnkept_ = false;
    int padsShown_ = -1;  // the pads the hint was written for
    bool steeringUnkept_ = false;
};

}  // namespace game
