/*
 * Checks a follower that moves and turns toward the current node of a path, switching to the next
 * node once it is within reach and wrapping after the last. Tests place the nodes first, set the
 * speed, start the scene with go() and then step frames. The distance is measured before the
 * frame's move, so a node is passed one frame after the follower comes close. Both the move and
 * the turn scale with game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/debug_log.h"
#include "props/MovePathScript.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

using engine::Vec3;

// A path whose nodes each test places, and a follower starting at the origin facing world +X.
class MovePathScriptTest : public PropSceneTest {
  protected:
    // Facing +X while most nodes lie along +Z gives the follower a 90 degree turn to make, which
    // the rotation tests measure.
    void SetUp() override {
        pathObject = &scene().createRoot("Path");
        path = &pathObject->addComponent<game::EditorPath>();
        traveller = &scene().createRoot("Boat");
        traveller->setLocalEulerAngles({0, 90, 0});
        follower = &traveller->addComponent<game::MovePathScript>();
        follower->PathFollow = path;
    }
    // Adds the nodes as children in the order given. The rebuild must come last, since node() and
    // the follower read the path's list rather than its children.
    void nodesAt(std::initializer_list<Vec3> places) {
        for (const Vec3& p : places) {
            engine::GameObject& node =
                pathObject->createChild("Node" + std::to_string(pathObject->childCount()));
            node.setLocalPosition(p);
        }
        path->rebuildList();
    }
    engine::GameObject& node(int i) { return *path->path_objs[i]; }

    engine::GameObject* pathObject = nullptr;
    game::EditorPath* path = nullptr;
    engine::GameObject* traveller = nullptr;
    game::MovePathScript* follower = nullptr;
};

// The other tests rely on these values: a reach of 1, a turn rate of 5, and speed 0 until a test
// sets one.
TEST_F(MovePathScriptTest, DefaultsFromTheLevelData) {
    EXPECT_EQ(follower->currentWayPointID, 0);
    EXPECT_FLOAT_EQ(follower->speed, 0);
    EXPECT_FLOAT_EQ(follower->reachDisance, 1);
    EXPECT_FLOAT_EQ(follower->rotationSpeed, 5);
}

TEST_F(MovePathScriptTest, DrivesTheLoopNodeByNodeAndWrapsToTheFirst) {
    nodesAt({{0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    follower->speed = 12;  // 0.2 m a frame
    go();
    std::vector<int> visited{0};
    // Reaching four nodes in turn is roughly 40 m, under 4 s at this speed; the 10 s cap only ends
    // a run that is stuck.
    for (int frame = 0; frame < 60 * 10 && visited.size() < 5; ++frame) {
        engine.runFrame();
        if (follower->currentWayPointID != visited.back()) visited.push_back(follower->currentWayPointID);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(MovePathScriptTest, MovesOnTheFrameAfterComingWithinReach) {
    nodesAt({{0, 0, 1.05}, {0, 0, 10}});
    follower->speed = 6;  // 0.1 m a frame
    go();
    engine.runFrame();  // measured 1.05 before the move: not yet
    EXPECT_EQ(follower->currentWayPointID, 0);
    // The move goes straight at the node, along z, although the follower has barely begun to turn
    // away from +X.
    EXPECT_NEAR(traveller->position().z, 0.1, 1e-9);
    engine.runFrame();  // measured 0.95 before the move
    EXPECT_EQ(follower->currentWayPointID, 1);
}

TEST_F(MovePathScriptTest, TurnsBySlerpTowardTheNodeAndStandsStillAtTimeScaleZero) {
    nodesAt({{0, 0, 50}});
    go();
    const engine::Quat start = traveller->rotation();
    engine.runFrame();
    // A 90 degree turn to make, 5 x 1/60 of it this frame.
    EXPECT_NEAR(engine::angleBetween(start, traveller->rotation()), 90.0 * 5 / 60, 1e-6);
    engine.setTimeScale(0);
    const engine::Quat frozen = traveller->rotation();
    // At normal time 30 frames at this speed would cover 3 m, so standing still is due to the time
    // scale.
    follower->speed = 6;
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_NEAR(engine::angleBetween(frozen, traveller->rotation()), 0, 1e-9);
    EXPECT_EQ(traveller->position(), Vec3(0, 0, 0));
}

TEST_F(MovePathScriptTest, AOneNodePathIsDrivenToAndHeldThere) {
    // With one node the next index wraps back to 0, so the follower keeps the same target and goes
    // on past the reach distance to the node itself. The 3 m take 30 frames at 0.1 m each, and the
    // exact comparison shows that it neither overshoots nor jitters.
    nodesAt({{0, 0, 3}});
    follower->speed = 6;
    go();
    runRealSeconds(1);
    EXPECT_EQ(traveller->position(), Vec3(0, 0, 3));
    for (int i = 0; i < 10; ++i) {
        engine.runFrame();
        EXPECT_EQ(follower->currentWayPointID, 0);
        EXPECT_EQ(traveller->position(), Vec3(0, 0, 3));
    }
}

// The first node is 0.5 away, inside the reach of 1, and is passed without moving; the second is 5
// away and can't be reached. Each frame removes a twelfth of the remaining angle (5/60), so after
// 180 frames far less than a degree of the 90 is left.
TEST_F(MovePathScriptTest, AtSpeedZeroItTurnsButPassesOnlyNodesAlreadyWithinReach) {
    nodesAt({{0, 0, 0.5}, {0, 0, 5}, {3, 0, 5}});
    go();
    runRealSeconds(3);
    EXPECT_EQ(traveller->position(), Vec3(0, 0, 0));
    EXPECT_EQ(follower->currentWayPointID, 1);
    EXPECT_LT(engine::angleBetween(traveller->forward(), {0, 0, 1}), 1.0);
}

// The first three nodes are all within reach from the start, yet the index goes up by one a frame
// and then stays at 3, whose node is 20 away.
TEST_F(MovePathScriptTest, NodesWithinReachArePassedOnePerFrame) {
    nodesAt({{0, 0, 0.1}, {0, 0, 0.2}, {0, 0, 0.3}, {0, 0, 20}});
    go();
    for (int want : {1, 2, 3, 3, 3}) {
        engine.runFrame();
        EXPECT_EQ(follower->currentWayPointID, want);
    }
}

TEST_F(MovePathScriptTest, ANodeMovedWhileRunningIsFollowed) {
    nodesAt({{0, 0, 10}, {0, 0, 20}});
    follower->speed = 6;
    go();
    runRealSeconds(0.5);
    node(0).setLocalPosition({-3, 0, 0});
    runRealSeconds(0.5);
    // On the straight line from where it was (0, 0, 3) to the node's new place.
    EXPECT_EQ(follower->currentWayPointID, 0);
    // Another 3 m along the line of about 4.24 m to (-3, 0, 0) ends near x -2.1, z 0.9. That is
    // still about 1.24 from the node, outside the reach, so the index remains 0. On this line z -
    // x is always 3.
    EXPECT_LT(traveller->position().x, -1);
    EXPECT_NEAR(traveller->position().z - traveller->position().x, 3, 1e-9);
}

// With no distance to the node there is no direction to face, so the rotation must be left alone
// rather than turned to some default.
TEST_F(MovePathScriptTest, StandingExactlyOnItsNodeItKeepsItsRotation) {
    nodesAt({{0, 0, 0}});
    const engine::Quat before = traveller->rotation();
    follower->speed = 1;
    go();
    runRealSeconds(0.5);
    EXPECT_NEAR(engine::angleBetween(before, traveller->rotation()), 0, 1e-9);
}

TEST_F(MovePathScriptTest, AnEmptyPathIsReportedOnceNotACrash) {
    go();
    runRealSeconds(0.5);
    std::size_t faults = 0;
    for (const auto& line : engine.log().lines())
        if (line.find("EditorPath.path_objs has no entry 0") != std::string::npos) ++faults;
    // Half a second is many frames, and the missing entry is met from the first on, so one line
    // means the fault is not repeated.
    EXPECT_EQ(faults, 1u);
}

}  // namespace
}  // namespace props_test
