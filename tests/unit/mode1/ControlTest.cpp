/*
 * Checks how the truck's handler answers what the truck meets: the finish and the fail zone end
 * the level through the manager, a gate opens and shuts again, an officer fails the level on solid
 * contact, and a barrier starts a timed police check. That check runs on game time, in the order
 * freeze and camera, rod open, truck released, rod closed, with the flag b held from the trigger
 * to the last step. The timed tests set a mark at the trigger and run to moments counted from it.
 */
#include <gtest/gtest.h>

#include "mode1/Control.h"
#include "platform/services/debug_log.h"
#include "progress/keys.h"
#include "unit/mode1/fixture.h"

namespace mode1_test {
namespace {

class ControlTest : public Mode1Test {
  protected:
    // Read from the body of the truck in play, so it follows the stored truck choice.
    bool frozen() { return component<engine::Rigidbody>(truckPath()).isKinematic; }
    bool rodOpen(const std::string& rod) { return component<engine::Animator>(rod).GetBool("OpenRod"); }
    game::Control& control() { return component<game::Control>(truckPath()); }
};

// The truck is switched on during the manager's first frame, so its own first frame, which shows
// the items, comes one later. Items of other levels and of the other truck must stay off.
TEST_F(ControlTest, ItemsOfTheLevelAppearOnTheTrucksOwnFirstFrame) {
    loadLevel(1);
    engine.runFrame();  // the manager's first frame activates the truck
    EXPECT_TRUE(active("/Truck0"));
    EXPECT_FALSE(active("/Truck0/Item1"));
    engine.runFrame();  // the handler's first frame
    EXPECT_TRUE(active("/Truck0/Item1"));
    EXPECT_FALSE(active("/Truck0/Item0"));
    EXPECT_FALSE(active("/Truck0/Item2"));
    EXPECT_FALSE(active("/Truck1/Item1"));
}

TEST_F(ControlTest, ZonesEndTheLevelByTheirExactTag) {
    struct Case {
        std::string tag;
        bool wins;
        bool fails;
    };
    // Beside the two tags that count stand the same words in another letter case and two tags that
    // a trigger entry ignores; the officer's tag matters for solid contact instead.
    const Case cases[] = {
        {"Finish", true, false},     {"G", false, true},       {"finish", false, false},
        {"g", false, false},         {"FINISH", false, false}, {"policeMan", false, false},
        {"LvlFailed", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag \"" + c.tag + "\"");
        // A fresh level for each case, or a panel opened by the case before would still be
        // showing.
        startLevel(0);
        engine.log().clear();
        at("/Level0/Finish").setTag(c.tag);
        enter("/Truck0", "/Level0/Finish");
        EXPECT_EQ(active("/UI/WinPanel"), c.wins);
        EXPECT_EQ(active("/UI/FailedPanel"), c.fails);
        EXPECT_EQ(logged("Win"), c.wins ? 1 : 0);
        EXPECT_EQ(logged("Failed"), c.fails ? 1 : 0);
        EXPECT_TRUE(faults().empty());
    }
}

// Nothing latches the end of a level here: a second finish is reported again, and a fail zone
// after a win still counts as a failure.
TEST_F(ControlTest, EveryFinishContactCallsTheManagerAgain) {
    startLevel(0);
    enter("/Truck0", "/Level0/Finish");
    enter("/Truck0", "/Level0/Finish");
    enter("/Truck0", "/Level0/FailZone");
    EXPECT_EQ(logged("Win"), 2);
    EXPECT_EQ(logged("Failed"), 1);
}

TEST_F(ControlTest, GateOpensWhileTheTruckIsInsideIt) {
    startLevel(0);
    auto& gate = component<engine::Animator>("/Level0/Gate");
    enter("/Truck0", "/Level0/Gate");
    EXPECT_TRUE(gate.GetBool("DOOROPEN"));
    leave("/Truck0", "/Level0/Gate");
    EXPECT_FALSE(gate.GetBool("DOOROPEN"));
}

TEST_F(ControlTest, LeavingOtherZonesDoesNothing) {
    startLevel(0);
    leave("/Truck0", "/Level0/Finish");
    leave("/Truck0", "/Level0/FailZone");
    leave("/Truck0", "/Level0/PoliceRod");
    EXPECT_FALSE(active("/UI/WinPanel"));
    EXPECT_FALSE(active("/UI/FailedPanel"));
    // An empty log also rules out the "yes" that entering a barrier writes.
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(ControlTest, PoliceOfficerFailsOnlyBySolidContact) {
    startLevel(0);
    enter("/Truck0", "/Level0/PoliceMan");
    EXPECT_FALSE(active("/UI/FailedPanel"));
    // Solid contact with a gate or the finish must do nothing, so it is the officer's tag together
    // with the kind of contact that fails the level.
    collide("/Truck0", "/Level0/Gate");
    collide("/Truck0", "/Level0/Finish");
    EXPECT_FALSE(active("/UI/FailedPanel"));
    EXPECT_FALSE(active("/UI/WinPanel"));
    collide("/Truck0", "/Level0/PoliceMan");
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_EQ(logged("Failed"), 1);
}

// The police check at either barrier: the same four steps, the end barrier holding the truck 1 s longer.
struct BarrierCase {
    const char* name;
    const char* trigger;
    const char* rod;
    const char* camera;
    const char* officer;
    // Seconds of game time from the trigger until the truck may move again.
    double released;
    // Seconds from the trigger until the rod closes and the flag b clears, 10 s after the release:
    // 10.2 + 10 = 20.2 at the start barrier.
    double closed;
};

// Adds a barrier row to ControlTest's helpers, so that each TEST_P below runs once for either
// barrier.
class PoliceCheck : public ControlTest, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(PoliceCheck, RunsItsTimelineFromTheTriggerAndHoldsTheLatch) {
    const BarrierCase& c = GetParam();
    const std::string level = "/Level0/";
    startLevel(0);
    // Set right before the entry, so the times below count from the trigger.
    mark();
    enter("/Truck0", level + c.trigger);
    EXPECT_EQ(logged("yes"), 1);
    EXPECT_TRUE(control().b);

    // Each step is looked at one frame of 1/60 s early and again when due, so a step that comes
    // too soon fails as surely as one that comes late.
    runToMark(0.2 - 1.0 / 60);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(active(level + c.camera));
    runToMark(0.2);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(active(level + c.camera));
    EXPECT_TRUE(active(level + c.officer));

    runToMark(6.2 - 1.0 / 60);
    EXPECT_FALSE(rodOpen(level + c.rod));
    runToMark(6.2);
    EXPECT_TRUE(rodOpen(level + c.rod));
    EXPECT_TRUE(frozen());

    runToMark(c.released - 1.0 / 60);
    EXPECT_TRUE(frozen());
    runToMark(c.released);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(active(level + c.camera));
    EXPECT_TRUE(active(level + c.officer));  // the officer stays

    runToMark(c.closed - 1.0 / 60);
    EXPECT_TRUE(rodOpen(level + c.rod));
    // The flag outlasts the release: the truck is already free, but a new check cannot start until
    // the rod is down.
    EXPECT_TRUE(control().b);
    runToMark(c.closed);
    EXPECT_FALSE(rodOpen(level + c.rod));
    EXPECT_FALSE(control().b);
    EXPECT_EQ(logged("yes"), 1);
    EXPECT_TRUE(faults().empty()) << faults().front();
}

TEST_P(PoliceCheck, StretchesWhileTheLevelIsPaused) {
    const BarrierCase& c = GetParam();
    startLevel(0);
    enter("/Truck0", std::string("/Level0/") + c.trigger);
    command("Pause");
    // 0.2 s of game time at 0.002 is 100 s of real time.
    for (int i = 0; i < 99; ++i) engine.runFrame(1.0);
    // 99 s at 0.002 make 0.198 s of game time, just short of the freeze at 0.2 s.
    EXPECT_FALSE(frozen());
    engine.runFrame(1.0);
    // One frame more than the sum needs, 101 x 0.002 = 0.202 s, so that rounding cannot leave the
    // step pending.
    engine.runFrame(1.0);
    EXPECT_TRUE(frozen());
    command("Resume");
    mark();
    // The freeze has just happened, and the rod opens 6.2 - 0.2 = 6.0 s after it.
    runToMark(6.0);
    EXPECT_TRUE(rodOpen(std::string("/Level0/") + c.rod));
}

TEST_P(PoliceCheck, EndsWithTheTrucksDeactivation) {
    const BarrierCase& c = GetParam();
    startLevel(0);
    mark();
    enter("/Truck0", std::string("/Level0/") + c.trigger);
    // Between the freeze at 0.2 s and the opening at 6.2 s, so the truck is switched off in the
    // middle of a check.
    runToMark(1);
    at("/Truck0").SetActive(false);
    at("/Truck0").SetActive(true);
    // Past the moment of the last step, so a check that resumed on reactivation would have
    // released the truck by now.
    runToMark(c.closed + 1);
    EXPECT_FALSE(rodOpen(std::string("/Level0/") + c.rod));
    EXPECT_TRUE(frozen());  // the release step never came
}

INSTANTIATE_TEST_SUITE_P(
    Barriers, PoliceCheck,
    ::testing::Values(BarrierCase{"Start", "PoliceRod", "StartRod", "PoliceCamera", "Officer", 10.2, 20.2},
                      BarrierCase{"End", "RodEnd", "EndRod", "PoliceCameraEnd", "OfficerEnd", 11.2, 21.2}),
    [](const auto& barrier) { return std::string(barrier.param.name); });

TEST_F(ControlTest, SecondBarrierDuringACheckOnlyLogs) {
    startLevel(0);
    mark();
    enter("/Truck0", "/Level0/PoliceRod");
    // The first check is still waiting to open its rod at 6.2 s.
    runToMark(5);
    enter("/Truck0", "/Level0/RodEnd");
    enter("/Truck0", "/Level0/PoliceRod");
    EXPECT_EQ(logged("yes"), 3);
    // Just after the first check has closed its rod at 20.2 s and cleared b.
    runToMark(20.5);
    EXPECT_FALSE(active("/Level0/PoliceCameraEnd"));
    EXPECT_FALSE(active("/Level0/OfficerEnd"));
    EXPECT_FALSE(component<engine::Animator>("/Level0/EndRod").GetBool("OpenRod"));
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(control().b);

    // Only the first check ran: nothing left over clears the latch of the next one.
    enter("/Truck0", "/Level0/PoliceRod");
    // A check wrongly started by the start barrier's entry at 5 s would clear b at 5 + 20.2 = 25.2
    // s. The one entered at 20.5 s holds the truck until 30.7 s, so at 26 s both must still be
    // set.
    runToMark(26);
    EXPECT_TRUE(control().b);
    EXPECT_TRUE(frozen());
}

TEST_F(ControlTest, BarrierEnteredAfterTheCheckStartsANewOne) {
    startLevel(0);
    mark();
    enter("/Truck0", "/Level0/PoliceRod");
    runToMark(21);
    EXPECT_FALSE(frozen());
    enter("/Truck0", "/Level0/PoliceRod");
    // The new check counts from its own entry: 21 + 0.2 = 21.2 s.
    runToMark(21.2);
    EXPECT_TRUE(frozen());
    EXPECT_EQ(logged("yes"), 2);
}

TEST_F(ControlTest, CheckHoldsTheTruckInPlayNotTheFirstOfTheList) {
    store.WriteInt(game::keys::carselection, 1);
    startLevel(2);
    mark();
    enter("/Truck1", "/Level2/PoliceRod");
    runToMark(0.2);
    EXPECT_TRUE(component<engine::Rigidbody>("/Truck1").isKinematic);
    // Truck 0 comes first in the manager's list, so a check that froze the first entry would be
    // caught here.
    EXPECT_FALSE(component<engine::Rigidbody>("/Truck0").isKinematic);
    EXPECT_TRUE(active("/Level2/PoliceCamera"));
}

}  // namespace
}  // namespace mode1_test
