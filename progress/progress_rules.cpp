/*
 * Read-then-write updates of integers in the key-value store, where the caller's key selects the
 * mode.
 */
#include "progress/progress_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

void unlockNextLevelOnWin(engine::KeyValueStore& store, std::string_view levelsUnlockedKey, int levelWon) {
    // With 3 stored, winning level 3 writes 4; winning 2 or 5 writes nothing.
    const int unlocked = store.ReadInt(levelsUnlockedKey);
    // The limit check only keeps +1 defined; no level list comes near it.
    if (unlocked == levelWon && unlocked < std::numeric_limits<int>::max())
        store.WriteInt(levelsUnlockedKey, unlocked + 1);
}

void addPoints(engine::KeyValueStore& store, std::string_view scoreKey, int points) {
    // Summing in 64 bits avoids int overflow before the clamp: 2147483647 + 10 is stored as
    // 2147483647.
    const std::int64_t sum = std::int64_t{store.ReadInt(scoreKey)} + points;
    const std::int64_t clamped =
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    store.WriteInt(scoreKey, static_cast<int>(clamped));
}

}  // namespace game
