#pragma once

// The mode 2 menu controller. For now it holds only what the level scene reads across a scene load:
// the level chosen in the level select.

#include "platform/core/component.h"

namespace game {

class menumanager2 : public engine::Component {
  public:
    // The level number chosen in the mode 2 level select; raised by "Next". Lives as long as the process.
    static inline int LevelSelectionNo2 = 0;
};

}  // namespace game
