// Steering by tilting the phone: the mapping from the phone's angle to the steer (dead zone,
// sensitivity, neutral angle, clamping, the way round the circle), the neutral taken when a scene
// starts, and the tilt added to the player's other controls only while the settings turn it on.

#include "platform/input/tilt_steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/button_shortcuts.h"
#include "platform/input/input_system.h"
#include "unit/frontend/shipped_menu.h"

namespace input_test {
namespace {

using engine::input::InputEvent;
using engine::input::tiltSteer;

TEST(TiltSteering, MapsTheAngleFromTheNeutralWithDeadZoneSensitivityAndClamping) {
    struct Case {
        double degrees, neutral, sensitivity, steer;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {
             Case{0, 0, 1, 0}, Case{2.9, 0, 1, 0},  // inside the dead zone
             Case{-2.9, 0, 1, 0},                   //
             Case{16.5, 0, 1, 0.5},                 // half way from the dead zone to full lock at 30
             Case{-16.5, 0, 1, -0.5},               // the other way
             Case{30, 0, 1, 1},                     // full lock
             Case{80, 0, 1, 1},                     // held there beyond it
             Case{-80, 0, 1, -1},                   //
             Case{26.5, 10, 1, 0.5},                // from the neutral angle, not from level
             Case{12, 10, 1, 0},                    // near the neutral: the dead zone is around it
             Case{9, 0, 2, 0.5},                    // twice as sensitive: full lock at 15
             Case{31.5, 0, 0.5, 0.5},               // half as sensitive: full lock at 60
             Case{6.5, 0, 100, 0.5},                // held to the most sensitive (3): full lock at 10
             Case{-175, 175, 1, 7.0 / 27.0},        // round the circle: 10 degrees, not 350
             Case{nan, 0, 1, 0},                    // a broken reading steers nothing
             Case{10, 0, nan, 7.0 / 27.0},          // a broken sensitivity is 1
         }) {
        EXPECT_NEAR(tiltSteer(c.degrees, c.neutral, c.sensitivity), c.steer, 1e-9)
            << c.degrees << " from " << c.neutral << " at " << c.sensitivity;
    }
}

// The phone held at 25 degrees when the level starts steers straight ahead there; tilted further it
// steers right, back past the neutral it steers left. The next scene takes the angle of that moment.
class TiltInALevel : public frontend_test::ShippedScenesTest {
  protected:
    void SetUp() override {
        ShippedScenesTest::SetUp();
        app::installShortcuts(engine);
    }
    double tiltTo(double degrees) {
        engine::input::inputOf(engine).push(InputEvent::tilted(degrees));
        frames(1);
        return engine::input::inputOf(engine).playerDrive().steer;
    }
};

TEST_F(TiltInALevel, SteersFromTheNeutralTakenAtTheStartOnlyWhenTurnedOn) {
    engine.vehicleControls().setTilt({true, 1.0, true});
    load(2);
    frames(2);
    EXPECT_DOUBLE_EQ(tiltTo(25), 0);
    EXPECT_EQ(engine::input::inputOf(engine).tilt().neutral(), 25);
    EXPECT_DOUBLE_EQ(tiltTo(27), 0) << "inside the dead zone";
    EXPECT_NEAR(tiltTo(41.5), 0.5, 1e-9);
    EXPECT_NEAR(tiltTo(8.5), -0.5, 1e-9);
    EXPECT_DOUBLE_EQ(tiltTo(-30), -1);
    // The next level (a restart) starts where the phone is now.
    load(2);
    frames(1);
    EXPECT_EQ(engine::input::inputOf(engine).tilt().neutral(), -30);
    EXPECT_DOUBLE_EQ(tiltTo(-30), 0);
    EXPECT_NEAR(tiltTo(-13.5), 0.5, 1e-9);

    // Off (the default): the same tilt steers nothing.
    engine.vehicleControls().setTilt({});
    EXPECT_DOUBLE_EQ(tiltTo(20), 0);
}

}  // namespace
}  // namespace input_test
