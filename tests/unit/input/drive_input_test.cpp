// The player's keys and gamepads drive the truck in play, and hand it back when let go.

#include "platform/physics/physics_body.h"
#include "platform/services/services.h"
#include "platform/vehicle/vehicle_controller.h"
#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

using engine::input::PadAxis;
using engine::input::PadButton;

class DriveInput : public UiScene {
  protected:
    void SetUp() override {
        UiScene::SetUp();
        start([](Scene& s) {
            auto& body = s.createRoot("Truck");
            body.addComponent<engine::Rigidbody>();
            auto& controller = body.addComponent<engine::VehicleController>();
            controller.wheelPositions =
                engine::Array<engine::Vec3>({{-1, 0.5, 2}, {1, 0.5, 2}, {-1, 0.5, -2}, {1, 0.5, -2}});
            button(s.createRoot("Play"), "play", {});
        });
        truck = engine.activeScene()->findPath("/Truck")->getComponent<engine::VehicleController>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    engine::VehicleController* truck = nullptr;
};

TEST_F(DriveInput, KeysWorkThePedalsWheelAndHandbrake) {
    struct Case {
        std::vector<std::string> keys;
        double throttle, steer;
        bool handbrake;
    };
    const Case cases[] = {
        {{"Up"}, 1, 0, false},         {{"W"}, 1, 0, false},
        {{"Up", "W"}, 1, 0, false},    {{"Down", "Left"}, -1, -1, false},
        {{"S", "D"}, -1, 1, false},    {{"Left", "Right"}, 0, 0, false},
        {{"Up", "Space"}, 1, 0, true},
    };
    for (const Case& c : cases) {
        for (const auto& k : c.keys) push(InputEvent::keyDown(k));
        frame();
        EXPECT_EQ(truck->input.throttle, c.throttle) << c.keys[0];
        EXPECT_EQ(truck->input.steer, c.steer) << c.keys[0];
        EXPECT_EQ(truck->input.handbrake, c.handbrake) << c.keys[0];
        for (const auto& k : c.keys) push(InputEvent::keyUp(k));
        frame();
        EXPECT_EQ(truck->input.throttle, 0) << c.keys[0];
        EXPECT_EQ(truck->input.steer, 0) << c.keys[0];
        EXPECT_FALSE(truck->input.handbrake) << c.keys[0];
    }
    // Hands off, the player's controls leave the truck to whoever else drives it.
    truck->input.throttle = 0.4;
    frames(3);
    EXPECT_EQ(truck->input.throttle, 0.4);
}

TEST_F(DriveInput, AGamepadPluggedInDrivesAndUnpluggedLetsGo) {
    push(InputEvent::padPlugged(7, true));
    push(InputEvent::padAxis(7, PadAxis::TriggerRight, 1));
    push(InputEvent::padAxis(7, PadAxis::LeftX, 1));
    frame();
    EXPECT_EQ(truck->input.throttle, 1);
    EXPECT_GT(truck->input.steer, 0);
    EXPECT_LT(truck->input.steer, 0.5);  // the steering follows the stick with a lag
    frames(60);
    EXPECT_EQ(truck->input.steer, 1);
    // A second pad adds to the first, within full travel; its X button is the handbrake.
    push(InputEvent::padAxis(8, PadAxis::TriggerLeft, 1));
    push(InputEvent::padButton(8, PadButton::X, true));
    frame();
    EXPECT_EQ(truck->input.throttle, 0);
    EXPECT_TRUE(truck->input.handbrake);
    push(InputEvent::padPlugged(8, false));
    frame();
    EXPECT_EQ(truck->input.throttle, 1);
    EXPECT_FALSE(truck->input.handbrake);
    // Pulled out mid-drive: the pedal lets go at once, the wheel eases back, then the truck is free.
    push(InputEvent::padPlugged(7, false));
    frame();
    EXPECT_EQ(truck->input.throttle, 0);
    EXPECT_GT(truck->input.steer, 0);
    frames(60);
    EXPECT_EQ(truck->input.steer, 0);
    truck->input.throttle = -0.3;
    frames(2);
    EXPECT_EQ(truck->input.throttle, -0.3);
}

// The steering sensitivity quickens or slows the wheels' turn while keys steer, and gives more or less
// lock for the same push of the stick.
TEST_F(DriveInput, TheSteeringSensitivityScalesTheKeysRateAndTheSticksLock) {
    struct Case {
        double sensitivity;
        const char* key;  // or null: the stick at 0.4 to the right
        double steer, rate;
    };
    // The stick's 0.4 reads (0.4 - 0.15) / 0.85 beyond its rest zone.
    const double stick = (0.4 - 0.15) / 0.85;
    const Case cases[] = {
        {1.0, "D", 1, 1},         {1.5, "D", 1, 1.5},           {0.5, "A", -1, 0.5},
        {1.0, nullptr, stick, 1}, {2.0, nullptr, 2 * stick, 1}, {0.5, nullptr, stick / 2, 1},
        {2.0, "Right", 1, 2},
    };
    push(InputEvent::padPlugged(1, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensitivity << " " << (c.key ? c.key : "stick"));
        engine.vehicleControls().setSteeringSensitivity(c.sensitivity);
        push(c.key ? InputEvent::keyDown(c.key) : InputEvent::padAxis(1, PadAxis::LeftX, 0.4));
        frames(60);  // the stick's lag settles
        EXPECT_NEAR(truck->input.steer, c.steer, 1e-9);
        EXPECT_DOUBLE_EQ(truck->input.steerRate, c.rate);
        push(c.key ? InputEvent::keyUp(c.key) : InputEvent::padAxis(1, PadAxis::LeftX, 0));
        frames(60);
        EXPECT_EQ(truck->input.steer, 0);
    }
}

// Rebound, a pad control drives as the old one did, and the one it was swapped to does the other's job.
TEST_F(DriveInput, ARebindingMovesAnActionToAnotherPadControl) {
    auto& pad = engine.services().pad.bindings;
    pad.bind(engine::DriveAction::Accelerate, "leftshoulder");  // reverse takes the right trigger
    push(InputEvent::padPlugged(2, true));
    push(InputEvent::padButton(2, PadButton::LeftShoulder, true));
    frame();
    EXPECT_EQ(truck->input.throttle, 1);
    push(InputEvent::padButton(2, PadButton::LeftShoulder, false));
    frame();
    EXPECT_EQ(truck->input.throttle, 0);
    ASSERT_GE(truck->gear(), 0);
    push(InputEvent::padAxis(2, PadAxis::TriggerRight, 1));
    frame();
    EXPECT_EQ(truck->input.throttle, 0);  // the trigger no longer drives
    EXPECT_LT(truck->gear(), 0);          // it put the truck into reverse, once as it went down
    push(InputEvent::padAxis(2, PadAxis::TriggerRight, 0.9));
    frame();
    EXPECT_LT(truck->gear(), 0);
    // The stick's other axis, bound to the handbrake, holds it while pushed far enough.
    pad.bind(engine::DriveAction::Handbrake, "lefty+");
    push(InputEvent::padAxis(2, PadAxis::LeftY, 0.8));
    frame();
    EXPECT_TRUE(truck->input.handbrake);
    push(InputEvent::padButton(2, PadButton::X, true));  // X is free now
    push(InputEvent::padAxis(2, PadAxis::LeftY, 0));
    frame();
    EXPECT_FALSE(truck->input.handbrake);
}

// While a truck is driven the arrows are its pedals; with none, they walk through the buttons.
TEST_F(DriveInput, ArrowsMoveTheFocusOnlyWhenNoTruckIsDriven) {
    key("Down");
    EXPECT_EQ(engine::input::inputOf(engine).focusedButton(), nullptr);
    key("Tab");  // Tab always does
    EXPECT_NE(engine::input::inputOf(engine).focusedButton(), nullptr);
    engine::input::inputOf(engine).focusedButton()->gameObject().SetActive(false);
    EXPECT_EQ(engine::input::inputOf(engine).focusedButton(), nullptr);
    engine.activeScene()->findPath("/Play")->SetActive(true);
    truck->gameObject().SetActive(false);
    frame();
    key("Down");
    ASSERT_NE(engine::input::inputOf(engine).focusedButton(), nullptr);
    EXPECT_EQ(engine::input::inputOf(engine).focusedButton()->gameObject().name(), "Play");
}

}  // namespace
}  // namespace input_test
