#pragma once

// The ads of a result panel: while the panel is shown the single top banner of play gives way to the
// four corner banners and an interstitial; when it is hidden (or the scene is left) every banner goes.

#include "platform/core/component.h"

namespace game {

class levelcomads : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
