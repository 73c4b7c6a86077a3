#pragma once

// The instruction panel's text for the level picked in this mode's level select: each level says what
// it holds (its checks, gates, doors, cargo and where not to drive). Written on the panel's label as the
// panel shows.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class LevelInstructions : public engine::Component {
  public:
    int mode = 1;                      // whose level select picked the level: 1 or 2
    engine::Array<std::string> texts;  // by level number

    void OnEnable() override;
};

}  // namespace game
