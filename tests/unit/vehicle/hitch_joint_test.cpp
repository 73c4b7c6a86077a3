// A trailer on its own wheels, coupled to the truck at the hitch: it follows while coupled and stays
// where it is left once uncoupled.

#include "platform/vehicle/hitch_joint.h"
#include "platform/services/debug_log.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// Couples a wheeled trailer to a truck in a physics world and checks that the hitch holds it while
// coupled and lets go when uncoupled or when the truck is hidden. Each test calls build() first,
// which places both vehicles, sets up the hitch and lets them settle. After that the tests drive
// the truck and measure the distance between the two coupling points, which stays near zero as
// long as the hitch holds.
class Hitch : public World {
  protected:
    void build(bool coupled, double swingLimit = 0) {
        addRoad(scene(), 2000, 200);
        truck = addTruck(scene(), {0, 0, 0});
        // Placed so that the coupling points meet from the start: -7.7 plus the trailer's pivot at
        // 3.5 gives -4.2, the z of the truck's pivot. Moving one of these means moving the others,
        // or the hitch starts with a gap.
        trailer = &place(scene().createRoot("Trailer"), {0, 0, -7.7});
        auto& body = trailer->addComponent<engine::Rigidbody>();
        body.mass = 6000;
        body.centerOfMass = {0, 1.2, -0.5};
        addBox(*trailer, {2.5, 2.0, 7.0}, {0, 2.2, 0});
        auto& wheels = trailer->addComponent<engine::VehicleController>();
        // The trailer uses the same controller as a truck for its wheels, but is neither driven
        // nor steered.
        wheels.drivable = false;
        wheels.wheelPositions = {{-1.1, 1.0, -2.5}, {1.1, 1.0, -2.5}, {-1.1, 1.0, -1.3}, {1.1, 1.0, -1.3}};
        wheels.steeredWheels = 0;
        hitch = &trailer->addComponent<engine::HitchJoint>();
        hitch->target = truck.root;
        hitch->pivot = {0, 1.2, 3.5};
        hitch->targetPivot = {0, 1.2, -4.2};
        hitch->coupled = coupled;
        hitch->swingLimit = swingLimit;
        startAndSettle();
    }
    // Both pivots are local to their own vehicle, so they are brought into world space before they
    // are compared.
    double gap() const {
        return engine::distance(trailer->transformPoint(hitch->pivot),
                                truck.root->transformPoint(hitch->targetPivot));
    }

    TruckParts truck;
    GameObject* trailer = nullptr;
    engine::HitchJoint* hitch = nullptr;
};

TEST_F(Hitch, ACoupledTrailerFollowsTheTruckStraightAndRoundABend) {
    build(true);
    EXPECT_TRUE(hitch->holding());
    const double start = trailer->position().z;
    drive(1, 0, 8);
    EXPECT_GT(trailer->position().z, start + 15);
    EXPECT_LT(gap(), 0.1);
    drive(0.6, 0.8, 6);
    EXPECT_LT(gap(), 0.1);
    EXPECT_GT(trailer->position().x, 2) << "round the bend to the right";
    EXPECT_LT(std::abs(trailer->localEulerAngles().z - 0), 5) << "upright";
}

TEST_F(Hitch, ALimitedHitchHoldsTheTrailerToo) {
    build(true, 60);
    EXPECT_TRUE(hitch->holding());
    drive(1, 0, 6);
    drive(0.6, 0.8, 4);
    EXPECT_LT(gap(), 0.1);
    EXPECT_GT(trailer->position().z, 10);
}

TEST_F(Hitch, AnUncoupledTrailerStaysWhereItStands) {
    build(false);
    EXPECT_FALSE(hitch->holding());
    const Vec3 start = trailer->position();
    drive(1, 0, 8);
    EXPECT_LT(engine::distance(trailer->position(), start), 0.3);
}

TEST_F(Hitch, UncouplingOnTheWayLeavesTheTrailerBehind) {
    build(true);
    drive(1, 0, 4);
    ASSERT_LT(gap(), 0.1);
    // Uncoupled while the truck is moving, so the gap of over 10 m must come from the truck
    // driving on alone.
    hitch->coupled = false;
    drive(1, 0, 6);
    EXPECT_FALSE(hitch->holding());
    EXPECT_GT(gap(), 10);

    // A hitch whose truck is gone holds nothing, without a fault.
    truck.root->SetActive(false);
    // Asks for coupling again while the truck is inactive. coupled is only the wish; holding()
    // tells whether the hitch really has the truck.
    hitch->coupled = true;
    seconds(1);
    EXPECT_FALSE(hitch->holding());
    EXPECT_TRUE(engine().log().lines().empty());
}

}  // namespace
}  // namespace physics_test
