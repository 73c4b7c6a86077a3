// The truck's controller as a driver meets it: the gear it shows, reverse by the brake held at a
// standstill and by its own key, the handbrake, and steering that calms down with speed.

#include <cmath>
#include <vector>

#include "platform/core/physics_system.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class Gearbox : public World {
  protected:
    TruckParts truck;
    void SetUp() override {
        addRoad(scene(), 4000, 400);
        truck = addTruck(scene(), {0, 0, -1500});
        startAndSettle();
    }
    engine::VehicleController& c() { return *truck.controller; }
    void hold(const engine::VehicleInput& in, double s) {
        c().input = in;
        seconds(s);
    }
    // Throttle eased to bring the truck to `kmh` and keep it there.
    void cruise(double kmh, double steer, double s) {
        for (long long i = std::llround(s * 60); i > 0; --i) {
            const double error = kmh - c().speedKmh();
            c().input = {std::clamp(error * 0.3, -0.2, 1.0), steer, false, false};
            frames(1);
        }
    }
    double heading() const {
        const Vec3 f = truck.root->forward();
        return std::atan2(f.x, f.z) * 180.0 / 3.14159265358979323846;
    }
};

TEST_F(Gearbox, ShowsTheGearItDrivesInAndNeutralWithTheEngineOff) {
    EXPECT_EQ(c().gearName(), "D1");
    hold({1, 0, false, false}, 12);
    EXPECT_GE(c().gear(), 3) << "the box has shifted up on the way";
    EXPECT_EQ(c().gearName(), "D" + std::to_string(c().gear()));
    EXPECT_GT(c().engineRpm(), c().idleRpm);
    EXPECT_LE(c().engineRpm(), c().maxRpm);
    hold({}, 20);
    EXPECT_EQ(c().gear(), 1) << "back down through the gears to a stop";
    c().takesPlayerInput = false;
    EXPECT_FALSE(c().engineRunning());
    EXPECT_EQ(c().gearName(), "N");
}

TEST_F(Gearbox, TheBrakeHeldAtAStandstillSelectsReverseAndTheThrottleDriveAgain) {
    // A short press only stops: the truck does not roll back.
    hold({-1, 0, false, false}, 0.2);
    EXPECT_EQ(c().gearName(), "D1");
    const double z = truck.root->position().z;
    hold({}, 0.5);
    EXPECT_NEAR(truck.root->position().z, z, 0.05);
    // Held on, it backs up, no faster than the reverse speed.
    hold({-1, 0, false, false}, 6);
    EXPECT_EQ(c().gearName(), "R");
    EXPECT_LT(truck.root->position().z, z - 5);
    EXPECT_NEAR(c().speedKmh(), -c().reverseSpeedKmh, 1.5);
    // The throttle brakes the reversing truck first, then drives it forward.
    hold({1, 0, false, false}, 0.3);
    EXPECT_EQ(c().gearName(), "R");
    EXPECT_GT(c().speedKmh(), -c().reverseSpeedKmh + 3);
    hold({1, 0, false, false}, 4);
    EXPECT_EQ(c().gearName().front(), 'D');
    EXPECT_GT(c().speedKmh(), 5);
}

TEST_F(Gearbox, TheReverseKeyTogglesOnlyWhileSlow) {
    c().toggleReverse();
    frames(1);
    EXPECT_EQ(c().gearName(), "R");
    hold({-1, 0, false, false}, 2);
    EXPECT_LT(c().speedKmh(), -5) << "in reverse the brake pedal backs up at once";
    hold({1, 0, false, false}, 3);
    c().toggleReverse();
    frames(1);
    ASSERT_EQ(c().gearName().front(), 'D');
    hold({1, 0, false, false}, 5);
    ASSERT_GT(c().speedKmh(), 20);
    c().toggleReverse();
    frames(1);
    EXPECT_NE(c().gearName(), "R") << "not at speed";
}

TEST_F(Gearbox, TheHandbrakeHoldsATruckUnderThrottleAndStopsOneRolling) {
    const double z = truck.root->position().z;
    hold({1, 0, false, true}, 3);
    EXPECT_NEAR(truck.root->position().z, z, 0.3);
    hold({1, 0, false, false}, 6);
    ASSERT_GT(c().speedKmh(), 30);
    hold({0, 0, false, true}, 8);
    EXPECT_LT(std::abs(c().speedKmh()), 0.5);
}

// Full lock held for one second: the faster the truck, the less it turns, and at 60 km/h it is a
// lane change, not a U-turn.
TEST_F(Gearbox, SteeringTurnsTheTruckLessTheFasterItGoes) {
    std::vector<double> turned, wheels;
    for (const double kmh : {30.0, 45.0, 60.0}) {
        place(*truck.root, {0, 0.2, -1500});
        engine().physics()->teleported(*truck.root);
        cruise(kmh, 0, 20);
        ASSERT_NEAR(c().speedKmh(), kmh, 2);
        const double before = heading();
        cruise(kmh, 1, 1);
        turned.push_back(std::abs(std::remainder(heading() - before, 360.0)));
        wheels.push_back(c().steerAngle());
    }
    EXPECT_GT(turned[0], turned[1]);
    EXPECT_GT(turned[1], turned[2]);
    EXPECT_GT(turned[0], turned[2] * 1.4);
    EXPECT_GT(wheels[0], wheels[1] * 1.3) << "the lock narrows with speed";
    EXPECT_GT(wheels[1], wheels[2] * 1.3);
    EXPECT_LT(turned[2], 12) << "one second of full lock at 60 km/h";
    EXPECT_GT(turned[2], 1) << "but it still answers";
}

}  // namespace
}  // namespace physics_test
