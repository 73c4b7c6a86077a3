// The vehicle controller: which way the inputs move a truck, its limits, and who may drive.

#include <cmath>

#include "platform/services/debug_log.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// These tests drive simulated trucks over a road and check how the controller turns throttle,
// steer and brake into movement. A test builds the road and trucks, sets the controller's tuning
// fields, and then lets the physics settle. It then holds inputs through drive, in the order
// throttle, steer, seconds, or writes the input field itself and lets time pass. Position,
// heading, signed speed and steer angle are read back afterwards. Two tests leave the driving
// aside in part or whole: one asks which truck counts as active, and one reads a data fault from
// the log.
class Vehicle : public World {};

// Passing x before z to atan2 makes the angle a yaw: facing +Z gives 0, +X gives 90 and -X gives
// -90. The result stays within -180 to 180, so a right turn beyond half a circle would read as
// negative.
double heading(const GameObject& o) {
    const Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * 180.0 / 3.14159265358979323846;
}

// The yaw is in degrees and the direction is the unit vector that yaw should face. The two must
// agree, as the distances are measured along the direction.
struct Facing {
    double yaw;
    Vec3 direction;
};

class VehicleFacing : public World, public ::testing::WithParamInterface<Facing> {};

TEST_P(VehicleFacing, ThrottleDrivesTheTruckWhereItFaces) {
    addRoad(scene(), 600, 600);
    TruckParts truck = addTruck(scene(), {0, 0, 0}, GetParam().yaw);
    startAndSettle();
    drive(1, 0, 6);
    const Vec3 moved = truck.root->position();
    // The truck starts at the origin, so its position is also its displacement, and the dot
    // product is the distance covered along the expected direction.
    EXPECT_GT(dot(moved, GetParam().direction), 15);
    // The cross product with up gives the sideways axis. For yaw 90 it is (0, 0, -1), so any drift
    // along z counts, to either side.
    EXPECT_LT(std::abs(dot(moved, cross(Vec3::up(), GetParam().direction))), 0.5) << "straight, no drift";
}

INSTANTIATE_TEST_SUITE_P(Yaws, VehicleFacing,
                         ::testing::Values(Facing{0, {0, 0, 1}}, Facing{90, {1, 0, 0}},
                                           Facing{180, {0, 0, -1}}, Facing{-90, {-1, 0, 0}}),
                         [](const auto& paramInfo) {
                             // A test name may not hold a minus sign, so -90 becomes YawMinus90.
                             const int yaw = static_cast<int>(paramInfo.param.yaw);
                             return std::string(yaw < 0 ? "YawMinus" : "Yaw") +
                                    std::to_string(yaw < 0 ? -yaw : yaw);
                         });

TEST_F(Vehicle, PositiveSteerTurnsRightAndNegativeLeft) {
    addRoad(scene(), 600, 600);
    TruckParts right = addTruck(scene(), {-20, 0, 0}, 0, false, "Right");
    TruckParts left = addTruck(scene(), {20, 0, 0}, 0, false, "Left");
    left.root->SetActive(false);
    startAndSettle();
    drive(0.6, 1, 4);
    EXPECT_GT(heading(*right.root), 20);
    // The truck started at x = -20 and faced +Z, so its right is +X and it must have moved more
    // than a metre that way.
    EXPECT_GT(right.root->position().x, -20 + 1);

    right.root->SetActive(false);
    left.root->SetActive(true);
    // The left truck was inactive while the scene settled, so it gets a second of its own before
    // it is driven.
    seconds(1);
    drive(0.6, -1, 4);
    EXPECT_LT(heading(*left.root), -20);
}

TEST_F(Vehicle, HoldsItsTopSpeedForwardAndItsReverseSpeedBackward) {
    addRoad(scene(), 3000);
    // At 50 km/h, 30 seconds cover at most about 417 m, so the run from z = -1000 ends well before
    // the origin.
    TruckParts truck = addTruck(scene(), {0, 0, -1000});
    truck.controller->topSpeedKmh = 50;
    truck.controller->reverseSpeedKmh = 12;
    startAndSettle();
    drive(1, 0, 30);
    EXPECT_NEAR(truck.controller->speedKmh(), 50, 1.5);

    drive(-1, 0, 2);
    EXPECT_GT(truck.controller->speedKmh(), 0) << "the reverse pedal brakes a truck still rolling forward";
    EXPECT_LT(truck.controller->speedKmh(), 40);
    drive(-1, 0, 25);
    // Speed is signed while reverseSpeedKmh is given as a positive limit, so a limit of 12 reads
    // as -12.
    EXPECT_NEAR(truck.controller->speedKmh(), -12, 1);
}

