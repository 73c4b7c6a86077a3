#include "platform/input/stick_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace input_test {
namespace {

using engine::input::applyStickDeadzone;
using engine::input::applyTriggerDeadzone;
using engine::input::Smoother;
using engine::input::StickPosition;

TEST(StickDeadzone, RestsInsideTheZoneAndReachesFullTravelOutside) {
    struct Case {
        StickPosition raw;
        StickPosition want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{0.1, 0}, {0, 0}},        // a worn stick at rest
        {{0.1, 0.1}, {0, 0}},      // radial: both axes together, 0.141 from the centre
        {{0.15, 0}, {0, 0}},       // the edge of the zone
        {{-0.575, 0}, {-0.5, 0}},  // halfway through the rest of the travel
        {{1, 0}, {1, 0}},          // full deflection stays full
        {{-1, 0}, {-1, 0}},
        {{0, 1}, {0, 1}},
        {{3, 0}, {1, 0}},  // out of range: clamped
        {{nan, 0.5}, {0, (0.5 - 0.15) / 0.85}},
    };
    for (const Case& c : cases) {
        const StickPosition got = applyStickDeadzone(c.raw);
        EXPECT_NEAR(got.x, c.want.x, 1e-12) << c.raw.x << ", " << c.raw.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-12) << c.raw.x << ", " << c.raw.y;
    }
    // Diagonal at full tilt keeps its direction.
    const StickPosition diagonal = applyStickDeadzone({0.7, 0.7});
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-12);
}

TEST(StickDeadzone, TriggersRestNearZero) {
    EXPECT_EQ(applyTriggerDeadzone(0.0), 0.0);
    EXPECT_EQ(applyTriggerDeadzone(0.04), 0.0);
    EXPECT_NEAR(applyTriggerDeadzone(0.525), 0.5, 1e-12);
    EXPECT_EQ(applyTriggerDeadzone(1.0), 1.0);
    EXPECT_EQ(applyTriggerDeadzone(-1.0), 0.0);
    EXPECT_EQ(applyTriggerDeadzone(std::numeric_limits<double>::infinity()), 0.0);
}

TEST(SteerSmoothing, FollowsWithALagAndSettlesExactly) {
    Smoother steer;
    const double frame = 1.0 / 60;
    // One frame after the stick goes over, the wheels have not jumped all the way.
    const double first = steer.follow(1, frame);
    EXPECT_GT(first, 0.1);
    EXPECT_LT(first, 0.3);
    double v = first;
    for (int i = 0; i < 15; ++i) v = steer.follow(1, frame);
    EXPECT_GT(v, 0.95);  // a quarter of a second on: nearly there
    for (int i = 0; i < 45; ++i) v = steer.follow(1, frame);
    EXPECT_EQ(v, 1.0);  // a second on: all the way, exactly
    // Let go: back to exactly zero, so the truck is handed back.
    for (int i = 0; i < 60; ++i) v = steer.follow(0, frame);
    EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace input_test
