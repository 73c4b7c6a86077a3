/*
 * Registers the marker class by itself, with no fields or operations.
 */
#include "props/checkpoint_marker.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(checkpointCollect) {}

}  // namespace game
