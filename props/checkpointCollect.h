#pragma once

// An empty marker component that older level data still places on some checkpoints. Not to be confused
// with CheckPointCollect, which does the work.

#include "platform/core/component.h"

namespace game {

class checkpointCollect : public engine::Component {};

}  // namespace game
