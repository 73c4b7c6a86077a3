/*
 * Reads the stored index afresh on each call and checks it against the size of the caller's list,
 * so a bad value is replaced only in the result.
 */
#include "play/truck_choice.h"

#include <string>

#include "platform/core/engine.h"

namespace game::truckchoice {

int storedOrFirst(engine::Component& reader, std::string_view step, std::string_view key, std::size_t count,
                  std::string_view place, std::string_view instead) {
    const int stored = reader.engine().store().ReadInt(key);
    // With a count of 3, a stored 2 is returned, while 3 and -1 fall through to the fault and give
    // 0.
    if (count == 0 || (stored >= 0 && static_cast<std::size_t>(stored) < count)) return stored;
    reader.engine().reportFault(
        reader.className() + "." + std::string(step) + " on " + reader.gameObject().path(),
        "stored " + std::string(key) + " " + std::to_string(stored) + " is no truck of " +
            std::string(place) + "; " + std::string(instead) + " truck 0");
    return 0;
}

}  // namespace game::truckchoice
