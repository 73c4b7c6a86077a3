// A truck's exhaust as its engine and pedal drive it: switched with the engine where it follows it,
// thicker with the throttle open, thin with it closed.

#include "platform/vehicle/exhaust_throttle.h"
#include "platform/components/particle_emitter.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class ExhaustThrottleTest : public World {
  protected:
    TruckParts truck;
    engine::ParticleEmitter* smoke = nullptr;
    void SetUp() override {
        addRoad(scene(), 400, 40);
        truck = addTruck(scene(), {0, 0, 0});
        engine::GameObject& stack = truck.root->createChild("Exhaust");
        stack.addComponent<engine::ExhaustThrottle>().followEngine = true;
        smoke = &stack.addComponent<engine::ParticleEmitter>();
        smoke->rate = 10;
        smoke->boostRate = 50;
        smoke->lifetime = 10;
        smoke->maxParticles = 256;
        startAndSettle();
    }
    // Puffs given off over half a second with `throttle` held.
    std::size_t puffsIn(double throttle) {
        const std::size_t before = smoke->particles().size();
        truck.controller->input = {throttle, 0, false, false};
        seconds(0.5);
        return smoke->particles().size() - before;
    }
};

TEST_F(ExhaustThrottleTest, ThickensWithThePedalAndStopsWithTheEngine) {
    const std::size_t idle = puffsIn(0);
    EXPECT_NEAR(static_cast<double>(idle), 5, 1.5);
    EXPECT_NEAR(static_cast<double>(puffsIn(1)), 30, 2);
    EXPECT_NEAR(static_cast<double>(puffsIn(-1)), 30, 2) << "reversing works the engine as hard";
    truck.controller->takesPlayerInput = false;
    EXPECT_EQ(puffsIn(1), 0u) << "smoke with the engine off";
    EXPECT_FALSE(smoke->on);
}

}  // namespace
}  // namespace physics_test
