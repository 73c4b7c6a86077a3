// The truck's tail lights as the player behind it sees them: dim while it drives or stands, bright
// while the driver brakes (the brake held, or the pedal against the way it rolls), and not lit by
// reversing from a standstill.

#include "platform/components/mesh_renderer.h"
#include "platform/core/vehicle_driver.h"
#include "platform/vehicle/brake_light.h"
#include "platform/vehicle/vehicle_controller.h"
#include "render_harness.h"

namespace render_test {
namespace {

class TruckLightsTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        load(kShippedScenes, 2);
        frames(2);
        truck_ = object("/Trucks/Truck1").getComponent<engine::VehicleController>();
        ASSERT_NE(truck_, nullptr);
    }

    // The left tail light's pixel, drawn after one more frame with `input` on the truck.
    Rgb tailLight(const engine::VehicleInput& input) {
        truck_->input = input;
        frames(1);
        const Picture p = picture();
        const engine::GameObject& lamp = object("/Trucks/Truck1/Looks/TaillightLeft");
        const auto [x, y] = onScreen(*engine_, p, lamp.position() - lamp.forward() * 0.03);
        return p.at(x, y);
    }

    engine::VehicleController* truck_ = nullptr;
};

TEST_F(TruckLightsTest, TheTailLightsLightWhileTheDriverBrakes) {
    const Rgb standing = tailLight({});
    EXPECT_GT(standing.r, 150) << "the tail light is not in the picture";
    engine::VehicleInput brake;
    brake.brake = true;
    const Rgb braking = tailLight(brake);
    EXPECT_GT(braking.r, 240);
    EXPECT_GT(braking.g, standing.g + 40) << "braking " << braking.g << ", standing " << standing.g;
    EXPECT_EQ(
        object("/Trucks/Truck1/Looks/TaillightLeft").requireComponent<engine::MeshRenderer>().emission,
        object("/Trucks/Truck1/Looks/TaillightLeft").requireComponent<engine::BrakeLight>().litEmission);

    // Released, the light goes back to its own dim glow.
    EXPECT_NEAR(tailLight({}).g, standing.g, 6);
}

TEST_F(TruckLightsTest, ThePedalAgainstTheRollBrakesButReversingFromAStandstillDoesNot) {
    engine::VehicleDriver* driver = engine::defaultVehicleDriver();
    ASSERT_NE(driver, nullptr);
    const Rgb standing = tailLight({});
    engine::VehicleInput back;
    back.throttle = -1;
    // From a standstill the pedal backwards reverses: no brake light.
    EXPECT_NEAR(tailLight(back).g, standing.g, 6);

    // Rolling forward, the same pedal brakes.
    auto error = driver->drive(*engine_, 1.0, 0.0, 2.0);
    ASSERT_FALSE(error) << *error;
    ASSERT_GT(truck_->speed(), 2.0);
    const Rgb rolling = tailLight(back);
    EXPECT_GT(rolling.g, standing.g + 40) << "rolling " << rolling.g << ", standing " << standing.g;
}

}  // namespace
}  // namespace render_test
