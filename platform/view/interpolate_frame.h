#pragma once

// Rendering runs as fast as the screen allows while the game steps at a fixed 1/60 s, so the picture
// is drawn between the last two steps: positions and rotations of objects present in both extracts
// (and the camera) are blended by `blend` (0: the previous step, 1: the latest). Everything else comes
// from the latest step as it is.

#include "platform/view/frame_extract.h"

namespace engine {

void interpolateFrame(const FrameExtract& previous, const FrameExtract& latest, double blend,
                      FrameExtract& out);

}  // namespace engine
