/*
 * Registers the component with an empty body, exposing no fields or operations.
 */
#include "props/checkpointCollect.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(checkpointCollect) {}

}  // namespace game
