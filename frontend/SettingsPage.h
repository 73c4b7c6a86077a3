#pragma once

// The settings page: a modal panel over the menu's settings panel or a pause panel, with the music and
// effects volumes as stepped sliders (a bar with a minus and a plus button), the camera view, and the
// stored control scheme of each mode ("Control", "Control2": 1 wheel, 0 buttons; a level applies it
// when it starts). "Open" shows it, "Close"
// (its Back button, or Escape) hides it again over whatever was there. Each change is applied at once
// and kept through the services' `keep`.

#include <string>
#include <string_view>
#include <vector>

#include "platform/components/screen_rect.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace game {

class SettingsPage : public engine::Component {
  public:
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Text> effectsValue;
    engine::Ref<engine::ScreenRect> musicBar;    // the filled part of the music slider
    engine::Ref<engine::ScreenRect> effectsBar;  // and of the effects slider
    double barWidth = 300;                       // the slider's full width, reference pixels
    engine::Ref<engine::Text> cameraValue;
    engine::Ref<engine::Text> schemeValue;   // mode 1's control scheme
    engine::Ref<engine::Text> scheme2Value;  // mode 2's
    engine::Ref<engine::Text> qualityValue;
    engine::Ref<engine::Text> tiltValue;       // tilt steering: off, or on at a sensitivity
    engine::Ref<engine::GameObject> keysPage;  // the keys, a panel over the page
    // The key of each driving action, in the order of DriveAction.
    engine::Array<engine::Ref<engine::Text>> keyValues;

    void SettingsFunction(std::string command);
    // A key still awaited when the page goes (closed, or the scene left) is awaited no more.
    void OnDisable() override;

  private:
    void show();
    void step(double& volume, double by);
    void nextCamera();
    void flipScheme(std::string_view key);
    void nextTilt();
    void rebind(std::size_t action);
};

}  // namespace game
