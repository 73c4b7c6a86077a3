/*
 * Registers the zone's text as a data field and looks it up with a fallback instead of a fault.
 */
#include "props/FailCause.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(FailCause) {
    c.field("why", &FailCause::why);
}

std::string FailCause::of(const engine::GameObject& zone, const std::string& otherwise) {
    const auto* cause = zone.getComponent<FailCause>();
    // The null test must come first, since `why` is read through the pointer.
    return cause && !cause->why.empty() ? cause->why : otherwise;
}

}  // namespace game
