#pragma once

// Physics data on scene objects. The physics world reads these every step; scripts only flip the
// kinematic flag (freeze and release) and switch colliders off.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Rigidbody final : public Component {
  public:
    // While set, forces do not move the body and it keeps its place; triggers still see it.
    bool isKinematic = false;
    double mass = 1.0;
    // A static body never moves (roads, walls); dynamic bodies are the default.
    bool isStatic = false;
};

class BoxCollider final : public Component {
  public:
    bool enabled = true;
    bool isTrigger = false;
    Vec3 center;
    Vec3 size{1, 1, 1};
};

}  // namespace engine
