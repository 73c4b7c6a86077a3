// The scripted driver behind the scenario's `drive` and `autodrive`.

#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// Runs the driver's two commands against a real scene: one holds fixed inputs for a time, the
// other steers the truck to a target and brakes it to a stop. Both advance the engine themselves
// before they return, so a test builds its scene, starts it, issues a command and then reads where
// the truck ended up. The returned value is an optional error text. Running out of time or losing
// the target counts as a normal end, not as an error.
class Driver : public World {};

// Measures in the horizontal plane, so a difference in height between truck and target does not
// count against the arrival distance.
double ground(const GameObject& a, const GameObject& b) {
    return std::hypot(a.position().x - b.position().x, a.position().z - b.position().z);
}

TEST_F(Driver, WithoutAnActiveTruckBothCommandsSaySo) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& goal = place(scene().createRoot("Goal"), {0, 0, 50});
    truck.root->SetActive(false);
    start();
    // Taken before both commands, to show that a refusal comes before any frame is run.
    const auto frameBefore = engine().time().frameCount;
    auto error = driver().drive(engine(), 1, 0, 2);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no active truck"), std::string::npos);
    error = driver().autodrive(engine(), goal, 5);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no active truck"), std::string::npos);
    EXPECT_EQ(engine().time().frameCount, frameBefore) << "nothing ran";
}

TEST_F(Driver, DriveHoldsTheInputsForItsFramesAndThenLetsGo) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    const auto frameBefore = engine().time().frameCount;
    drive(0.7, -0.2, 1.5);
    // 1.5 s at 60 frames a second is 90 frames.
    EXPECT_EQ(engine().time().frameCount - frameBefore, 90);
    EXPECT_EQ(truck.controller->input.throttle, 0);
    EXPECT_EQ(truck.controller->input.steer, 0);
    // Letting go is not braking: the truck is still rolling when the command ends.
    EXPECT_GT(truck.controller->speedKmh(), 2);
}

TEST_F(Driver, AutodriveReachesTheTargetAndStopsThere) {
    addRoad(scene(), 2000, 2000);
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& goal = place(scene().createRoot("Goal"), {-60, 0, 120});
    startAndSettle();
    ASSERT_FALSE(driver().autodrive(engine(), goal, 60));
    EXPECT_LT(ground(*truck.root, goal), 3.5);
    EXPECT_LT(std::abs(truck.controller->speed()), 0.1);
}

TEST_F(Driver, AutodriveChainsThroughCheckpointsIncludingOneBehindTheTruck) {
    addRoad(scene(), 2000, 2000);
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    // The third point lies 80 m back from the second, behind a truck that arrives there heading up
    // the road. The fourth then asks for a sharp turn to the side.
    const Vec3 points[] = {{0, 0, 80}, {40, 0, 140}, {40, 0, 60}, {8, 0, 55}};
    std::vector<GameObject*> checkpoints;
    for (int i = 0; i < 4; ++i)
        checkpoints.push_back(&place(scene().createRoot("Checkpoint" + std::to_string(i)), points[i]));
    startAndSettle();
    for (GameObject* checkpoint : checkpoints) {
        // Each leg starts from wherever the last one stopped, with the heading it had there, so
        // the order of the points is part of the test.
        ASSERT_FALSE(driver().autodrive(engine(), *checkpoint, 90));
        EXPECT_LT(ground(*truck.root, *checkpoint), 3.5) << checkpoint->name();
    }
}

TEST_F(Driver, AutodriveEndsWhenTheTargetIsDeactivatedOrDestroyed) {
    addRoad(scene(), 2000, 2000);
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& first = addZone(scene(), "Gate", {0, 2, 40}, {12, 4, 2});
    GameObject& far = place(scene().createRoot("Far"), {0, 0, 600});
    // A zone on the way hides the far target, as a checkpoint hides itself once collected.
    struct Hider final : engine::Component {
        GameObject* target = nullptr;
        void OnTriggerEnter(GameObject&) override { target->SetActive(false); }
    };
    // The gate is at z = 40 and the target at 600, so the limit of 80 below leaves about 40 m to
    // notice the loss and stop.
    first.addComponent<Hider>().target = &far;
    startAndSettle();
    ASSERT_FALSE(driver().autodrive(engine(), far, 120));
    EXPECT_LT(truck.root->position().z, 80) << "it stopped soon after the target went away";
    EXPECT_LT(std::abs(truck.controller->speed()), 0.1);

    GameObject& next = place(scene().createRoot("Next"), {0, 0, 400});
    struct Remover final : engine::Component {
        GameObject* target = nullptr;
        void OnTriggerEnter(GameObject&) override { engine().Destroy(*target); }
    };
    // Set 30 m ahead of where the first run really stopped; the limit of 70 m then leaves the same
    // 40 m for stopping.
    addZone(scene(), "Gate2", {0, 2, truck.root->position().z + 30}, {12, 4, 2})
        .addComponent<Remover>()
        .target = &next;
    // Autodrive is given a plain reference, and the target is destroyed during the call; this
    // shared pointer keeps the object's memory valid until the call returns.
    auto keep = next.shared_from_this();  // as the scenario runner holds the target it named
    const double from = truck.root->position().z;
    ASSERT_FALSE(driver().autodrive(engine(), next, 120));
    EXPECT_LT(truck.root->position().z, from + 70);
}

TEST_F(Driver, AutodriveGivesUpAfterItsTime) {
    addRoad(scene(), 4000, 200);
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    // 1500 m in 5 s would take 300 m/s, so the time is sure to run out first.
    GameObject& goal = place(scene().createRoot("Goal"), {0, 0, 1500});
    startAndSettle();
    const auto frameBefore = engine().time().frameCount;
    ASSERT_FALSE(driver().autodrive(engine(), goal, 5));
    const auto frames = engine().time().frameCount - frameBefore;
    // 5 s of driving make 300 frames; up to 10 s more are allowed for braking.
    EXPECT_GE(frames, 300);
    EXPECT_LT(frames, 300 + 600) << "braking to a stop is bounded";
    EXPECT_LT(std::abs(truck.controller->speed()), 0.1);
}

}  // namespace
}  // namespace physics_test
