#include "mode1/aroowfunction.h"

#include "mode1/GameManager.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(aroowfunction) {
    c.field("target", &aroowfunction::target);
}

// Only the rotation changes; where the arrow stands is level data.
void aroowfunction::Update() {
    gameObject().LookAt(target[GameManager::Inst->Levelno]->position(), engine::Vec3::up());
}

}  // namespace game
