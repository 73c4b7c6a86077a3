// The one rule for a stored truck index, which the levels of both modes, the city and both showrooms
// apply: an index that names one of the trucks stands; any other gives truck 0 and one data fault that
// names the reader; with no trucks at all the stored index is left for the empty list to speak for.

#include "play/truck_choice.h"

#include <gtest/gtest.h>

#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"
#include "support/code_scene_library.h"
#include "unit/core/probe.h"

namespace {

class TruckChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scenes.add("level",
                   [](engine::Scene& s) { s.createRoot("Reader").addComponent<core_test::Probe>(); });
        ASSERT_FALSE(engine.loadSceneNow(0));
        engine.log().clear();
    }
    core_test::Probe& reader() {
        return *engine.activeScene()->findPath("/Reader")->getComponent<core_test::Probe>();
    }

    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
};

TEST_F(TruckChoiceTest, AStoredIndexOutsideTheTrucksGivesTheFirstWithOneFault) {
    struct Case {
        int stored;
        std::size_t count;
        int chosen;
        bool fault;
    };
    const Case cases[] = {
        {0, 3, 0, false}, {2, 3, 2, false}, {3, 3, 0, true},  {-1, 3, 0, true},
        {7, 2, 0, true},  {1, 1, 0, true},  {5, 0, 5, false}, {-2147483647 - 1, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " of " + std::to_string(c.count));
        engine.log().clear();
        store.WriteInt("carselection", c.stored);
        EXPECT_EQ(game::truckchoice::storedOrFirst(reader(), "Awake", "carselection", c.count, "the level",
                                                   "playing"),
                  c.chosen);
        EXPECT_EQ(store.ReadInt("carselection"), c.stored) << "the stored choice is kept";
        if (c.fault) {
            ASSERT_EQ(engine.log().lines().size(), 1u);
            EXPECT_EQ(engine.log().lines()[0], "data fault in Probe.Awake on /Reader: stored carselection " +
                                                   std::to_string(c.stored) +
                                                   " is no truck of the level; playing truck 0");
        } else {
            EXPECT_TRUE(engine.log().lines().empty());
        }
    }
}

}  // namespace
