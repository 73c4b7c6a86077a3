#include "mode1/CheckPointCollect.h"

#include "mode1/GameManager.h"
#include "mode1/aroowfunction.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "progress/keys.h"
#include "progress/progress_rules.h"

namespace game {

REGISTER_CLASS(CheckPointCollect) {
    c.field("NextCheckPoint", &CheckPointCollect::NextCheckPoint);
}

namespace {
constexpr int kCheckpointReward = 10;
}

void CheckPointCollect::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag() != "Player") return;
    // Collected already in this frame (a truck with several colliders can report more than one entry
    // before the removal at the end of the frame): a checkpoint pays once.
    if (gameObject().destroyPending()) return;

    gameObject().requireComponent<engine::BoxCollider>().enabled = false;

    GameManager& manager = GameManager::Inst.require();
    manager.score = kCheckpointReward;
    // The manager's field is what is paid, so each checkpoint pays exactly the reward.
    addPoints(engine().store(), keys::score, manager.score);

    NextCheckPoint->SetActive(true);

    // The first truck's own flag decides, whatever its parents show.
    engine::GameObject& arrow =
        manager.Trucks[0]->activeSelf() ? *manager.Truck1aroows : *manager.Truck2Aroows;
    arrow.requireComponent<aroowfunction>().target[manager.Levelno] = NextCheckPoint;

    engine().Destroy(gameObject());
}

}  // namespace game
