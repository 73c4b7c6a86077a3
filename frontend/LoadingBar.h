#pragma once

// The progress bar of the loading panel: each time the panel is shown, the bar grows from nothing to
// its full width over the time the level takes to load (game time, so it keeps pace with the deferred
// load that the level button scheduled).

#include "platform/components/screen_rect.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class LoadingBar : public engine::Component {
  public:
    engine::Ref<engine::ScreenRect> Bar;  // its width is the progress
    double fullWidth = 800;               // reference pixels at the end
    double seconds = 6;                   // from empty to full
    double progress = 0;                  // 0 to 1, the share of the bar drawn

    void OnEnable() override;
    void Update() override;

  private:
    double elapsed_ = 0;
};

}  // namespace game
