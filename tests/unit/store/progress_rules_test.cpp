/*
 * Exercises the progress rules against a MemoryStore: opening the next level on a win, adding
 * points up to the limits of int, and building unlock keys. Tests that need a starting value seed
 * it with WriteInt, then call a rule and read the key back. KeyExists tells an absent key from a
 * stored one, and no store is shared between tests.
 */
#include "progress/progress_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "progress/keys.h"

namespace {

using engine::MemoryStore;
namespace keys = game::keys;

struct UnlockCase {
    std::optional<int> stored;  // nullopt: key absent (fresh installation)
    int levelWon;
    std::optional<int> expected;  // nullopt: key still absent
};

// An absent key counts as 0, so winning level 0 writes 1. With 2 stored, winning level 2 gives 3,
// while replaying level 1 leaves 2.
TEST(LevelUnlockRule, GrowsOnlyWhenTheHighestOpenLevelIsWon) {
    const UnlockCase cases[] = {
        {std::nullopt, 0, 1},  // fresh installation, level 0 won
        {1, 0, 1},             // level 0 won again
        {2, 0, 2},
        {2, 1, 2},
        {2, 2, 3},
        {std::nullopt, 1, std::nullopt},  // not the open level: nothing is written
        {5, 6, 5},
        {INT_MAX, INT_MAX, INT_MAX},  // no overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : "absent") + ", won " +
                     std::to_string(c.levelWon));
        for (auto key : {keys::LevelsUnlocked, keys::LevelsUnlocked2}) {
            MemoryStore store;
            if (c.stored) store.WriteInt(key, *c.stored);
            game::unlockNextLevelOnWin(store, key, c.levelWon);
            // Checked apart from the value: in the case where nothing may be written, a stray
            // write shows up only here.
            EXPECT_EQ(store.KeyExists(key), c.expected.has_value()) << key;
            if (c.expected) {
                EXPECT_EQ(store.ReadInt(key), *c.expected) << key;
            }
        }
    }
}

TEST(LevelUnlockRule, ModesKeepSeparateCounts) {
    MemoryStore store;
    game::unlockNextLevelOnWin(store, keys::LevelsUnlocked2, 0);
    EXPECT_EQ(store.ReadInt(keys::LevelsUnlocked2), 1);
    EXPECT_FALSE(store.KeyExists(keys::LevelsUnlocked));
}

TEST(AddPointsRule, AddsToTheBalanceOfItsMode) {
    MemoryStore store;
    for (int checkpoint = 0; checkpoint < 3; ++checkpoint) game::addPoints(store, keys::score, 10);
    EXPECT_EQ(store.ReadInt(keys::score), 30);
    EXPECT_FALSE(store.KeyExists(keys::score2));

    store.WriteInt(keys::score2, 50);
    game::addPoints(store, keys::score2, 100);
    EXPECT_EQ(store.ReadInt(keys::score2), 150);
    EXPECT_EQ(store.ReadInt(keys::score), 30);
}

// INT_MAX - 5 plus 10 would pass the limit by 5, and signed overflow is undefined in C++, so the
// sum must stop at the limit.
TEST(AddPointsRule, SaturatesInsteadOfWrapping) {
    MemoryStore store;
    store.WriteInt(keys::score, INT_MAX - 5);
    game::addPoints(store, keys::score, 10);
    EXPECT_EQ(store.ReadInt(keys::score), INT_MAX);
    store.WriteInt(keys::score, INT_MIN + 5);
    game::addPoints(store, keys::score, -10);
    EXPECT_EQ(store.ReadInt(keys::score), INT_MIN);
}

TEST(UnlockFlagKeys, AppendTheModeSuffixToTheNameAsItStands) {
    EXPECT_EQ(keys::unlockKey("Truck 1"), "Truck 1isunlock");
    EXPECT_EQ(keys::unlockKey2("Truck 1"), "Truck 1isunlock2");
    EXPECT_NE(keys::unlockKey("truck"), keys::unlockKey("Truck"));
}

}  // namespace
