#include "platform/physics/physics_body.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_world.h"
#include "platform/services/debug_log.h"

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
        .field("friction", &BoxCollider::friction)
        .field("surface", &BoxCollider::surface);
}

const std::vector<std::string>& BoxCollider::surfaceKinds() {
    static const std::vector<std::string> kinds{"road", "grass", "dirt", "gravel", "rock", "sand"};
    return kinds;
}

std::string BoxCollider::surfaceFault() const {
    if (surface.empty()) return {};
    for (const std::string& kind : surfaceKinds())
        if (surface == kind) return {};
    std::string list;
    for (const std::string& kind : surfaceKinds()) list += (list.empty() ? "\"" : ", \"") + kind + "\"";
    return "BoxCollider.surface \"" + surface + "\" is not a surface kind: it takes one of " + list +
           ", or nothing";
}

void BoxCollider::Awake() {
    // A misspelt kind would quietly raise no dust: said once, and the box is ground of no kind.
    if (const std::string why = surfaceFault(); !why.empty()) {
        engine().log().write("data fault on " + gameObject().path() + ": " + why);
        surface.clear();
    }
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
