#include "props/gate_rule.h"

#include "platform/components/animator.h"
#include "props/require_component.h"

namespace game {

void setGateOpenIfGate(engine::GameObject& other, bool open) {
    if (other.tag() != "gate") return;
    requireComponent<engine::Animator>(other).SetBool("DOOROPEN", open);
}

}  // namespace game
