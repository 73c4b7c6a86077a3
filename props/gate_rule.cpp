/*
 * Passes the open state to a gate's animator.
 */
#include "props/gate_rule.h"

#include "platform/components/animator.h"
#include "platform/core/game_object.h"

namespace game {

void setGateOpenIfGate(engine::GameObject& other, bool open) {
    // Tested first, since other objects need not carry an Animator.
    if (other.tag() != "gate") return;
    other.requireComponent<engine::Animator>().SetBool("DOOROPEN", open);
}

}  // namespace game
