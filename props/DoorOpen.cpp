#include "props/DoorOpen.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"

namespace game {

REGISTER_CLASS(DoorOpen) {
    c.field("t1", &DoorOpen::t1)
        .field("t2", &DoorOpen::t2)
        .field("speed", &DoorOpen::speed)
        .field("openit", &DoorOpen::openit)
        .field("closeit", &DoorOpen::closeit)
        .field("a", &DoorOpen::a);
}

// The markers are read every frame, so a marker that moves drags the door after it.
void DoorOpen::Update() {
    if (openit) slideToward(*t1);
    if (closeit) slideToward(*t2);
}

void DoorOpen::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag() != "Player") return;
    if (!a) {
        a = true;
        Delay1();
        engine().log().write("yes");
    }
    openit = true;
    closeit = false;
}

// The first of the truck's colliders to leave starts the door closing, even while others are inside.
void DoorOpen::OnTriggerExit(engine::GameObject& other) {
    if (other.tag() != "Player") return;
    openit = false;
    closeit = true;
}

void DoorOpen::slideToward(const engine::GameObject& marker) {
    engine::GameObject& door = gameObject();
    door.setPosition(
        engine::moveTowards(door.position(), marker.position(), speed * engine().time().deltaTime));
}

// Only re-arms the "yes" line; the door itself answers every contact.
engine::Sequence DoorOpen::Delay1() {
    co_await engine::WaitSeconds(0.2);
    co_await engine::WaitSeconds(3);
    co_await engine::WaitSeconds(10);
    a = false;
}

}  // namespace game
