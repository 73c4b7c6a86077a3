// The steering rule of the autopilot, on its own.

#include <gtest/gtest.h>

#include "platform/vehicle/pure_pursuit.h"

namespace engine {
namespace {

// Checks the steering rule as plain function calls, with no scene or physics: a truck's pose and
// limits and a target point go in, and pedal and steering inputs come out. Angles and steer are
// positive to the right. The caller keeps a small state between calls, which remembers whether the
// truck is backing up, so the order of calls on one state matters.
TEST(PurePursuit, HeadingErrorIsPositiveToTheRight) {
    const struct {
        Vec3 forward, to;
        double degrees;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 5}, 0},   {{0, 0, 1}, {5, 0, 5}, 45},          {{0, 0, 1}, {-5, 0, 0}, -90},
        {{1, 0, 0}, {0, 0, -3}, 90}, {{0, 0, 1}, {0.001, 0, -5}, 179.99},
    };
    // The last case sits just right of straight behind, where the sign would flip: atan(0.001 / 5)
    // is about 0.011 degrees, giving 179.989, within the 0.02 allowed.
    for (auto& c : cases) EXPECT_NEAR(headingError(c.forward, c.to), c.degrees, 0.02);
}

PursuitTruck truckAtOrigin(double speed = 0) {
    PursuitTruck t;
    t.forward = {0, 0, 1};
    t.speed = speed;
    t.wheelbase = 5;
    t.maxSteerAngle = 30;
    return t;
}

TEST(PurePursuit, StraightAheadItDrivesWithoutSteering) {
    PursuitState state;
    const VehicleInput in = pursue(truckAtOrigin(), {0, 0, 100}, state);
    EXPECT_EQ(in.steer, 0);
    EXPECT_GT(in.throttle, 0.5);
    EXPECT_FALSE(in.brake);
}

TEST(PurePursuit, ItSteersTowardThePointAndHarderWhenItIsCloser) {
    PursuitState state;
    // This point is 11.3 degrees off the nose and 102 m away; the next is 18.4 degrees off and
    // under 16 m away.
    const double far = pursue(truckAtOrigin(5), {20, 0, 100}, state).steer;
    const double near = pursue(truckAtOrigin(5), {5, 0, 15}, state).steer;
    EXPECT_GT(far, 0);
    EXPECT_GT(near, far);
    EXPECT_LT(pursue(truckAtOrigin(5), {-20, 0, 100}, state).steer, 0);
}

TEST(PurePursuit, ItSlowsForSharpTurnsAndNearThePoint) {
    PursuitState state;
    const VehicleInput sharp = pursue(truckAtOrigin(10), {60, 0, 10}, state);
    EXPECT_TRUE(sharp.brake || sharp.throttle <= 0) << "10 m/s is too fast for a right angle";
    const VehicleInput close = pursue(truckAtOrigin(8), {0, 0, 6}, state);
    EXPECT_TRUE(close.brake || close.throttle <= 0);
    // The same 8 m/s as the close point, so the slowing there came from the distance and not from
    // the speed alone.
    const VehicleInput open = pursue(truckAtOrigin(8), {0, 0, 200}, state);
    EXPECT_GT(open.throttle, 0);
}

TEST(PurePursuit, APointCloseBehindIsReachedByBackingUpWithTheWheelsTurnedAway) {
    PursuitState state;
    // In the bicycle model a 5 m wheelbase at 30 degrees turns on a radius of 5 / tan 30, about
    // 8.7 m. This point lies inside that circle, so a forward turn alone cannot reach it.
    const VehicleInput in = pursue(truckAtOrigin(0), {6, 0, -4}, state);
    EXPECT_TRUE(state.reversing);
    EXPECT_LT(in.throttle, 0);
    EXPECT_LT(in.steer, 0) << "backing up with left lock swings the nose right, toward the point";
    // Once the nose points near it, it drives forward again.
    PursuitTruck turned = truckAtOrigin(-1);
    turned.forward = Vec3{6, 0, -4}.normalized();
    // The same state goes in, still marked as reversing, so this call has to clear it.
    pursue(turned, {6, 0, -4}, state);
    EXPECT_FALSE(state.reversing);
}

}  // namespace
}  // namespace engine
