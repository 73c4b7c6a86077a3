// Dust behind a wheel as the ground under it and the truck's speed drive it: none on the road, none
// at rest, thicker the faster the truck rolls over the verge, given off where the tyre meets the ground.

#include "platform/vehicle/wheel_dust.h"
#include "platform/components/particle_emitter.h"
#include "platform/physics/physics_world.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class WheelDustTest : public World {
  protected:
    TruckParts truck;
    engine::ParticleEmitter* dust = nullptr;

    // A road 12 m wide down the middle, grass either side; the truck on the road, or beside it.
    void build(double truckX) {
        GameObject& road = place(scene().createRoot("Road"), {0, -0.5, 0});
        addBox(road, {12, 1, 2000}).surface = "road";
        for (double side : {-1.0, 1.0}) {
            GameObject& verge = place(scene().createRoot("Verge"), {side * 206, -0.5, 0});
            addBox(verge, {400, 1, 2000}).surface = "grass";
        }
        truck = addTruck(scene(), {truckX, 0.2, -900});
        GameObject& puffs = truck.root->createChild("Dust");
        puffs.addComponent<engine::WheelDust>().wheel = 4;  // the rear left wheel
        dust = &puffs.addComponent<engine::ParticleEmitter>();
        dust->rate = 4;
        dust->boostRate = 40;
        dust->lifetime = 30;  // none ages away while the test counts
        dust->maxParticles = 256;
        startAndSettle();
    }
    // Puffs given off over `s` seconds with `throttle` held.
    std::size_t puffsIn(double throttle, double s) {
        const std::size_t before = dust->particles().size();
        drive(throttle, 0, s);
        return dust->particles().size() - before;
    }
};

TEST_F(WheelDustTest, OffTheRoadTheWheelRaisesDustThickerWithSpeedAndNoneAtRest) {
    build(-20);
    EXPECT_EQ(dust->particles().size(), 0u) << "dust from a truck at rest";
    EXPECT_FALSE(dust->on);
    const std::size_t pullingAway = puffsIn(1, 1);
    EXPECT_GT(pullingAway, 0u);
    puffsIn(1, 3);
    const double kmh = truck.controller->speedKmh();
    ASSERT_GT(kmh, 20);
    EXPECT_GT(puffsIn(1, 1), pullingAway + 10) << "no thicker at " << kmh << " km/h";

    // The puffs rise from the ground beside the rear left tyre, behind the truck as it drives on.
    const engine::WheelState rear = engine::PhysicsWorld::of(engine())->wheels(*truck.body)[4];
    const auto& newest = dust->particles().back();
    EXPECT_NEAR(newest.position.x, rear.position.x, 0.6);
    EXPECT_LT(newest.position.y, 0.6);
    EXPECT_LT(dust->particles().front().position.z, rear.position.z - 10);

    // Stopped, it raises no more.
    truck.controller->input = {0, 0, true, false};
    seconds(4);
    ASSERT_LT(std::abs(truck.controller->speedKmh()), 1);
    const std::size_t before = dust->particles().size();
    seconds(1);
    EXPECT_EQ(dust->particles().size(), before);
}

TEST_F(WheelDustTest, OnTheRoadTheWheelRaisesNone) {
    build(0);
    EXPECT_EQ(puffsIn(1, 4), 0u);
    EXPECT_GT(truck.controller->speedKmh(), 20);
    EXPECT_FALSE(dust->on);
}

TEST(WheelDustFaults, EachFaultNamesItsField) {
    struct Case {
        void (*spoil)(engine::WheelDust&);
        const char* names;
    };
    const Case cases[] = {
        {[](engine::WheelDust& d) { d.wheel = -1; }, "WheelDust.wheel"},
        {[](engine::WheelDust& d) {
             d.surfaces = {"grass", "mud"};
         },
         "WheelDust.surfaces holds \"mud\""},
        {[](engine::WheelDust& d) { d.minSpeedKmh = -2; }, "WheelDust.minSpeedKmh"},
        {[](engine::WheelDust& d) { d.fullSpeedKmh = d.minSpeedKmh; }, "WheelDust.fullSpeedKmh"},
    };
    for (const Case& c : cases) {
        engine::WheelDust dust;
        EXPECT_EQ(dust.fault(), "");
        c.spoil(dust);
        EXPECT_NE(dust.fault().find(c.names), std::string::npos) << dust.fault();
    }
}

}  // namespace
}  // namespace physics_test
