#pragma once

// The seam between the engine's frame and a physics world. The engine makes one per loaded scene
// through the factory it was given, steps it in game time and tells it about teleports; the world
// reports trigger and contact events back through Engine::deliverTrigger*/deliverCollision.

#include <functional>
#include <memory>

namespace engine {

class Engine;
class GameObject;
class Scene;

class PhysicsSystem {
  public:
    virtual ~PhysicsSystem() = default;
    // Advances the world by `gameSeconds` of game time (fixed sub-steps inside).
    virtual void step(double gameSeconds) = 0;
    // The object was put somewhere by hand (a script, the scenario's `place`): its body follows with no
    // speed.
    virtual void teleported(GameObject& object) = 0;
    // The object is about to be removed (destroyed, or its scene left): drop its bodies, report exits.
    virtual void removing(GameObject& object) = 0;
};

using PhysicsFactory = std::function<std::unique_ptr<PhysicsSystem>(Scene&)>;

}  // namespace engine

namespace engine {

// The physics every new Engine starts with: set by the physics module of the build (empty: no physics).
PhysicsFactory& defaultPhysicsFactory();

}  // namespace engine
