#pragma once

// Kept on officer objects of the level data; it does nothing and nothing depends on it.

#include "platform/core/component.h"

namespace game {

class policeanimation : public engine::Component {};

}  // namespace game
