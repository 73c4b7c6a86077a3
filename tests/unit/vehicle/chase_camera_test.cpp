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

// The camera key's views: near and far scale the chase view's way back, the cab looks out from the
// truck's front; none of them touches the five settings the scene (or mode 2's tuner) writes.
TEST_F(ChaseCameraTest, TheCameraKeyCyclesNearFarAndTheCabAndKeepsTheFiveSettings) {
    using View = engine::ChaseCamera::View;
    struct Case {
        View view;
        double behind, above;
    };
    const Case cases[] = {
        {View::Near, 6.5, 2.6}, {View::Far, 15, 6}, {View::Cab, -4.15, 2.04}, {View::Chase, 10, 4}};
    for (const Case& c : cases) {
        camera->nextView();
        frames(1);
        EXPECT_EQ(camera->view(), c.view);
        const Vec3 eye = camera->gameObject().position(), at = truck.root->position();
        EXPECT_NEAR(at.x - eye.x, c.behind, 0.15) << static_cast<int>(c.view);
        EXPECT_NEAR(eye.y - at.y, c.above, 0.15) << static_cast<int>(c.view);
        EXPECT_GT(camera->gameObject().forward().x, 0.9) << "looking down the road";
        EXPECT_EQ(camera->distance, 10);
        EXPECT_EQ(camera->height, 4);
        EXPECT_EQ(camera->pitchAngle, 12);
        EXPECT_EQ(camera->minimumFOV, 50);
        EXPECT_EQ(camera->maximumFOV, 75);
    }
}

// A wall between the truck and the place the camera wants: the camera stops short of it, never inside
// or beyond it, and goes back out once the wall is gone. A zone there changes nothing.
TEST_F(ChaseCameraTest, AWallBehindTheTruckPullsTheCameraInFrontOfIt) {
    const double truckX = truck.root->position().x;
    GameObject& zone = place(scene().createRoot("Zone"), {truckX - 6, 0, -1000});
    addBox(zone, {1, 20, 20}, {}, true);
    frames(2);
    EXPECT_NEAR(truckX - camera->gameObject().position().x, 10, 0.05) << "a zone is looked through";

    GameObject& wall = place(scene().createRoot("Wall"), {truckX - 6, 0, -1000});
    addBox(wall, {1, 20, 20});
    frames(2);
    const double eyeX = camera->gameObject().position().x;
    EXPECT_GT(eyeX, truckX - 5.5) << "on the truck's side of the wall's face";
    EXPECT_LT(eyeX, truckX - 3) << "pulled in only as far as the wall";

    wall.SetActive(false);
    seconds(2);
    EXPECT_NEAR(truckX - camera->gameObject().position().x, 10, 0.05);
}

}  // namespace
}  // namespace physics_test
