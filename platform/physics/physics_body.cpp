#include "platform/physics/physics_body.h"

#include "platform/core/registry.h"
#include "platform/physics/physics_world.h"

namespace engine {

REGISTER_CLASS(Rigidbody) {
    c.field("isKinematic", &Rigidbody::isKinematic)
        .field("mass", &Rigidbody::mass)
        .field("isStatic", &Rigidbody::isStatic)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
}

REGISTER_CLASS(BoxCollider) {
    c.field("enabled", &BoxCollider::enabled)
        .field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("friction", &BoxCollider::friction);
}

// The world learns of bodies and colliders as they come alive and of colliders as they are
// deactivated; everything else (switched off, flags changed, a deactivated body) it reads at its
// next step.
void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::of(engine())) world->bodyEnabled(*this);
}

void BoxCollider::OnEnable() {
    if (auto* world = PhysicsWorld::of(engine())) world->colliderEnabled(*this);
}

void BoxCollider::OnDisable() {
    if (auto* world = PhysicsWorld::of(engine())) world->colliderDisabled(*this);
}

}  // namespace engine
