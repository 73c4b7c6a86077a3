// The chase camera rides behind and above the active truck, looking down at its pitch, and widens its
// view with speed.

#include <cmath>

#include "platform/vehicle/chase_camera.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// Each test starts with a truck at rest on a road, facing +X, and a camera with round settings, so
// the expected numbers follow directly: 10 behind, 4 up, 12 degrees down, a view of 50 to 75.
class ChaseCameraTest : public World {
  protected:
    void SetUp() override {
        // Instance is static and would otherwise carry over from the test before.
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
    // The forward vector has length 1, so the arcsine of its downward part is the pitch: at 12
    // degrees y is about -0.208. The pitch says nothing of the compass direction, which the next
    // check covers.
    EXPECT_NEAR(std::asin(-look.y) * 180 / 3.14159265358979323846, 12, 0.1);
    EXPECT_GT(look.x, 0.9);
    EXPECT_NEAR(camera->fieldOfView, 50, 0.5);
}

TEST_F(ChaseCameraTest, WidensItsViewWithSpeedUpToTheMaximumAtTopSpeed) {
    truck.controller->topSpeedKmh = 60;
    drive(1, 0, 3);
    const double partWay = camera->fieldOfView;
    // Both bounds keep clear of the limits 50 and 75, so a view that jumped straight to the
    // maximum would fail.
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
    // Heights are set to 0 so that the camera's 4 above the truck do not count as lag.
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

// How far a point lies outside an object's solid box (negative inside it).
double clearance(const Vec3& point, const GameObject& object) {
    const auto& box = object.requireComponent<engine::BoxCollider>();
    const Vec3 local = object.rotation().inverse() * (point - object.transformPoint(box.center));
    const Vec3 out{std::max(0.0, std::abs(local.x) - box.size.x / 2),
                   std::max(0.0, std::abs(local.y) - box.size.y / 2),
                   std::max(0.0, std::abs(local.z) - box.size.z / 2)};
    const double outside = std::sqrt(dot(out, out));
    if (outside > 0) return outside;
    return -std::min({box.size.x / 2 - std::abs(local.x), box.size.y / 2 - std::abs(local.y),
                      box.size.z / 2 - std::abs(local.z)});
}

// Room the camera must keep from a wall so that its near plane does not cut into it, metres.
constexpr double kRoom = 0.5;

// Walls and buildings where the camera wants to be, or close beside its way there: it stays clear of
// each, with room, and never inside the truck's own body; when they go it goes back out.
TEST_F(ChaseCameraTest, KeepsClearOfWallsAndBuildingsAroundTheTruck) {
    struct Case {
        const char* what;
        Vec3 at;  // from the truck, which faces +X: behind it is -X
        Vec3 size;
        double yaw;
    };
    const Case cases[] = {
        {"a building square behind", {-7, 5, 0}, {2, 10, 30}, 0},
        {"a wall across the corner behind", {-8, 5, 3}, {1, 10, 20}, 45},
        {"a pillar just beside the line of sight", {-9, 3, 0.75}, {0.6, 6, 0.6}, 0},
        {"a low roof over the road behind", {-8, 4.2, 0}, {12, 1, 10}, 0},
    };
    const Vec3 truckAt = truck.root->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& wall = place(scene().createRoot(c.what), truckAt + c.at, c.yaw);
        addBox(wall, c.size);
        frames(2);
        const Vec3 eye = camera->gameObject().position();
        EXPECT_GT(clearance(eye, wall), kRoom)
            << eye.x - truckAt.x << " " << eye.y << " " << eye.z - truckAt.z;
        EXPECT_GT(clearance(eye, *truck.root), 0) << "not inside the truck";
        wall.SetActive(false);
        seconds(2);
        EXPECT_NEAR(truckAt.x - camera->gameObject().position().x, 10, 0.05) << "back out once it is gone";
    }
}

// Reversing and turning beside a long wall, the camera swinging after the truck: at no frame is it in
// the wall or close enough to see into it.
TEST_F(ChaseCameraTest, ReversingAndTurningBesideAWallNeverPutsTheCameraInIt) {
    camera->turnFollowing = 4;
    const Vec3 truckAt = truck.root->position();
    // Along the truck's right-hand side (-Z while it faces +X), 1.5 m clear of it.
    GameObject& wall = place(scene().createRoot("Wall"), truckAt + Vec3{-10, 3, -3.25});
    addBox(wall, {60, 6, 1});
    const struct { double throttle, steer, seconds; } moves[] = {{-1, 0.7, 4}, {1, -1, 2}, {-1, -0.8, 3}};
    double closest = 1e9;
    for (const auto& m : moves) {
        truck.controller->input.throttle = m.throttle;
        truck.controller->input.steer = m.steer;
        for (int f = 0; f < m.seconds * 60; ++f) {
            frames(1);
            closest = std::min(closest, clearance(camera->gameObject().position(), wall));
        }
    }
    EXPECT_GT(closest, kRoom);
    EXPECT_LT(closest, 3) << "the moves brought the camera near the wall";
}

}  // namespace
}  // namespace physics_test
