#pragma once

// The script of the splash scene, the scene the game opens with: three seconds after the splash
// starts it loads the menu, by its name.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace game {

class StartLoading : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Sequence DelayFtn();
};

}  // namespace game
