#include "props/PowerUpRotation.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(PowerUpRotation) {
    c.field("rotationSpeed", &PowerUpRotation::rotationSpeed)
        .field("reverse", &PowerUpRotation::reverse)
        .op("SetRotationSpeed", &PowerUpRotation::SetRotationSpeed)
        .op("SetReverse", &PowerUpRotation::SetReverse);
}

// `reverse` is tested, but both branches turn the same way: what it should change is not decided.
void PowerUpRotation::Update() {
    const double degrees = rotationSpeed * engine().time().deltaTime;
    if (reverse)  // NOLINT(bugprone-branch-clone): the same turn either way, as said above
        gameObject().Rotate(engine::Vec3::forward(), degrees);
    else
        gameObject().Rotate(engine::Vec3::forward(), degrees);
}

void PowerUpRotation::SetRotationSpeed(float speed) {
    rotationSpeed = speed;
}

void PowerUpRotation::SetReverse(bool value) {
    reverse = value;
}

}  // namespace game
