// The engine and gearbox arithmetic on its own: the pull falls gear by gear, the box shifts up and
// down without hunting, and figures a level gets wrong give a truck that still drives, never a NaN.

#include "platform/vehicle/drivetrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Drivetrain;

// Checks the drivetrain's arithmetic without a scene or physics: pull and engine braking by gear
// and speed, the choice of gear, and the steering lock and governor. The tests start from one
// sound set of figures, sweep the speed or spoil single values, and look at the results. The
// drivetrain keeps no current gear, so the caller passes it in and carries the answer of
// nextGear() on to the next call.
const std::vector<double> kCurve{0.7, 0.9, 1.0, 1.0, 0.95, 0.8};
const std::vector<double> kGears{3.2, 2.5, 1.9, 1.45, 1.15, 1.0};

// Sets only the force, curve and ratios; the other figures, such as idleRpm and maxRpm, keep their
// defaults.
Drivetrain shipped() {
    Drivetrain d;
    d.engineForce = 29000;
    d.torqueCurve = kCurve;
    d.gearRatios = kGears;
    return d;
}

TEST(Drivetrain, ThePullFallsGearByGearAndFollowsTheCurve) {
    const Drivetrain d = shipped();
    EXPECT_DOUBLE_EQ(d.torqueShare(d.idleRpm), 0.7);
    EXPECT_DOUBLE_EQ(d.torqueShare(d.maxRpm), 0.8);
    // Six points spread evenly from idle to the maximum lie a fifth of the range apart. A tenth is
    // halfway between the first two, so 0.7 and 0.9 give 0.8.
    EXPECT_NEAR(d.torqueShare(d.idleRpm + (d.maxRpm - d.idleRpm) * 0.1), 0.8, 1e-9)
        << "half way to the second point";
    for (int gear = 1; gear < d.gears(); ++gear) EXPECT_GT(d.pull(gear, 3.0), d.pull(gear + 1, 3.0)) << gear;
    EXPECT_EQ(d.pull(1, 30.0), 0) << "past the governed speed in first gear";
    EXPECT_GT(d.braking(1, 5.0), d.braking(4, 5.0)) << "the engine holds back harder in a low gear";
}

TEST(Drivetrain, TheBoxShiftsUpAndDownWithoutHunting) {
    const Drivetrain d = shipped();
    int gear = 1;
    for (double v = 0; v < 30; v += 0.05) {
        const int next = d.nextGear(gear, v);
        EXPECT_LE(next, gear + 1);
        EXPECT_GE(next, gear) << "never down while speeding up, at " << v;
        // The chosen gear goes into the next step. Speed only rises in this loop and only falls in
        // the other, so a single shift the wrong way is hunting.
        gear = next;
    }
    EXPECT_EQ(gear, d.gears());
    for (double v = 30; v > 0; v -= 0.05) {
        const int next = d.nextGear(gear, v);
        EXPECT_LE(next, gear) << "never up while slowing, at " << v;
        gear = next;
    }
    EXPECT_EQ(gear, 1);
}

TEST(Drivetrain, FiguresALevelGetsWrongStillDrive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> badCurve{nan, -1, 5};
    const std::vector<double> badGears{0, nan, -2};
    struct Case {
        const char* what;
        Drivetrain d;
    };
    // The order matters: the last check of this test takes the case without curve or gears by its
    // index, 0.
    std::vector<Case> cases;
    Drivetrain d = shipped();
    d.torqueCurve = {};
    d.gearRatios = {};
    cases.push_back({"no curve, no gears", d});
    d = shipped();
    d.torqueCurve = badCurve;
    d.gearRatios = badGears;
    cases.push_back({"a curve and gears of nonsense", d});
    d = shipped();
    d.maxRpm = 0;
    d.idleRpm = -5;
    d.finalDrive = nan;
    d.wheelRadius = 0;
    cases.push_back({"engine figures of nothing", d});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gears 0 and 7 lie outside the six of the full box, so gear numbers out of range are
        // covered too.
        for (int gear = 0; gear <= 7; ++gear)
            for (const double v : {0.0, 2.0, 20.0, -3.0}) {
                EXPECT_TRUE(std::isfinite(c.d.pull(gear, v)));
                EXPECT_GE(c.d.pull(gear, v), 0);
                EXPECT_TRUE(std::isfinite(c.d.braking(gear, v)));
                EXPECT_TRUE(std::isfinite(c.d.rpm(gear, v)));
                const int next = c.d.nextGear(gear, v);
                EXPECT_GE(next, 1);
                EXPECT_LE(next, c.d.gears());
            }
    }
    EXPECT_GT(cases[0].d.pull(1, 0), 0) << "without a curve or gears it pulls flat";
}

TEST(Drivetrain, TheLockNarrowsWithSpeedToHoldTheCornerGrip) {
    EXPECT_DOUBLE_EQ(engine::steeringLock(34, 5, 3.5, 0), 34);
    // Grip alone would allow atan(3.5 * 5 / 4), about 77 degrees, at 2 m/s, so the full 34 remains
    // the limit.
    EXPECT_DOUBLE_EQ(engine::steeringLock(34, 5, 3.5, 2), 34) << "all of it at a walking pace";
    const double at60 = engine::steeringLock(34, 5, 3.5, 60 / 3.6);
    // 60 km/h is 16.67 m/s, and atan(3.5 * 5 / 277.8) gives about 3.6 degrees.
    EXPECT_NEAR(at60, 3.6, 0.1);
    // Held, that lock pulls the truck sideways at the corner grip.
    const double v = 60 / 3.6;
    EXPECT_NEAR(v * v * std::tan(at60 * 3.14159265358979323846 / 180) / 5, 3.5, 0.01);
    EXPECT_DOUBLE_EQ(engine::steeringLock(34, 5, 0, 30), 34) << "no corner grip: no narrowing";
    EXPECT_DOUBLE_EQ(engine::steeringLock(std::numeric_limits<double>::quiet_NaN(), 5, 3.5, 10), 0);
    EXPECT_EQ(engine::governorShare(0, 90), 1);
    // 25 m/s is exactly 90 km/h, so nothing is left at the limit itself.
    EXPECT_EQ(engine::governorShare(25, 90), 0);
    EXPECT_EQ(engine::governorShare(10, 0), 0);
}

}  // namespace
