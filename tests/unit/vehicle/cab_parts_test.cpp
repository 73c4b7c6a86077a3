// The parts of a truck's model that follow its driver: the steering wheel in the cab turning with
// the front wheels, and the head lamps burning while the engine runs.

#include "platform/components/mesh_renderer.h"
#include "platform/vehicle/cab_steering_wheel.h"
#include "platform/vehicle/head_lamp.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class CabPartsTest : public World {
  protected:
    TruckParts truck;
    GameObject* wheel = nullptr;
    engine::CabSteeringWheel* turner = nullptr;
    engine::MeshRenderer* lamp = nullptr;

    void SetUp() override {
        addRoad(scene(), 2000, 60);
        truck = addTruck(scene(), {0, 0, -900});
        GameObject& looks = truck.root->createChild("Looks");
        wheel = &looks.createChild("SteeringWheel");
        wheel->setLocalPosition({-0.55, 2.15, 3.35});
        turner = &wheel->addComponent<engine::CabSteeringWheel>();
        GameObject& head = looks.createChild("HeadlightLeft");
        lamp = &head.addComponent<engine::MeshRenderer>();
        head.addComponent<engine::HeadLamp>();
        startAndSettle();
    }
    // Where the top of the wheel's rim has gone, in the truck's axes: at rest it points up and back
    // along the tilted column's face.
    Vec3 rimTop() const {
        const Vec3 axis = turner->axis * (1.0 / turner->axis.length());
        const Vec3 top = engine::Vec3{0, 1, 0} - axis * dot(engine::Vec3{0, 1, 0}, axis);
        return wheel->localRotation() * top;
    }
};

TEST_F(CabPartsTest, TheSteeringWheelTurnsWithTheFrontWheelsByItsRatio) {
    const Vec3 straight = rimTop();
    EXPECT_NEAR(straight.x, 0, 1e-9);

    drive(0.2, 1, 1);
    const double right = truck.controller->steerAngle();
    ASSERT_GT(right, 5);
    EXPECT_GT(rimTop().x, 0.2) << "a right turn moves the rim's top to the right";
    // By the ratio: read as the shortest way round, as a turn comes out of a rotation.
    const double asked = std::fmod(right * turner->ratio, 360);
    const double turned = angleBetween(engine::Quat::identity(), wheel->localRotation());
    EXPECT_NEAR(turned, std::min(asked, 360 - asked), 0.5);
    // The column stays where it is: the wheel turns about it and about nothing else.
    const Vec3 axis = turner->axis * (1.0 / turner->axis.length());
    const Vec3 column = wheel->localRotation() * axis;
    EXPECT_NEAR(distance(column, axis), 0, 1e-9);

    drive(0.2, -1, 2);
    ASSERT_LT(truck.controller->steerAngle(), -5);
    EXPECT_LT(rimTop().x, -0.2) << "a left turn moves it to the left";

    drive(0.2, 0, 3);
    EXPECT_NEAR(truck.controller->steerAngle(), 0, 0.5);
    EXPECT_NEAR(rimTop().x, 0, 0.1);
}

TEST_F(CabPartsTest, TheHeadLampsBurnWhileTheEngineRuns) {
    const engine::HeadLamp& headLamp = *lamp->gameObject().getComponent<engine::HeadLamp>();
    frames(1);
    ASSERT_TRUE(truck.controller->engineRunning());
    EXPECT_EQ(lamp->emission, headLamp.litEmission);
    EXPECT_GT(headLamp.litEmission, 1) << "a lit lamp gets its halo";
    truck.controller->takesPlayerInput = false;  // the engine not started yet
    frames(1);
    EXPECT_EQ(lamp->emission, headLamp.unlitEmission);
    truck.controller->takesPlayerInput = true;
    frames(1);
    EXPECT_EQ(lamp->emission, headLamp.litEmission);
}

}  // namespace
}  // namespace physics_test
