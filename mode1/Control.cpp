#include "mode1/Control.h"

#include "mode1/GameManager.h"
#include "platform/components/animator.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/services/debug_log.h"
#include "play/vibration.h"
#include "props/FailCause.h"
#include "props/gate_rule.h"

namespace game {

REGISTER_CLASS(Control) {
    c.field("Items", &Control::Items)
        .field("b", &Control::b)
        .field("PoliecCamera", &Control::PoliecCamera)
        .field("walkingpoicetrue", &Control::walkingpoicetrue)
        .field("PoliecCameraEND", &Control::PoliecCameraEND)
        .field("walkingpoicetrueEND", &Control::walkingpoicetrueEND)
        .field("StartRod", &Control::StartRod)
        .field("EndRod", &Control::EndRod);
}

namespace {
// How long the rod stays up once the truck is let go.
constexpr double kRodOpenAfterRelease = 10;

void setRodOpen(engine::GameObject& rod, bool open) {
    rod.requireComponent<engine::Animator>().SetBool("OpenRod", open);
}
}  // namespace

// The first frame, not creation: the level manager has taken the level number by then. A truck shown
// outside a level (the menu's showroom, the city) has no manager and no level objects to bring out.
void Control::Start() {
    if (!GameManager::Inst) return;
    Items[GameManager::Inst->Levelno]->SetActive(true);
}

// Each test stands on its own; a tag matches at most one of them.
void Control::OnTriggerEnter(engine::GameObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Finish") GameManager::Inst->Win();
    if (tag == "G") GameManager::Inst->failedBecause(FailCause::of(other, "You drove off the road."));
    setGateOpenIfGate(other, true);
    if (tag == "policerod") {
        if (!b) {
            b = true;
            delay2();
        }
        engine().log().write("yes");
    }
    if (tag == "RodEnd") {
        if (!b) {
            b = true;
            EndRodDelay();
        }
        engine().log().write("yes");
    }
}

void Control::OnTriggerExit(engine::GameObject& other) {
    setGateOpenIfGate(other, false);
}

// Officers count only when the truck runs into them; a trigger volume with their tag does nothing.
void Control::OnCollisionEnter(engine::GameObject& other) {
    game::vibrateIfCrash(engine(), gameObject());
    if (other.tag() == "policeMan") GameManager::Inst->failedBecause("You ran into a police officer.");
}

void Control::setTruckFrozen(bool frozen) {
    GameManager& manager = GameManager::Inst.require();
    manager.Trucks[manager.Truckno]->requireComponent<engine::Rigidbody>().isKinematic = frozen;
}

// The police check at a barrier. The truck and the level are read again at every step.
//   after 0.2 s       freeze the truck; show the level's police camera and walking officer
//   after 6 s more    lift the rod
//   after `holdSeconds` more: release the truck; hide the camera
//   after 10 s more   lower the rod; clear the latch
engine::Sequence Control::policeCheck(PerLevel& cameras, PerLevel& officers, PerLevel& rods,
                                      double holdSeconds) {
    co_await engine::WaitSeconds(0.2);
    setTruckFrozen(true);
    cameras[GameManager::Inst->Levelno]->SetActive(true);
    officers[GameManager::Inst->Levelno]->SetActive(true);
    co_await engine::WaitSeconds(6);
    setRodOpen(*rods[GameManager::Inst->Levelno], true);
    co_await engine::WaitSeconds(holdSeconds);
    setTruckFrozen(false);
    cameras[GameManager::Inst->Levelno]->SetActive(false);
    GameManager::Inst->policeReleased(kRodOpenAfterRelease);
    co_await engine::WaitSeconds(kRodOpenAfterRelease);
    setRodOpen(*rods[GameManager::Inst->Levelno], false);
    b = false;
}

// Start barrier: released 10.2 s after the trigger.
engine::Sequence Control::delay2() {
    return policeCheck(PoliecCamera, walkingpoicetrue, StartRod, 4);
}

// End barrier: held one second longer, released 11.2 s after the trigger.
engine::Sequence Control::EndRodDelay() {
    return policeCheck(PoliecCameraEND, walkingpoicetrueEND, EndRod, 5);
}

}  // namespace game
