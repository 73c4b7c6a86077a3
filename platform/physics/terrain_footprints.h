#pragma once

// What a terrain must keep flat, read from the scene: every object's place, and the plan of every
// collider's box (roads marked as such by their map mark). The terrain's own object and what lies
// under it, and the interface's objects, are left out.

#include <vector>

#include "platform/terrain/footprint.h"

namespace engine {

class GameObject;
class Scene;

std::vector<terrain::Footprint> groundFootprints(const Scene& scene, const GameObject& terrainObject);

}  // namespace engine
