#pragma once

// The mode 1 menu controller. For now it holds only what the level scene reads across a scene load:
// the level chosen in the level select.

#include "platform/core/component.h"

namespace game {

class MenuManager : public engine::Component {
  public:
    // The level number chosen in the level select; raised by "Next". Lives as long as the process.
    static inline int LevelSelectionNo = 0;
};

}  // namespace game
