#pragma once

// The settings page: a modal panel over the menu's settings panel or a pause panel, with the music and
// effects volumes as stepped sliders (a bar with a minus and a plus button). "Open" shows it, "Close"
// (its Back button, or Escape) hides it again over whatever was there. Each change is applied at once
// and kept through the services' `keep`.

#include <string>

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

    void SettingsFunction(std::string command);

  private:
    void show();
    void step(double& volume, double by);
};

}  // namespace game
