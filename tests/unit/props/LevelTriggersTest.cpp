/*
 * Drives the first level's trigger zones and cargo box by delivering contacts directly, then reads
 * the panels, log, ad calls and stored keys to see what followed. A result zone only opens its own
 * panel, chosen by the zone's tag, and does not end the level. The cargo box touching the finish
 * ground does fail the level, and does so again at every contact.
 */
#include <gtest/gtest.h>

#include "platform/services/ad_service.h"
#include "platform/services/debug_log.h"
#include "progress/keys.h"
#include "unit/mode1/fixture.h"

namespace mode1_test {
namespace {

class LevelTriggersTest : public Mode1Test {};

TEST_F(LevelTriggersTest, ResultZonesOnlyOpenTheirPanel) {
    struct Case {
        std::string zone;
        std::string tag;
        bool complete;
        bool failed;
    };
    // The tag must match exactly: a different case or a trailing space opens nothing, even on a
    // zone named for a result.
    const Case cases[] = {
        {"/Level0/CompleteZone", "LvlComplete", true, false},
        {"/Level0/FailedZone", "LvlFailed", false, true},
        {"/Level0/CompleteZone", "lvlcomplete", false, false},
        {"/Level0/FailedZone", "LvlFailed ", false, false},
        {"/Level0/FailedZone", "Untagged", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag \"" + c.tag + "\"");
        startLevel(0);
        // Clears what starting the level recorded, so the emptiness checks below concern the zone
        // alone.
        engine.log().clear();
        engine.ads().clearRecord();
        at(c.zone).setTag(c.tag);
        enter("/Truck0", c.zone);
        EXPECT_EQ(active("/UI/ZoneCompletePanel"), c.complete);
        EXPECT_EQ(active("/UI/ZoneFailedPanel"), c.failed);
        // No level end: the manager's panels stay hidden, the sound plays on, nothing is stored.
        EXPECT_FALSE(active("/UI/FailedPanel"));
        EXPECT_FALSE(engine.audioPaused());
        EXPECT_EQ(engine.timeScale(), 1.0);
        EXPECT_FALSE(store.KeyExists(game::keys::LevelsUnlocked));
        EXPECT_TRUE(engine.log().lines().empty());
        EXPECT_TRUE(engine.ads().calls().empty());
    }
}

TEST_F(LevelTriggersTest, CargoBoxOnTheFinishGroundFailsEachTimeAndLogsTwice) {
    startLevel(0);
    collide("/Truck0/CargoBox", "/Level0/Finish");
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_EQ(engine.log().lines(), (std::vector<std::string>{"Failed", "Failed"}));
    collide("/Truck0/CargoBox", "/Level0/Finish");
    // Two lines per contact, so 4 after two: a level already failed does not swallow the second
    // contact.
    EXPECT_EQ(logged("Failed"), 4);
    EXPECT_EQ(logged("Win"), 0);
}

TEST_F(LevelTriggersTest, CargoBoxIgnoresOtherContactsAndTriggers) {
    startLevel(0);
    collide("/Truck0/CargoBox", "/Level0/FailZone");
    collide("/Truck0/CargoBox", "/Level0/Gate");
    // The tag alone does not make the gate count as the finish for the cargo box.
    at("/Level0/Gate").setTag("finish");
    collide("/Truck0/CargoBox", "/Level0/Gate");
    // This is the right object but a trigger event, where the box reacts to collisions only.
    engine.deliverTriggerEnter(at("/Truck0/CargoBox"), at("/Level0/Finish"));
    EXPECT_FALSE(active("/UI/FailedPanel"));
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace mode1_test
