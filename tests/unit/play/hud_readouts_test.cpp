// What the driving HUD writes: the speed, the distance, the countdown's warning and the points' pulse.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play/hud_readouts.h"

namespace game::hud {
namespace {

TEST(HudReadouts, SpeedAndDistanceReadAsAPlayerExpects) {
    struct Speed {
        double kmh;
        const char* shown;
    };
    // Covers rounding to the nearest whole number (41.6 gives 42), reversing shown without a sign
    // (-12.2 gives 12), not-a-number shown as 0, and a ceiling of 999.
    for (const Speed& c : {Speed{0, "0"}, Speed{0.4, "0"}, Speed{41.6, "42"}, Speed{-12.2, "12"},
                           Speed{std::numeric_limits<double>::quiet_NaN(), "0"}, Speed{5000, "999"}})
        EXPECT_EQ(speedReadout(c.kmh), c.shown) << c.kmh;

    struct Distance {
        double metres;
        const char* shown;
    };
    // Short distances go by single metres and longer ones by tens (123 gives 120). 996 rounds up
    // to 1000 but is still written in metres, 1450 is written in kilometres, and a negative
    // distance reads as 0.
    for (const Distance& c :
         {Distance{0, "0 m"}, Distance{7.6, "8 m"}, Distance{99.4, "99 m"}, Distance{123, "120 m"},
          Distance{996, "1000 m"}, Distance{1450, "1.4 km"}, Distance{-3, "0 m"}})
        EXPECT_EQ(distanceReadout(c.metres), c.shown) << c.metres;
}

TEST(HudReadouts, TheCountdownTurnsToTheWarningColourInItsLastThirtySeconds) {
    struct Label {
        const char* text;
        std::optional<int> seconds;
    };
    // Minutes may have more than two digits: 125:07 is 125 x 60 + 7 = 7507. Seconds need two
    // digits below 60, so 1:5 and 00:75 are no time at all.
    for (const Label& c :
         {Label{"05:00", 300}, Label{"00:31", 31}, Label{"00:30", 30}, Label{"00:00", 0},
          Label{"125:07", 7507}, Label{"", std::nullopt}, Label{"Go!", std::nullopt},
          Label{"1:5", std::nullopt}, Label{"00:75", std::nullopt}, Label{"a0:10", std::nullopt}})
        EXPECT_EQ(shownSeconds(c.text), c.seconds) << c.text;

    const auto white = [](const engine::Vec3& c) { return c.x == 1 && c.y == 1 && c.z == 1; };
    EXPECT_TRUE(white(countdownColour(31, 30, 0.2)));
    EXPECT_TRUE(white(countdownColour(std::nullopt, 30, 0.2)));
    // The limit itself belongs to the warning: 30 is coloured while 31 above is white, and the
    // colour stays on down to 0.
    for (int s : {30, 12, 0}) {
        const engine::Vec3 warn = countdownColour(s, 30, 0.2);
        EXPECT_EQ(warn.x, 1) << s;
        EXPECT_LT(warn.y, 0.7) << s;  // red, not white
        EXPECT_LT(warn.z, 0.6) << s;
    }
    // It beats: brightest as a second turns, dimmer just before the next.
    EXPECT_GT(countdownColour(10, 30, 4.0).y, countdownColour(10, 30, 4.9).y);
}

TEST(HudReadouts, PointsSwellOnlyWhenTheyChangeAndSettleWithinTheirTime) {
    PointsPulse pulse;
    // The first call only sets the figure that later calls are compared with.
    pulse.follow("0", 1.0 / 60);
    EXPECT_FALSE(pulse.running());  // the level's first figure is no change
    EXPECT_EQ(pulse.scale(), 1);
    pulse.follow("0", 1.0 / 60);
    EXPECT_FALSE(pulse.running());
    pulse.follow("10", 1.0 / 60);
    ASSERT_TRUE(pulse.running());
    EXPECT_GT(pulse.scale(), 1.2);
    EXPECT_LT(pulse.colour().z, 0.5);  // golden
    double largest = pulse.scale();
    int frames = 0;
    // The cap of 600 frames ends the loop if the pulse never stops, and the check on the frame
    // count then fails instead of the test hanging.
    while (pulse.running() && frames < 600) {
        pulse.follow("10", 1.0 / 60);
        largest = std::max(largest, pulse.scale());
        ++frames;
    }
    // One frame more than the rounded-up duration is allowed, since summed steps of 1/60 can fall
    // just short of it.
    EXPECT_LE(frames, static_cast<int>(std::ceil(PointsPulse::kSeconds * 60)) + 1);
    EXPECT_LT(largest, 1.6);
    EXPECT_EQ(pulse.scale(), 1);
    EXPECT_EQ(pulse.colour().z, 1);  // white again
}

}  // namespace
}  // namespace game::hud