TEST_F(Vehicle, TheBrakeStopsATruckFromSpeed) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    drive(1, 0, 10);
    // Without this the test would also pass for a truck that never got moving.
    ASSERT_GT(truck.controller->speedKmh(), 30);
    truck.controller->input = {0, 0, true, false};
    seconds(8);
    EXPECT_LT(std::abs(truck.controller->speedKmh()), 0.5);
}

TEST_F(Vehicle, SteeringFollowsItsRateAndNarrowsAtSpeed) {
    addRoad(scene(), 3000);
    TruckParts truck = addTruck(scene(), {0, 0, -1000});
    truck.controller->maxSteerAngle = 30;
    truck.controller->steeringRate = 30;
    startAndSettle();
    truck.controller->input.steer = 1;
    seconds(0.5);
    EXPECT_NEAR(truck.controller->steerAngle(), 15, 0.6) << "half a second at 30 degrees a second";
    // Another second at this rate would reach 45 degrees, so the reading of 30 shows the clamp at
    // maxSteerAngle.
    seconds(1);
    EXPECT_NEAR(truck.controller->steerAngle(), 30, 0.1);
    // The player's steering sensitivity doubles the rate while keys steer.
    truck.controller->input.steer = -1;
    truck.controller->input.steerRate = 2;
    seconds(0.5);
    EXPECT_NEAR(truck.controller->steerAngle(), 0, 0.6) << "half a second at 60 degrees a second";
    truck.controller->input.steerRate = 1;

    truck.controller->input.steer = 0;
    drive(1, 0, 30);
    // Throttle stays on to hold the speed. Two seconds at 30 degrees a second would be enough for
    // full lock, so an angle under 15 comes from the speed and not from the rate.
    truck.controller->input = {1, 1, false, false};
    seconds(2);
    EXPECT_LT(truck.controller->steerAngle(), 30 * 0.5) << "far less lock at top speed";
}

struct Hidden {
    const char* name;
    bool hideControls;
    bool hideRig;
};

class VehicleHidden : public World, public ::testing::WithParamInterface<Hidden> {};

TEST_P(VehicleHidden, WhileTheGameHidesControlsOrRigTheInputIsIgnored) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& controls = scene().createRoot("Controls");
    GameObject& rig = scene().createRoot("Rig");
    truck.controller->controlObject = &controls;
    truck.controller->rigObject = &rig;
    startAndSettle();
    controls.SetActive(!GetParam().hideControls);
    rig.SetActive(!GetParam().hideRig);
    EXPECT_FALSE(truck.controller->acceptsInput());

    const double z = truck.root->position().z;
    drive(1, 1, 3);
    EXPECT_NEAR(truck.root->position().z, z, 0.05);

    // The same truck must move once both objects are shown, which proves that hiding them was what
    // held it still.
    controls.SetActive(true);
    rig.SetActive(true);
    drive(1, 0, 3);
    EXPECT_GT(truck.root->position().z, z + 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleHidden,
                         ::testing::Values(Hidden{"Controls", true, false}, Hidden{"Rig", false, true},
                                           Hidden{"Both", true, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Vehicle, TheActiveTruckIsTheFirstActiveOneInHierarchyOrder) {
    addRoad(scene(), 600, 600);
    TruckParts first = addTruck(scene(), {-10, 0, 0}, 0, false, "First");
    TruckParts second = addTruck(scene(), {10, 0, 0}, 0, false, "Second");
    first.root->SetActive(false);
    startAndSettle();
    EXPECT_EQ(engine::activeTruck(scene()), second.controller);
    const double firstZ = first.root->position().z;
    drive(1, 0, 3);
    EXPECT_GT(second.root->position().z, 2);
    // Exact equality is meant here: an inactive truck must not move at all.
    EXPECT_EQ(first.root->position().z, firstZ);

    // Shown later than the second, but it comes first in the hierarchy.
    first.root->SetActive(true);
    EXPECT_EQ(engine::activeTruck(scene()), first.controller);

    first.controller->drivable = false;
    EXPECT_EQ(engine::activeTruck(scene()), second.controller) << "a trailer's wheels are never the truck";
}

TEST_F(Vehicle, ATruckWithoutWheelPositionsIsADataFaultNamingIt) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    truck.controller->wheelPositions = {};
    start();
    frames(3);
    int faults = 0;
    // A line counts only if it names both the object's path and the field. Three frames have run,
    // so a total of one also shows that the fault is not repeated each frame.
    for (auto& line : engine().log().lines())
        faults +=
            line.find("/Truck") != std::string::npos && line.find("wheelPositions") != std::string::npos;
    EXPECT_EQ(faults, 1);
}

}  // namespace
}  // namespace physics_test
