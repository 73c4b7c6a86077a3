// Every Engine of this build gets a Bullet world for each scene it loads.

#include "platform/core/physics_system.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics {
namespace {

[[maybe_unused]] const bool registered = [] {
    defaultPhysicsFactory() = [](Scene& scene) -> std::unique_ptr<PhysicsSystem> {
        return std::make_unique<BulletWorld>(scene);
    };
    return true;
}();

}  // namespace
}  // namespace engine::physics
