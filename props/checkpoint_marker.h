#pragma once

// An empty marker component that older level data still places on some checkpoints. Not to be confused
// with CheckPointCollect (mode1/), which does the work: the file is named for what the class is, so that
// no two paths of the tree differ only in letter case and the tree checks out whole on any file system.

#include "platform/core/component.h"

namespace game {

class checkpointCollect : public engine::Component {};

}  // namespace game
