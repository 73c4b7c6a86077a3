// The steps both showrooms share: the wrap-around of the arrows, the purchase rule and the lock check.

#include "frontend/showroom.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "support/code_scene_library.h"

namespace {

using game::showroom::buyTruck;

// Tests the showroom steps as plain functions: the arrows work on an index and a count, buying
// works on a store and two key names, and the lock check works on a flag and two objects. Only the
// lock check needs a scene and an engine. A purchase reads the balance and the flag from the store
// and writes both back, so those tests check the stored values as well as the result.
TEST(Showroom, ArrowsWrapWithinTheFixedCount) {
    struct Case {
        // With two trucks both arrows lead to the other one. With three, left from 0 wraps to 2
        // and right from 2 wraps to 0.
        int index, count, left, right;
    } cases[] = {
        {0, 2, 1, 1}, {1, 2, 0, 0}, {0, 3, 2, 1}, {1, 3, 0, 2}, {2, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        EXPECT_EQ(game::showroom::stepLeft(c.index, c.count), c.left);
        EXPECT_EQ(game::showroom::stepRight(c.index, c.count), c.right);
    }
}

// A sale needs a flag of 0 and a balance of at least the price: 700 for 500 leaves 200 and sets
// the flag to 1. A free truck is still refused at a balance of -5, and a flag of 2 is left as it
// was.
TEST(Showroom, BuyingTakesThePriceOnlyFromALockedTruckThatIsCovered) {
    struct Case {
        const char* what;
        // When false, the key is left out of the store, which differs from a stored 0.
        bool flagStored;
        int flag, score, price;
        bool bought;
        int scoreAfter, flagAfter;
    } cases[] = {
        {"exactly the price", true, 0, 500, 500, true, 0, 1},
        {"one point short", true, 0, 499, 500, false, 499, 0},
        {"700 for 500", true, 0, 700, 500, true, 200, 1},
        {"a free truck", true, 0, 30, 0, true, 30, 1},
        {"owned already", true, 1, 900, 500, false, 900, 1},
        {"a flag the game never writes", true, 2, 900, 500, false, 900, 2},
        {"no flag at all reads as locked", false, 0, 500, 100, true, 400, 1},
        {"a negative balance", true, 0, -5, 0, false, -5, 0},
        {"the largest balance", true, 0, INT_MAX, INT_MAX, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MemoryStore store;
        if (c.flagStored) store.WriteInt("Tisunlock", c.flag);
        store.WriteInt("score", c.score);
        EXPECT_EQ(buyTruck(store, "score", "Tisunlock", c.price), c.bought);
        EXPECT_EQ(store.ReadInt("score"), c.scoreAfter);
        EXPECT_EQ(store.ReadInt("Tisunlock"), c.flagAfter);
        // A sale creates the flag if there was none: 500 less 100 leaves 400, and the key now
        // exists.
        EXPECT_EQ(store.KeyExists("Tisunlock"), c.flagStored || c.bought);
    }
}

// A negative price would pay the player for a truck.
TEST(Showroom, ANegativePriceIsADataFaultAndSellsNothing) {
    engine::MemoryStore store;
    store.WriteInt("Tisunlock", 0);
    store.WriteInt("score", 10);
    // The balance of 10 covers a price of -1, so the balance rule alone would let this through and
    // raise the score to 11. The reads below show that the throw comes before any write.
    EXPECT_THROW(buyTruck(store, "score", "Tisunlock", -1), engine::DataFault);
    EXPECT_EQ(store.ReadInt("score"), 10);
    EXPECT_EQ(store.ReadInt("Tisunlock"), 0);
}

TEST(Showroom, LockCheckMovesBothButtonsOnlyForZeroAndOne) {
    testing_support::CodeSceneLibrary library;
    library.add("S", [](engine::Scene& s) {
        s.createRoot("Select").addComponent<engine::Button>();
        s.createRoot("Buy");
    });
    engine::MemoryStore store;
    engine::Engine engine(store, library);
    ASSERT_FALSE(engine.loadSceneNow(0));
    auto& select = *engine.activeScene()->findPath("/Select")->getComponent<engine::Button>();
    auto& buy = *engine.activeScene()->findPath("/Buy");

    // The order matters: 7 follows 0 and -1 follows 1, so each odd value meets a different state
    // and must leave it unchanged.
    game::showroom::applyLockCheck(0, select, buy);
    EXPECT_FALSE(select.interactable);
    EXPECT_TRUE(buy.activeSelf());
    game::showroom::applyLockCheck(7, select, buy);
    EXPECT_FALSE(select.interactable);
    EXPECT_TRUE(buy.activeSelf());
    game::showroom::applyLockCheck(1, select, buy);
    EXPECT_TRUE(select.interactable);
    EXPECT_FALSE(buy.activeSelf());
    game::showroom::applyLockCheck(-1, select, buy);
    EXPECT_TRUE(select.interactable);
    EXPECT_FALSE(buy.activeSelf());
}

}  // namespace
