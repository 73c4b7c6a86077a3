#pragma once

// Kept where the level data places it; it does nothing and nothing depends on it.

#include "platform/core/component.h"

namespace game {

class timedown : public engine::Component {};

}  // namespace game
