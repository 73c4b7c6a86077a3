#include "props/policewalking.h"

#include "platform/components/animator.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(policewalking) {
    c.field("dummymodel", &policewalking::dummymodel)
        .field("walkingman", &policewalking::walkingman)
        .field("target", &policewalking::target)
        .field("speed", &policewalking::speed)
        .field("current", &policewalking::current)
        .field("distance", &policewalking::distance)
        .field("TrueFalseAmimation", &policewalking::TrueFalseAmimation)
        .field("LookatForword", &policewalking::LookatForword)
        .op("Walking", &policewalking::Walking)
        .slot(&policewalking::instancepolice, "instancepolice");
}

void policewalking::Start() {
    instancepolice.claim(this);
}

// Once the last waypoint is reached this keeps running: he stays there, turns toward it and back to
// `LookatForword` within the frame, and the model swap repeats to no further effect.
void policewalking::Update() {
    if (!TrueFalseAmimation) return;
    engine::GameObject& self = gameObject();
    const engine::Vec3 waypoint = target[current]->position();
    self.setPosition(engine::moveTowards(self.position(), waypoint, speed * engine().time().deltaTime));
    // Standing exactly on the waypoint gives no direction to face: he keeps the rotation he has.
    self.LookAt(waypoint);
    const bool reached = engine::distance(self.position(), waypoint) <= distance;
    const int last = static_cast<int>(target.size()) - 1;
    if (reached && current < last) {
        ++current;  // the walk toward the next waypoint begins on the next frame
        return;
    }
    if (reached && current == last) {
        self.LookAt(LookatForword->position());
        walkingman->SetActive(false);
        dummymodel->SetActive(true);
    }
}

// Calling it again repeats both settings: the walk is not restarted.
void policewalking::Walking() {
    TrueFalseAmimation = true;
    gameObject().requireComponent<engine::Animator>().SetBool("policewalk", true);
}

}  // namespace game
