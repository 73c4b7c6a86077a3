#include "mode1/BoxGrdLevlFailed.h"

#include "mode1/GameManager.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"

namespace game {

REGISTER_CLASS(BoxGrdLevlFailed) {}

// The manager logs "Failed" itself, so a dropped box shows as two lines in a row.
void BoxGrdLevlFailed::OnCollisionEnter(engine::GameObject& other) {
    if (other.tag() != "Finish") return;
    GameManager::Inst->failedBecause("The cargo fell off the truck.");
    engine().log().write("Failed");
}

}  // namespace game
