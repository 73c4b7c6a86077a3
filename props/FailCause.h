#pragma once

// What a fail zone tells the player when the truck drives into it ("You drove into the water."). The
// level managers show it on their fail panel; a zone without one gets its mode's plain wording.

#include <string>

#include "platform/core/component.h"

namespace game {

class FailCause : public engine::Component {
  public:
    std::string why;

    // The text of the FailCause on `zone`, or `otherwise` when it carries none (or an empty one).
    static std::string of(const engine::GameObject& zone, const std::string& otherwise);
};

}  // namespace game
