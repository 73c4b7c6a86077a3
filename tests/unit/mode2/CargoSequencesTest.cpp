/*
 * Plays the trailer coupling and reversing sequences of a mode 2 level by calling the manager's
 * button methods in the order a player would press them. Many steps switch objects at once and
 * start a wait whose end shows the next button, so the tests look just before and just at the due
 * time. The objects switched belong to the selected truck and to the level's dummies, which a
 * provider in the level hands to the truck handlers when it is enabled. The last tests cover
 * levels or arrays that lack those dummies.
 */
#include <gtest/gtest.h>

#include "mode2/dummytruckss.h"
#include "progress/keys.h"
#include "unit/mode2/fixture.h"

namespace mode2_test {
namespace {

class CargoSequencesTest : public Mode2Test {
  protected:
    // Call this before the level is loaded: the manager takes the truck number while the scene is
    // being created, so a later write would not change the running level.
    void selectTruck(int truck) { store.WriteInt(game::keys::carselection2, truck); }
};

TEST_F(CargoSequencesTest, TheCouplingChainRunsOnItsWaitsWithTheSelectedTrucksObjects) {
    selectTruck(1);
    startLevel(0);
    mark();
    manager().Temp();
    EXPECT_TRUE(kinematic("/Truck1"));
    EXPECT_TRUE(active("/Truck1/Camera2"));
    // A frame lasts about 0.017 s, so 3.98 falls just short of the four-second wait and 4.0 is the
    // moment it ends. The other pairs of times below work the same way.
    runToMark(3.98);
    EXPECT_FALSE(active("/UI/TrailerButton"));
    runToMark(4.0);
    EXPECT_TRUE(active("/UI/TrailerButton"));

    mark();
    manager().THRIDOKButton();
    EXPECT_FALSE(active("/Truck1"));
    EXPECT_FALSE(active("/Truck1/Camera2"));
    EXPECT_TRUE(active("/Level0/Dummies/D1"));
    EXPECT_FALSE(active("/Level0/Dummies/D0"));
    EXPECT_TRUE(active("/Level0/CutCamera"));
    EXPECT_TRUE(component<engine::Animator>("/Level0/Dummies/D1").GetBool("AttachedTruckAnim"));
    EXPECT_TRUE(kinematic("/Truck1")) << "the cut scene leaves the freeze as it is";
    runToMark(3.98);
    EXPECT_FALSE(active("/UI/TrailerAttached"));
    runToMark(4.0);
    EXPECT_TRUE(active("/UI/TrailerAttached"));
    EXPECT_FALSE(active("/UI/TrailerButton"));

    // Switched off by hand so that the check after talerooff proves the call turns the controls
    // on, not that they were on all along.
    at("/Truck1/Rig/Control").SetActive(false);
    mark();
    manager().talerooff();
    EXPECT_FALSE(kinematic("/Truck1"));
    EXPECT_TRUE(active("/Truck1"));
    EXPECT_FALSE(active("/Level0/Dummies/D1"));
    EXPECT_FALSE(active("/Level0/CutCamera"));
    EXPECT_TRUE(active("/Truck1/Fade"));
    EXPECT_TRUE(active("/Truck1/Rig/Control"));
    EXPECT_FALSE(active("/Truck0/Rig/Control"));
    // Two waits follow one another here: the cargo swap comes 0.2 s after the call, and the fade
    // goes a further second later, at 1.2 s.
    runToMark(0.18);
    EXPECT_EQ(logged("Running code"), 0);
    EXPECT_TRUE(active("/Level0/DummyModel"));
    runToMark(0.2);
    EXPECT_EQ(logged("Running code"), 1);
    EXPECT_FALSE(active("/Level0/DummyModel"));
    EXPECT_TRUE(active("/Level0/Cargo1"));
    EXPECT_FALSE(active("/Level0/Cargo0"));
    runToMark(1.18);
    EXPECT_TRUE(active("/Truck1/Fade"));
    runToMark(1.2);
    EXPECT_FALSE(active("/Truck1/Fade"));
    EXPECT_FALSE(kinematic("/Truck1"));

    manager().OFFBTN();
    EXPECT_FALSE(active("/UI/TrailerAttached"));
    EXPECT_TRUE(faults().empty()) << faults().front();
}

TEST_F(CargoSequencesTest, ReplacementTakesTheWorldPositionAndRotationOfTheLevelsFirstChild) {
    startLevel(0);
    manager().talerooff2();
    const engine::GameObject& point = at("/Level0/ResumePoint");
    const engine::GameObject& truck = at("/Truck0");
    EXPECT_NEAR(distance(truck.position(), point.position()), 0, 1e-9);
    EXPECT_NEAR(engine::angleBetween(truck.rotation(), point.rotation()), 0, 1e-6);
    // The truck is a root, the point sits in a moved and turned level: local values would differ.
    EXPECT_GT(distance(truck.localPosition(), point.localPosition()), 1);
    // Without the cut scene the truck stays shown and the controls stay as they were.
    EXPECT_TRUE(active("/Truck0"));
    EXPECT_TRUE(active("/Truck0/Rig/Control"));
}

// The first wait runs from 0 to 4 s and the second from 2 to 6 s. If the second call replaced or
// restarted the first wait, nothing would appear at 4 s; if it were ignored, nothing would appear
// at 6 s.
TEST_F(CargoSequencesTest, TempAndSecondOKButtonEachStartTheirOwnWait) {
    startLevel(0);
    mark();
    manager().Temp();
    runToMark(2);
    manager().SecondOKButton();
    runToMark(4);
    EXPECT_TRUE(active("/UI/TrailerButton"));
    // Both waits show the same button, so it has to be hidden again before the second one can be
    // seen to end.
    at("/UI/TrailerButton").SetActive(false);
    runToMark(5.98);
    EXPECT_FALSE(active("/UI/TrailerButton"));
    runToMark(6);
    EXPECT_TRUE(active("/UI/TrailerButton"));
}

TEST_F(CargoSequencesTest, PauseStretchesAWait500FoldAndWinStopsItForGood) {
    startLevel(0);
    manager().THRIDOKButton();
    manager().GamePlayFunc2("Pause");
    runFrames(60 * 1990);  // 1990 real seconds: 3.98 s of game time
    EXPECT_FALSE(active("/UI/TrailerAttached"));
    // Another 20 real seconds add 0.04 s of game time, which brings the total to 4.02 s and past
    // the end of the wait.
    runFrames(60 * 20);
    EXPECT_TRUE(active("/UI/TrailerAttached"));

    startLevel(0);
    manager().revrBtn();
    manager().Win();
    // Ten real seconds would be ample for the four-second reversing wait, but a win sets the time
    // scale to zero and game time no longer advances.
    runFrames(600);
    EXPECT_FALSE(active("/UI/ReverseButtons"));
}

TEST_F(CargoSequencesTest, ReversingWaitsFrozenThenGivesTheControlsBackAndLetsGoTwoSecondsLater) {
    startLevel(1);
    mark();
    manager().revrBtn();
    EXPECT_TRUE(kinematic("/Truck0"));
    EXPECT_TRUE(active("/Truck0/Camera2"));
    runToMark(3.98);
    EXPECT_FALSE(active("/UI/ReverseButtons"));
    runToMark(4);
    EXPECT_TRUE(active("/UI/ReverseButtons"));
    at("/Truck0/Rig/Control").SetActive(false);
    mark();
    manager().reversbtnfucntion();
    // The controls are back at once while the truck stays frozen for two more seconds, so these
    // two states must not be tied together.
    EXPECT_TRUE(kinematic("/Truck0"));
    EXPECT_FALSE(active("/Truck0/Camera2"));
    EXPECT_TRUE(active("/UI/ReverseGear"));
    EXPECT_FALSE(active("/UI/ReverseButtons"));
    EXPECT_TRUE(active("/Truck0/Rig/Control"));
    runToMark(1.98);
    EXPECT_TRUE(kinematic("/Truck0"));
    runToMark(2);
    EXPECT_FALSE(kinematic("/Truck0"));
}

TEST_F(CargoSequencesTest, TheProviderHandsItsDummiesToEveryHandlerWhenEnabled) {
    startLevel(0);
    for (int t = 0; t < kTrucks; ++t) {
        SCOPED_TRACE(t);
        // Each truck's handler receives the full set of dummies, not just its own, and entry j is
        // always dummy j.
        for (int j = 0; j < kTrucks; ++j) {
            EXPECT_EQ(handler(t).trallerAttachanimatoin[j].get(),
                      &at("/Level0/Dummies/D" + std::to_string(j)));
            EXPECT_EQ(handler(t).dummplayer[j].get(), &at("/Level0/Dummies/D" + std::to_string(j)));
        }
    }
    EXPECT_EQ(game::dummytruckss::instadummytrucks.get(), &component<game::dummytruckss>("/Level0/Dummies"));
}

TEST_F(CargoSequencesTest, AProviderWithoutAnimationLeavesTheHandlersAsTheSceneSetThem) {
    startLevel(1);
    for (int t = 0; t < kTrucks; ++t) {
        EXPECT_EQ(handler(t).dummplayer[0].get(), nullptr);
        EXPECT_EQ(handler(t).trallerAttachanimatoin[1].get(), nullptr);
    }
    EXPECT_TRUE(faults().empty());
}

TEST_F(CargoSequencesTest, TheHandOverFillsAsManyEntriesAsTheHandlerHasAnimationsFor) {
    // Loading without running a frame leaves room to resize the arrays before the provider hands
    // its dummies over.
    loadLevel(0);
    // The length of trallerAttachanimatoin sets how many entries are filled. Handler 0 therefore
    // gets one dummy although dummplayer has room for two, while handler 1 is asked for a second
    // entry that its dummplayer lacks.
    handler(0).trallerAttachanimatoin.resize(1);
    handler(1).dummplayer.resize(1);  // too short for the handler's two animations
    engine.runFrame();
    EXPECT_EQ(handler(0).trallerAttachanimatoin.size(), 1u);
    EXPECT_EQ(handler(0).dummplayer[0].get(), &at("/Level0/Dummies/D0"));
    EXPECT_EQ(handler(0).dummplayer[1].get(), nullptr);
    EXPECT_EQ(handler(1).trallerAttachanimatoin[1].get(), &at("/Level0/Dummies/D1"));
    // The short array is a fault of the scene data: reported once, naming the field, and the level runs.
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].find("TRUCKcONTROL.dummplayer has no entry 1 (it has 1)"), std::string::npos)
        << faults()[0];
    EXPECT_TRUE(active("/Truck0"));
}

TEST_F(CargoSequencesTest, ACutSceneOnALevelWithoutDummiesIsReportedOnceAndTheLevelGoesOn) {
    startLevel(1);
    manager().THRIDOKButton();
    // The second press meets the same empty reference, and the fault list must still hold one
    // entry, so a repeated fault does not pile up.
    manager().THRIDOKButton();
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].find("TRUCKcONTROL.dummplayer[0] refers to nothing"), std::string::npos)
        << faults()[0];
    manager().winbutton();
    EXPECT_TRUE(active("/UI/WinPanel"));
}

}  // namespace
}  // namespace mode2_test
