// The chase camera rides behind and above the active truck, looking down at its pitch, and widens its
// view with speed.

#include <cmath>

#include "platform/vehicle/chase_camera.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class ChaseCameraTest : public World {
  protected:
    void SetUp() override {
        engine::ChaseCamera::Instance.reset();
        addRoad(scene(), 3000, 600);
        truck = addTruck(scene(), {0, 0, -1000}, 90);
        camera = &scene().createRoot("Camera").addComponent<engine::ChaseCamera>();
        camera->distance = 10;
        camera->height = 4;
        camera->pitchAngle = 12;
        camera->minimumFOV = 50;
        camera->maximumFOV = 75;
        camera->turnFollowing = 0;
        startAndSettle();
    }
    TruckParts truck;
    engine::ChaseCamera* camera = nullptr;
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveTheTruckLookingDownAtItsPitch) {
    EXPECT_EQ(engine::ChaseCamera::Instance.get(), camera);
    const GameObject& eye = camera->gameObject();
    const Vec3 truckAt = truck.root->position();
    // The truck faces +X, so behind it is -X.
    EXPECT_NEAR(eye.position().x, truckAt.x - 10, 0.05);
    EXPECT_NEAR(eye.position().y, truckAt.y + 4, 0.05);
    EXPECT_NEAR(eye.position().z, truckAt.z, 0.05);
    const Vec3 look = eye.forward();
    EXPECT_NEAR(std::asin(-look.y) * 180 / 3.14159265358979323846, 12, 0.1);
    EXPECT_GT(look.x, 0.9);
    EXPECT_NEAR(camera->fieldOfView, 50, 0.5);
}

TEST_F(ChaseCameraTest, WidensItsViewWithSpeedUpToTheMaximumAtTopSpeed) {
    truck.controller->topSpeedKmh = 60;
    drive(1, 0, 3);
    const double partWay = camera->fieldOfView;
    EXPECT_GT(partWay, 50.5);
    EXPECT_LT(partWay, 74);
    drive(1, 0, 40);
    EXPECT_NEAR(camera->fieldOfView, 75, 0.6);
    EXPECT_NEAR(camera->gameObject().position().x, truck.root->position().x - 10, 0.1) << "still behind it";
}

TEST_F(ChaseCameraTest, SwingsRoundBehindATurningTruckGradually) {
    camera->turnFollowing = 2;
    drive(0.6, 1, 3);
    const Vec3 behind = truck.root->position() - truck.root->forward() * 10;
    const Vec3 eye = camera->gameObject().position();
    const double lag = engine::distance(Vec3{eye.x, 0, eye.z}, Vec3{behind.x, 0, behind.z});
    EXPECT_GT(lag, 0.2) << "it trails the turn";
    drive(0, 0, 4);
    EXPECT_NEAR(camera->gameObject().position().x, truck.root->position().x - truck.root->forward().x * 10,
                0.3)
        << "and catches up";
}

}  // namespace
}  // namespace physics_test
