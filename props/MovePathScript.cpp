#include "props/MovePathScript.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(MovePathScript) {
    c.field("PathFollow", &MovePathScript::PathFollow)
        .field("currentWayPointID", &MovePathScript::currentWayPointID)
        .field("speed", &MovePathScript::speed)
        .field("reachDisance", &MovePathScript::reachDisance)
        .field("rotationSpeed", &MovePathScript::rotationSpeed);
}

// The arrival test uses the distance from before the move, so the index moves on in the frame after the
// follower came within reach: with a radius above 0 it turns toward the next node before it has stood
// on this one, and it passes one node per frame for as many as lie within reach.
void MovePathScript::Update() {
    const double dt = engine().time().deltaTime;
    auto& nodes = PathFollow->path_objs;
    const engine::Vec3 node = nodes[currentWayPointID]->position();
    engine::GameObject& self = gameObject();
    const double before = engine::distance(self.position(), node);
    self.setPosition(engine::moveTowards(self.position(), node, speed * dt));
    const engine::Vec3 look = node - self.position();
    // Standing exactly on the node gives no direction: the follower keeps the rotation it has.
    if (look.length() > 1e-9)
        self.setRotation(
            engine::slerp(self.rotation(), engine::Quat::lookRotation(look), rotationSpeed * dt));
    if (before <= reachDisance) ++currentWayPointID;
    if (currentWayPointID >= static_cast<int>(nodes.size())) currentWayPointID = 0;
}

}  // namespace game
