#pragma once

// Physics data on scene objects. The physics world reads these every step; scripts only flip the
// kinematic flag (freeze and release) and switch colliders off.
//
// A BoxCollider belongs to the nearest Rigidbody on its object or an ancestor (one body made of
// several boxes); with none it is fixed scenery that still follows its object when something moves it.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Rigidbody final : public Component {
  public:
    // While set, forces do not move the body and it keeps its place; triggers still see it. Setting it
    // stops the body dead; clearing it lets the body go again from rest.
    bool isKinematic = false;
    double mass = 1.0;  // kilograms
    // A static body never moves by itself (roads, walls); dynamic bodies are the default.
    bool isStatic = false;
    // Where the mass sits, in the object's own space (a truck's is low, between the axles).
    Vec3 centerOfMass;
    // Velocity lost per second to the air, as a fraction (0: none, 1: all of it).
    double drag = 0.0;
    double angularDrag = 0.05;

    void OnEnable() override;
};

class BoxCollider final : public Component {
  public:
    bool enabled = true;
    bool isTrigger = false;
    Vec3 center;  // in the object's own space
    Vec3 size{1, 1, 1};
    double friction = 0.8;
    // What a wheel on it rolls over, for the looks that follow the ground (dust off the road): one of
    // surfaceKinds(), or empty for a box that is no ground (a wall, a ramp that raises no dust).
    std::string surface;

    // The kinds `surface` may name.
    static const std::vector<std::string>& surfaceKinds();
    // What is wrong with `surface` (empty when nothing): names the field and the kinds it takes.
    std::string surfaceFault() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
