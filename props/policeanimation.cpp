/*
 * Registers a component that has no fields, operations or behaviour.
 */
#include "props/policeanimation.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(policeanimation) {}

}  // namespace game
