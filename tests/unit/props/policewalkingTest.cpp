/*
 * Drives an officer frame by frame and checks his position, heading, waypoint index and the swap
 * between his two models. A walking test places waypoints and sets the script's values, calls go()
 * to hand the scene to the engine, then starts the walk with Walking(). Time passes only by
 * running frames of 1/60 s, so an expected position follows from the speed and the number of
 * frames run.
 */
#include <gtest/gtest.h>

#include "platform/components/animator.h"
#include "platform/services/debug_log.h"
#include "props/policewalking.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

using engine::Vec3;

// An officer at the origin with a walking and a standing model, waypoints placed by each test, and a
// marker to face at the end.
class policewalkingTest : public PropSceneTest {
  protected:
    void SetUp() override {
        officer = &scene().createRoot("Officer");
        animation = &officer->addComponent<engine::Animator>();
        animation->parameters.push_back("policewalk");
        walkingMan = &officer->createChild("WalkingMan");
        standing = &officer->createChild("DummyModel", false);
        faceHere = &scene().createRoot("FaceHere");
        faceHere->setLocalPosition({10, 0, 0});
        script = &officer->addComponent<game::policewalking>();
        script->walkingman = walkingMan;
        script->dummymodel = standing;
        script->LookatForword = faceHere;
    }
    // Appends to target, so he walks the waypoints in the order of these calls. The name takes the
    // size before the push: the first is Waypoint0, the second Waypoint1.
    void addWaypoint(const Vec3& at) {
        engine::GameObject& w = scene().createRoot("Waypoint" + std::to_string(script->target.size()));
        w.setLocalPosition(at);
        script->target.push_back(&w);
    }
    // Both halves of the model swap must hold; a hidden walking model without the standing one
    // shown does not count.
    bool arrived() const { return !walkingMan->activeSelf() && standing->activeSelf(); }
    Vec3 facing() const { return officer->forward(); }

    engine::GameObject* officer = nullptr;
    engine::Animator* animation = nullptr;
    engine::GameObject* walkingMan = nullptr;
    engine::GameObject* standing = nullptr;
    engine::GameObject* faceHere = nullptr;
    game::policewalking* script = nullptr;
};

