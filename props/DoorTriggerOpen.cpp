/*
 * Forwards trigger entry and exit to the shared gate rule, which filters out objects that are not
 * gates.
 */
#include "props/DoorTriggerOpen.h"

#include "platform/core/registry.h"
#include "props/gate_rule.h"

namespace game {

REGISTER_CLASS(DoorTriggerOpen) {}

void DoorTriggerOpen::OnTriggerEnter(engine::GameObject& other) {
    setGateOpenIfGate(other, true);
}

void DoorTriggerOpen::OnTriggerExit(engine::GameObject& other) {
    setGateOpenIfGate(other, false);
}

}  // namespace game
