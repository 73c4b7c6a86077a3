#pragma once

// The extract step: copies what drawing needs out of the scene, reading only. Objects inactive in the
// hierarchy, and renderers switched off, are left out; the camera is the shown one with the highest
// depth (on a tie, the first in hierarchy order).

#include "platform/view/frame_extract.h"

namespace engine {

class Scene;

// Fills `out` (its item list keeps its storage from frame to frame). A null scene gives an empty
// frame with the default camera and lighting.
void extractFrame(const Scene* scene, FrameExtract& out);

// Parses a renderer's mesh name; unknown names are drawn as boxes (the scene check names them).
MeshKind meshKindFromName(const std::string& name, bool* known = nullptr);

}  // namespace engine
