#pragma once

#include "platform/core/game_object.h"

namespace game {

// The gate rule that both the mode 1 truck and the gate opener apply: a gate (tag "gate") carries its
// own animation, whose "DOOROPEN" parameter swings it open while a vehicle is inside it. Any other
// object is left alone.
void setGateOpenIfGate(engine::GameObject& other, bool open);

}  // namespace game
