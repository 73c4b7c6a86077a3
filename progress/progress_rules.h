#pragma once

// The progress rules that more than one script applies, so they are written once.

#include <string_view>

#include "platform/store/key_value_store.h"

namespace game {

// Level unlock on a win: the count of open levels grows by one only when the level just won is the
// highest open one (`levelsUnlockedKey` holds its number); replaying an earlier level changes nothing.
// Mode 1 passes keys::LevelsUnlocked, mode 2 keys::LevelsUnlocked2.
void unlockNextLevelOnWin(engine::KeyValueStore& store, std::string_view levelsUnlockedKey, int levelWon);

// Adds `points` to the balance under `scoreKey` (read, add, write). The balance saturates at the int
// limits instead of wrapping.
void addPoints(engine::KeyValueStore& store, std::string_view scoreKey, int points);

}  // namespace game