// Takes the straight-line gap between two vectors, so it serves positions and unit directions
// alike. The tolerance absorbs the rounding that adds up over many small steps.
void expectNear(const Vec3& got, const Vec3& want, double tolerance = 1e-6) {
    EXPECT_LE(engine::distance(got, want), tolerance)
        << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST_F(policewalkingTest, NeverToldToWalkHeNeverMoves) {
    addWaypoint({0, 0, 10});
    script->speed = 5;
    script->distance = 0.5f;
    go();
    animation->SetBool("policewalk", true);  // his animation may run; he still stays put
    // 300 frames at 5 m/s would cover 25 m, well past the waypoint at 10 m, so an unwanted walk
    // would show.
    runRealSeconds(5);
    EXPECT_EQ(officer->position(), Vec3(0, 0, 0));
    EXPECT_EQ(script->current, 0);
    EXPECT_FALSE(arrived());
}

TEST_F(policewalkingTest, WalksTheWaypointsInOrderThenFacesTheMarkerInHisStandingModel) {
    addWaypoint({0, 0, 10});
    addWaypoint({20, 0, 10});
    script->speed = 6;  // 0.1 m a frame
    script->distance = 0.05f;
    go();
    script->Walking();
    EXPECT_TRUE(script->TrueFalseAmimation);
    EXPECT_TRUE(animation->GetBool("policewalk"));
    runRealSeconds(1);
    expectNear(officer->position(), {0, 0, 6});
    expectNear(facing(), {0, 0, 1});
    // The first 60 frames made 6 m and these 39 bring him to 9.9 m. The 0.1 m left is more than
    // the distance of 0.05, so the index must still be 0.
    for (int i = 0; i < 39; ++i) engine.runFrame();
    EXPECT_EQ(script->current, 0);
    engine.runFrame();  // lands on the first waypoint: the index moves on, he still faces it
    EXPECT_EQ(script->current, 1);
    expectNear(officer->position(), {0, 0, 10});
    engine.runFrame();  // the walk to the next one starts a frame later
    expectNear(officer->position(), {0.1, 0, 10});
    expectNear(facing(), {1, 0, 0});
    EXPECT_FALSE(arrived());
    // 210 frames allow 21 m with only 19.9 m to go, so he arrives early and must not overshoot.
    runRealSeconds(3.5);
    expectNear(officer->position(), {20, 0, 10});
    EXPECT_TRUE(arrived());
    // The marker at (10, 0, 0) minus the officer at (20, 0, 10) gives this direction.
    expectNear(facing(), Vec3(-10, 0, -10).normalized());
    // Standing there, he keeps facing the marker and the walk stays on.
    runRealSeconds(1);
    expectNear(officer->position(), {20, 0, 10});
    expectNear(facing(), Vec3(-10, 0, -10).normalized());
    // The index stays on the last waypoint; 2 would lie past the end of target.
    EXPECT_EQ(script->current, 1);
    EXPECT_TRUE(animation->GetBool("policewalk"));
}

TEST_F(policewalkingTest, ASingleWaypointIsAlsoTheLast) {
    addWaypoint({0, 0, 3});
    script->speed = 3;
    script->distance = 0.2f;
    go();
    script->Walking();
    // 54 frames of 0.05 m make 2.7 m, and the 0.3 m left still exceeds the distance of 0.2.
    runRealSeconds(0.9);
    EXPECT_FALSE(arrived());
    runRealSeconds(0.1);
    EXPECT_TRUE(arrived());
    EXPECT_EQ(script->current, 0);
    // The direction is taken from z = 3, not from z = 2.8 where the distance is first met, so he
    // has to close the last 0.2 m as well.
    expectNear(facing(), Vec3(10, 0, -3).normalized());
}

TEST_F(policewalkingTest, WithDistanceZeroOnlyAnExactLandingCounts) {
    addWaypoint({0, 0, 1});
    script->speed = 54;  // 0.9 m a frame: the second step lands exactly on the waypoint
    script->distance = 0;
    go();
    script->Walking();
    engine.runFrame();
    expectNear(officer->position(), {0, 0, 0.9});
    EXPECT_FALSE(arrived());
    engine.runFrame();
    // A full second step would end at 1.8, so it must be cut to the 0.1 m left. The comparison is
    // exact because, with distance 0, a leftover gap would mean he has not arrived.
    EXPECT_EQ(officer->position(), Vec3(0, 0, 1));
    EXPECT_TRUE(arrived());  // reached in the frame of the landing
}

TEST_F(policewalkingTest, WalkingAgainDoesNotRestartTheWalk) {
    addWaypoint({0, 0, 1});
    addWaypoint({0, 0, 10});
    script->speed = 6;
    script->distance = 0.05f;
    go();
    script->Walking();
    runRealSeconds(1);
    // Ten frames reach z = 1 and the other 50 lead on to about z = 6, so a restarted walk would
    // show in the index.
    ASSERT_EQ(script->current, 1);
    const Vec3 at = officer->position();
    script->Walking();
    EXPECT_EQ(script->current, 1);
    EXPECT_EQ(officer->position(), at);
    EXPECT_TRUE(animation->GetBool("policewalk"));
}

TEST_F(policewalkingTest, StandingExactlyOnHisWaypointAndMarkerHeKeepsHisRotation) {
    // Waypoint and marker both coincide with him, so neither gives a direction to turn to and his
    // 30 degrees must survive.
    addWaypoint({0, 0, 0});
    faceHere->setLocalPosition({0, 0, 0});
    officer->setLocalEulerAngles({0, 30, 0});
    const engine::Quat before = officer->rotation();
    script->speed = 1;
    go();
    script->Walking();
    runRealSeconds(0.5);
    EXPECT_TRUE(arrived());
    EXPECT_NEAR(engine::angleBetween(officer->rotation(), before), 0, 1e-9);
}

TEST_F(policewalkingTest, PausedHeWalksAtOneFiveHundredthAndStoppedHeStandsStill) {
    addWaypoint({0, 0, 100});
    script->speed = 5;
    script->distance = 0.1f;
    go();
    script->Walking();
    engine.setTimeScale(0);
    // Counted in frames, since runGameSeconds would never end while the game clock stands still.
    runRealSeconds(2);
    EXPECT_EQ(officer->position(), Vec3(0, 0, 0));
    engine.setTimeScale(0.002);
    runRealSeconds(10);
    // 600 frames at scale 0.002 are 0.02 s of game time, which at 5 m/s is 0.1 m.
    expectNear(officer->position(), {0, 0, 0.1}, 1e-9);
}

TEST_F(policewalkingTest, TheFirstOfficerToRunHisFirstFrameTakesTheSlot) {
    // The slot is static and outlives a single test, so whatever an earlier one left in it is
    // cleared first.
    engine::Registry::instance().resetStatics();
    engine::GameObject& second = scene().createRoot("SecondOfficer");
    auto& other = second.addComponent<game::policewalking>();
    go();
    EXPECT_FALSE(game::policewalking::instancepolice);  // filled on the first frame, not at creation
    engine.runFrame();
    EXPECT_EQ(game::policewalking::instancepolice.get(), script);
    EXPECT_NE(game::policewalking::instancepolice.get(), &other);
}

TEST_F(policewalkingTest, AnOfficerWithoutAnimationIsReportedAndStillWalks) {
    engine::GameObject& bare = scene().createRoot("BareOfficer");
    auto& walker = bare.addComponent<game::policewalking>();
    // The marker at (10, 0, 0) doubles as his only waypoint, so one second at 1 m/s takes him to x
    // = 1.
    walker.target.push_back(faceHere);
    walker.speed = 1;
    walker.LookatForword = faceHere;
    walker.walkingman = walkingMan;
    walker.dummymodel = standing;
    go();
    ASSERT_FALSE(engine.invokeOperation(&bare, "policewalking", "Walking", {}, "test"));
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_NE(engine.log().lines().back().find("/BareOfficer carries no Animator"), std::string::npos)
        << engine.log().lines().back();
    runRealSeconds(1);
    expectNear(bare.position(), {1, 0, 0});
}

}  // namespace
}  // namespace props_test
