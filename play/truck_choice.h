#pragma once

// The one rule for a stored truck index that names no truck, in the levels of both modes, the city and
// both showrooms: the first truck, which every build gives for free, plays or is shown instead, and the
// fault is logged once. The stored value stays as it is: only the showroom's "select" writes it.

#include <cstddef>
#include <string_view>

#include "platform/core/component.h"

namespace game::truckchoice {

// The index stored under `key` when it names one of the `count` trucks, else 0 with one data fault that
// names `reader`, its `step`, the key, the value and `place` ("the level", "the city", "the showroom")
// and says what happens instead (`instead`: "playing", "driving", "showing"). With no trucks at all
// there is no first truck either: the stored index is returned and the empty list speaks for itself.
int storedOrFirst(engine::Component& reader, std::string_view step, std::string_view key, std::size_t count,
                  std::string_view place, std::string_view instead);

}  // namespace game::truckchoice
