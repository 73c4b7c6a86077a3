// Freeze and release: a kinematic body keeps its place exactly, whatever drives it, and goes on from
// rest when released.

#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// Gets a truck moving on a road, then switches its body's isKinematic on and off and checks place
// and speed. Each test starts above 20 km/h, so a freeze has real speed to discard; a truck
// already at rest would prove little.
class Freeze : public World {
  protected:
    void SetUp() override {
        addRoad(scene());
        truck = addTruck(scene(), {0, 0, 0});
        startAndSettle();
        drive(1, 0, 6);
        ASSERT_GT(truck.controller->speedKmh(), 20);
    }
    TruckParts truck;
};

TEST_F(Freeze, AFrozenTruckKeepsItsPlaceExactlyUnderFullThrottle) {
    truck.body->isKinematic = true;
    // Held as copies and compared exactly, without tolerance, so even the slightest drift under
    // throttle fails.
    const Vec3 where = truck.root->position();
    const engine::Quat facing = truck.root->rotation();

    for (int second = 0; second < 5; ++second) {
        drive(1, 0.5, 1);
        EXPECT_EQ(truck.root->position(), where) << "after " << second + 1 << " s";
        const engine::Quat now = truck.root->rotation();
        EXPECT_TRUE(now.w == facing.w && now.x == facing.x && now.y == facing.y && now.z == facing.z);
    }
    EXPECT_EQ(truck.controller->speed(), 0);
}

TEST_F(Freeze, AReleasedTruckGoesOnFromRest) {
    truck.body->isKinematic = true;
    drive(0, 0, 1);
    const double frozenAt = truck.root->position().z;

    truck.body->isKinematic = false;
    // One sixtieth of a second is too short for full throttle to build up 1 km/h from rest, so any
    // speed kept through the freeze would show here.
    drive(1, 0, 1.0 / 60);
    EXPECT_LT(truck.controller->speedKmh(), 1) << "the speed it had before the freeze is gone";
    drive(1, 0, 4);
    EXPECT_GT(truck.controller->speedKmh(), 5);
    EXPECT_GT(truck.root->position().z, frozenAt + 3);
}

TEST_F(Freeze, ReleasingWithoutThrottleLeavesTheTruckStanding) {
    truck.body->isKinematic = true;
    drive(0, 0, 2);
    // Taken while still frozen, as the baseline for both the roll and the height checks.
    const Vec3 frozen = truck.root->position();
    truck.body->isKinematic = false;
    drive(0, 0, 3);
    // It settles back onto its springs; it does not roll away.
    EXPECT_NEAR(truck.root->position().z, frozen.z, 0.1);
    EXPECT_NEAR(truck.root->position().y, frozen.y, 0.1);
}

}  // namespace
}  // namespace physics_test
