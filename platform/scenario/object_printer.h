#pragma once

#include <iosfwd>

#include "platform/core/game_object.h"

namespace engine::scenario {

// What `print REF` shows a person reading the run: the path, the active flags, the world position and
// rotation, and every field of every script on the object.
void printObject(std::ostream& out, const GameObject& object);

}  // namespace engine::scenario
