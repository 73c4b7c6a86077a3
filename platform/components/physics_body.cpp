/*
 * Registers the data of bodies and box colliders as named fields, one registration for each class;
 * the values are neither checked nor limited here.
 */
#include "platform/components/physics_body.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(Rigidbody) {
    c.field("isKinematic", &Rigidbody::isKinematic)
        .field("mass", &Rigidbody::mass)
        .field("isStatic", &Rigidbody::isStatic);
}

REGISTER_CLASS(BoxCollider) {
    c.field("enabled", &BoxCollider::enabled)
        .field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

}  // namespace engine
