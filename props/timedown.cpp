/*
 * Registers the component with no fields, so data sets nothing on it.
 */
#include "props/timedown.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(timedown) {}

}  // namespace game
