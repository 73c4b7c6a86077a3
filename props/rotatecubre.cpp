/*
 * Scales the turn by the frame's duration, so the rate does not depend on frame rate.
 */
#include "props/rotatecubre.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(rotatecubre) {
    c.field("speed", &rotatecubre::speed);
}

void rotatecubre::Update() {
    gameObject().Rotate(engine::Vec3::forward(), speed * engine().time().deltaTime);
}

}  // namespace game
