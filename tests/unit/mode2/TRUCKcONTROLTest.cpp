/*
 * Drives the truck's trigger handler and the camera tuner through a small level scene and checks
 * what each marker switches on or off. The first two tests call the static tag and angle helpers
 * directly, without a scene. The others start a level, make a truck enter or leave a tagged
 * object, and look at active flags, the kinematic state, animator parameters and the log. Timed
 * sequences are measured from mark(), once just before a step is due and once at it.
 */
#include <gtest/gtest.h>

#include "mode2/TruckContorl.h"
#include "platform/vehicle/chase_camera.h"
#include "progress/keys.h"
#include "unit/mode2/fixture.h"

namespace mode2_test {
namespace {

using game::TRUCKcONTROL;

TEST(TRUCKcONTROLGates, EachGateTagNamesItsOwnField) {
    struct Case {
        const char* tag;
        int index;  // -1: no gate
    };
    // "GATE" gives 0 and "GATEn" gives n - 1 for n from 2 to 30, so "GATE12" gives 11. "GATE1" is
    // refused because the first gate has no number. Leading zeros, signs, spaces, other letter
    // case and extra characters are refused too, rather than being read as a number.
    const Case cases[] = {{"GATE", 0},     {"GATE2", 1},   {"GATE9", 8},   {"GATE10", 9},  {"GATE12", 11},
                          {"GATE30", 29},  {"GATE1", -1},  {"GATE0", -1},  {"GATE31", -1}, {"GATE012", -1},
                          {"GATE02", -1},  {"gate12", -1}, {"Gate2", -1},  {"GATE 2", -1}, {"GATE2 ", -1},
                          {"GATE+2", -1},  {"GATE-2", -1}, {"GATEx", -1},  {"GAT", -1},    {"", -1},
                          {"GATE100", -1}, {"XGATE2", -1}, {"GATE3a", -1}, {"gate", -1}};
    for (const Case& c : cases) {
        const auto index = TRUCKcONTROL::gateIndexOfTag(c.tag);
        EXPECT_EQ(index.value_or(-1), c.index) << '"' << c.tag << '"';
    }
}

TEST(TRUCKcONTROLAngle, MarkersAcceptATruckWithinTenDegreesTenIncluded) {
    struct Case {
        engine::Vec3 truckEuler;
        engine::Vec3 markerEuler;
        bool accepted;
    };
    // The angle is taken between forward directions, so it wraps: yaw 355 against 4 is 9 degrees
    // and passes, while 85 against 96 is 11 and fails. Pitch counts like yaw, but roll does not,
    // since turning about the forward axis leaves that axis where it was; a marker rolled by 11 is
    // still accepted.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},    {{0, 10, 0}, {0, 0, 0}, true},     {{0, -10, 0}, {0, 0, 0}, true},
        {{0, 11, 0}, {0, 0, 0}, false},  {{0, 10.01, 0}, {0, 0, 0}, false}, {{0, 180, 0}, {0, 0, 0}, false},
        {{0, 100, 0}, {0, 95, 0}, true}, {{0, 355, 0}, {0, 4, 0}, true},    {{0, 85, 0}, {0, 96, 0}, false},
        {{9, 0, 0}, {0, 0, 0}, true},    {{0, 0, 0}, {0, 0, 11}, true},     {{12, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const engine::Vec3 truck = engine::Quat::euler(c.truckEuler).forward();
        const engine::Vec3 marker = engine::Quat::euler(c.markerEuler).forward();
        EXPECT_EQ(TRUCKcONTROL::linedUp(truck, marker), c.accepted)
            << "truck yaw " << c.truckEuler.y << " pitch " << c.truckEuler.x << ", marker yaw "
            << c.markerEuler.y;
    }
    // A zero vector has no direction, so it must be refused, not treated as lined up.
    EXPECT_FALSE(TRUCKcONTROL::linedUp({0, 0, 0}, {0, 0, 1}));
}

class TRUCKcONTROLTest : public Mode2Test {
  protected:
    game::TruckContorl& tuner() { return game::TruckContorl::instacamera.require(); }
};

// Uses one marker for both attempts: the refused one has to leave it active, or the second would
// have nothing to meet.
TEST_F(TRUCKcONTROLTest, AJointMetLinedUpStartsTheCouplingAndAskewChangesNothing) {
    startLevel(1);
    engine::GameObject& marker = at("/Level1/Joint");
    // The marker inherits its level root's yaw, 40 degrees for level 1, so the truck is turned
    // relative to it: 51 degrees here, 11 off and too far. The second attempt uses 30 degrees,
    // exactly on the limit of 10.
    at("/Truck0").setRotation(marker.rotation() * engine::Quat::euler({0, 11, 0}));
    enter("/Truck0", marker);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FALSE(kinematic("/Truck0"));
    EXPECT_FALSE(tuner().cameraAngel);
    EXPECT_TRUE(active("/Truck0/Rig/Control"));

    at("/Truck0").setRotation(marker.rotation() * engine::Quat::euler({0, -10, 0}));
    enter("/Truck0", marker);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(kinematic("/Truck0"));
    EXPECT_TRUE(tuner().cameraAngel);
    EXPECT_FALSE(active("/Truck0/Rig/Control"));
    // These nine arrows and the six below make up all fifteen, so an arrow switched on by mistake
    // is caught as well.
    for (int k : {6, 1, 2, 8, 9, 3, 11, 14, 15})
        EXPECT_TRUE(active("/Truck0/Arrows/aroow" + std::to_string(k))) << k;
    for (int k : {4, 5, 7, 10, 12, 13}) EXPECT_FALSE(active("/Truck0/Arrows/aroow" + std::to_string(k))) << k;
}

// Joint2 accepts a truck facing the opposite way and, unlike Joint, leaves the drive control on.
// It shows exactly the six arrows that Joint leaves hidden.
TEST_F(TRUCKcONTROLTest, Joint2TakesAnyAngleAndReverseBtnLeavesTheCameraAlone) {
    startLevel(1);
    at("/Truck0").setRotation(at("/Level1/Joint2").rotation() * engine::Quat::euler({0, 180, 0}));
    enter("/Truck0", "/Level1/Joint2");
    EXPECT_FALSE(at("/Level1/Joint2").activeSelf());
    EXPECT_TRUE(tuner().cameraAngel);
    EXPECT_TRUE(active("/Truck0/Rig/Control"));
    for (int k : {7, 5, 12, 13, 10, 4}) EXPECT_TRUE(active("/Truck0/Arrows/aroow" + std::to_string(k))) << k;
    EXPECT_FALSE(active("/Truck0/Arrows/aroow1"));

    // The level is started afresh because Joint2 has set cameraAngel, which ReverseBay is expected
    // to leave false.
    startLevel(1);
    at("/Truck0").setRotation(at("/Level1/ReverseBay").rotation());
    enter("/Truck0", "/Level1/ReverseBay");
    EXPECT_FALSE(at("/Level1/ReverseBay").activeSelf());
    EXPECT_FALSE(tuner().cameraAngel);
    EXPECT_FALSE(active("/Truck0/Rig/Control"));
    EXPECT_TRUE(kinematic("/Truck0"));
}

// Gate index n - 1 is the field the scene calls "gate" + n ("gate" for the first).
TEST_F(TRUCKcONTROLTest, GateIndexNIsTheSceneFieldOfThatNumber) {
    startLevel(0);
    const engine::ClassInfo* info = engine::Registry::instance().find("TRUCKcONTROL");
    for (int n = 1; n <= 30; ++n) {
        // Each gate is reached both by its registered name and by its index. For n = 12, the field
        // "gate12" and gateField(11) must both lead to Gates/Gate12.
        const std::string field = n == 1 ? "gate" : "gate" + std::to_string(n);
        EXPECT_EQ(info->field(field)->target(handler(0), -1), &at("/Truck0/Gates/Gate" + std::to_string(n)));
        EXPECT_EQ(handler(0).gateField(n - 1).get(), &at("/Truck0/Gates/Gate" + std::to_string(n))) << field;
    }
}

TEST_F(TRUCKcONTROLTest, GatesAreTakenFromTheSelectedTrucksHandlerWhoeverMetThem) {
    // Written before the level starts, so that Truck1 is the selected truck when it does.
    store.WriteInt(game::keys::carselection2, 1);
    startLevel(0);
    at("/Truck0").SetActive(true);  // another truck, shown by hand, meets the gate
    engine::GameObject& gate = taggedObject("GATE12");
    enter("/Truck0", gate);
    EXPECT_TRUE(component<engine::Animator>("/Truck1/Gates/Gate12").GetBool("gateopn"));
    EXPECT_FALSE(component<engine::Animator>("/Truck0/Gates/Gate12").GetBool("gateopn"));
    leave("/Truck1", gate);
    EXPECT_FALSE(component<engine::Animator>("/Truck1/Gates/Gate12").GetBool("gateopn"));
    // The exit above has cleared Gate12 again, so the loop over all thirty gates shows that none
    // of these three tags opened anything.
    for (const char* miss : {"GATE1", "gate12", "GATE012"}) enter("/Truck1", taggedObject(miss));
    for (int n = 1; n <= 30; ++n)
        EXPECT_FALSE(component<engine::Animator>("/Truck1/Gates/Gate" + std::to_string(n)).GetBool("gateopn"))
            << n;
    enter("/Truck1", taggedObject("GATE"));
    EXPECT_TRUE(component<engine::Animator>("/Truck1/Gates/Gate1").GetBool("gateopn"));
}

TEST_F(TRUCKcONTROLTest, TheZonesOfTheLevel) {
    startLevel(0);
    enter("/Truck0", "/Level0/Checkpoint");
    EXPECT_FALSE(at("/Level0/Checkpoint").activeSelf());
    // The two fail zones carry different tags, "G" and "LvlFailed", yet both end in Failed. The
    // log adds up, hence one entry and then two.
    enter("/Truck0", "/Level0/FailZone");
    EXPECT_EQ(logged("Failed"), 1);
    enter("/Truck0", "/Level0/FailedZone");
    EXPECT_EQ(logged("Failed"), 2);
    EXPECT_TRUE(active("/UI/FailedPanel"));
    // Leaving any of them does nothing; "finish" in lower case is no finish.
    leave("/Truck0", at("/Level0/FailZone"));
    enter("/Truck0", taggedObject("finish"));
    EXPECT_FALSE(kinematic("/Truck0"));
    EXPECT_EQ(logged("Failed"), 2);
}

// Counted from entering the finish, the score text appears at 2 seconds and gives way to the win
// buttons at 7. Win itself has not been logged by then.
TEST_F(TRUCKcONTROLTest, TheFinishHoldsTheTruckAndThePointsAndWinButtonsFollow) {
    startLevel(0);
    mark();
    enter("/Truck0", "/Level0/Finish");
    EXPECT_TRUE(kinematic("/Truck0"));
    EXPECT_TRUE(active("/Truck0/WinCamera"));
    runToMark(1.98);
    EXPECT_FALSE(active("/UI/ScoreText"));
    runToMark(2);
    EXPECT_TRUE(active("/UI/ScoreText"));
    runToMark(6.98);
    EXPECT_FALSE(active("/UI/WinButtons"));
    runToMark(7);
    EXPECT_TRUE(active("/UI/WinButtons"));
    EXPECT_FALSE(active("/UI/ScoreText"));
    EXPECT_EQ(logged("Win"), 0);
}

// The rig goes and Boat1 appears at once, Boat2 replaces Boat1 at 6 seconds, the boat camera is on
// at 16, and at 19 the rig returns while the boat and its camera go. The marker stays active,
// unlike the joints.
TEST_F(TRUCKcONTROLTest, TheBoatCrossingHidesTheRigNineteenSecondsAndEndsWithItsTruck) {
    startLevel(0);
    mark();
    enter("/Truck0", "/Level0/Boat");
    EXPECT_FALSE(active("/Truck0/Rig"));
    EXPECT_TRUE(active("/Boat1"));
    EXPECT_TRUE(at("/Level0/Boat").activeSelf());
    runToMark(6);
    EXPECT_FALSE(active("/Boat1"));
    EXPECT_TRUE(active("/Boat2"));
    runToMark(16);
    EXPECT_TRUE(active("/BoatCamera"));
    runToMark(18.98);
    EXPECT_FALSE(active("/Truck0/Rig"));
    runToMark(19);
    EXPECT_TRUE(active("/Truck0/Rig"));
    EXPECT_FALSE(active("/BoatCamera"));
    EXPECT_FALSE(active("/Boat2"));

    // A crossing whose truck is hidden (the coupling cut scene) ends without its remaining steps.
    startLevel(0);
    enter("/Truck0", "/Level0/Boat");
    manager().THRIDOKButton();
    // Twenty seconds is longer than the full crossing, so the change to Boat2 would have come at 6
    // seconds had the sequence gone on.
    runFrames(60 * 20);
    EXPECT_TRUE(active("/Boat1"));
    EXPECT_FALSE(active("/Boat2"));
}

TEST_F(TRUCKcONTROLTest, TheTunerWritesTheFiveCameraSettingsEveryFrameOnceFlagged) {
    startLevel(0);
    engine::ChaseCamera& camera = engine::ChaseCamera::Instance.require();
    camera.distance = 4;
    // While the flag is off, a frame leaves the changed distance alone.
    engine.runFrame();
    EXPECT_EQ(camera.distance, 4);
    tuner().cameraAngel = true;
    engine.runFrame();
    EXPECT_EQ(camera.distance, 10);
    EXPECT_EQ(camera.height, 3);
    EXPECT_EQ(camera.pitchAngle, 25);
    EXPECT_EQ(camera.minimumFOV, 55);
    EXPECT_EQ(camera.maximumFOV, 90);
    // Changed again after the first write: a tuner that wrote its settings only once would leave
    // these values standing.
    camera.distance = 4;
    camera.pitchAngle = 0;
    engine.runFrame();
    EXPECT_EQ(camera.distance, 10);
    EXPECT_EQ(camera.pitchAngle, 25);
}

TEST_F(TRUCKcONTROLTest, AFlaggedTunerWithoutAChaseCameraIsReportedOnce) {
    loadLevel(0);
    engine::ChaseCamera::Instance.reset();
    engine.runFrame();
    tuner().cameraAngel = true;
    runFrames(10);
    // Ten flagged frames must yield a single report. The assertion also stops the test before
    // faults()[0] is read from an empty list.
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].find("static slot ChaseCamera.Instance is empty"), std::string::npos)
        << faults()[0];
}

}  // namespace
}  // namespace mode2_test
