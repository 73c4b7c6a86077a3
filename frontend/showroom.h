#pragma once

// The steps both truck showrooms share: the lock check of the truck on show, the wrap-around of the
// arrows and the purchase rule. Each controller keeps its own fields and keys and calls these.

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace game::showroom {

// An owned truck (flag 1) can be selected and has nothing to buy; a locked one (flag 0) shows the buy
// button and cannot be selected. Any other stored value leaves both buttons as they are.
void applyLockCheck(int flag, engine::Button& sellect, engine::GameObject& buyy);

// The arrows cycle through the showroom's fixed range of truck indices, 0 to count - 1.
int stepLeft(int index, int count);
int stepRight(int index, int count);

// Buys a locked truck (its flag under `flagKey` reads 0) when the balance under `scoreKey` covers
// `price`: the balance is reduced by the price, then the flag is written 1, in that order. True when
// it bought. A balance equal to the price is enough. A negative price is a data fault: buying must
// never raise the balance.
bool buyTruck(engine::KeyValueStore& store, std::string_view scoreKey, const std::string& flagKey, int price);

}  // namespace game::showroom
