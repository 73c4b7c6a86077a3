// A terrain's relief in the physics world: a body dropped on a hill comes to rest on the surface that
// is drawn, a ray from above meets it there, a truck driven off the road climbs the hill it sees, and
// on the flat part nothing differs from the ground box alone. A terrain whose settings are faulty is
// said once in the log and leaves the ground flat.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain.h"
#include "platform/services/debug_log.h"

namespace physics_test {
namespace {

// The scene's ground as the levels have it: a wide box whose top is 5 cm under the road's, carrying
// the terrain; and a road at the origin.
engine::Terrain& addGround(engine::Scene& scene, double relief, double margin = 12, double ramp = 60) {
    GameObject& ground = scene.createRoot("Ground");
    addBox(ground, {1200, 1, 1200}, {0, -0.55, 0});
    auto& terrain = ground.addComponent<engine::Terrain>();
    terrain.extent = 1000;
    terrain.seed = 3;
    terrain.reliefHeight = relief;
    terrain.cellSize = 8;
    terrain.flatHeight = -0.05;
    terrain.flatMargin = margin;
    terrain.rampWidth = ramp;
    GameObject& road = place(scene.createRoot("Road"), {0, 0, 0});
    addBox(road, {12, 0.5, 100}, {0, -0.25, 0});
    return terrain;
}

// A place on the hills where the ground is high and gentle enough for a box to stay put.
Vec3 gentleHilltop(const engine::terrain::HeightField& field) {
    Vec3 best;
    double highest = -1e9;
    for (double x = -300; x <= 300; x += 10)
        for (double z = -300; z <= 300; z += 10) {
            const double h = field.heightAt(x, z);
            const double slope = std::hypot(field.heightAt(x + 3, z) - field.heightAt(x - 3, z),
                                            field.heightAt(x, z + 3) - field.heightAt(x, z - 3)) /
                                 6;
            if (slope < 0.12 && h > highest) highest = h, best = {x, h, z};
        }
    return best;
}

TEST_F(World, ABodyDroppedOnAHillComesToRestOnTheDrawnSurface) {
    engine::Terrain& terrain = addGround(scene(), 30);
    GameObject& crate = place(scene().createRoot("Crate"), {0, 0, 0});
    crate.addComponent<engine::Rigidbody>().mass = 400;
    addBox(crate, {2, 2, 2});
    start();
    const auto field = terrain.field();
    ASSERT_TRUE(field);
    const Vec3 top = gentleHilltop(*field);
    ASSERT_GT(top.y, 8) << "a hill to drop it on";
    crate.setPosition({top.x, top.y + 4, top.z});
    seconds(4);
    const Vec3 rest = crate.position();
    EXPECT_NEAR(rest.x, top.x, 0.5);
    EXPECT_NEAR(rest.z, top.z, 0.5);
    EXPECT_NEAR(rest.y - 1, field->heightAt(rest.x, rest.z), 0.2) << "its bottom on the ground it shows";

    // A ray straight down meets the same surface, as the chase camera's rays do.
    auto* world = engine::PhysicsWorld::of(engine());
    const Vec3 probe{top.x + 20, 200, top.z - 15};
    const auto hit = world->sceneryHit(probe, {probe.x, -50, probe.z});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(200 - *hit * 250, field->heightAt(probe.x, probe.z), 0.02);
}

TEST(TerrainCollider, OnTheFlatPartTrucksDriveExactlyAsOnTheGroundBoxAlone) {
    auto run = [](bool withRelief) {
        Sandbox world;
        if (withRelief) {
            addGround(world.scene(), 30);
        } else {
            GameObject& ground = world.scene().createRoot("Ground");
            addBox(ground, {1200, 1, 1200}, {0, -0.55, 0});
            addBox(place(world.scene().createRoot("Road"), {0, 0, 0}), {12, 0.5, 100}, {0, -0.25, 0});
        }
        TruckParts truck = addTruck(world.scene(), {-3, 0, -30});
        world.startAndSettle();
        world.drive(0.6, 0.3, 6);  // off the road's side onto the flat verge
        return truck.root->position();
    };
    const Vec3 plain = run(false), relief = run(true);
    EXPECT_GT(std::abs(plain.x + 3), 2) << "the truck left the road";
    EXPECT_EQ(plain, relief);
}

TEST_F(World, ATruckDrivenOffTheRoadClimbsTheHillItSees) {
    engine::Terrain& terrain = addGround(scene(), 12, 8, 70);
    TruckParts truck = addTruck(scene(), {0, 0, 30});
    startAndSettle();
    const auto field = terrain.field();
    ASSERT_TRUE(field);
    double climbed = 0;
    for (int second = 0; second < 14; ++second) {
        drive(1, 0, 1);
        const Vec3 at = truck.root->position();
        const double ground = field->heightAt(at.x, at.z);
        climbed = std::max(climbed, at.y);
        // Standing on its wheels on the surface it drives over: never sunk into it, never flying.
        ASSERT_GT(at.y, ground - 0.3) << "second " << second << " at z " << at.z;
        ASSERT_LT(at.y, ground + 1.0) << "second " << second << " at z " << at.z;
    }
    EXPECT_GT(truck.root->position().z, 120);
    EXPECT_GT(climbed, 2) << "up the slope beyond the road's end";

    // On the relief the wheels stand on the ground object, on the surface drawn under them (the dust
    // behind them follows it).
    int onRelief = 0;
    for (const engine::WheelState& wheel : engine::PhysicsWorld::of(engine())->wheels(*truck.body)) {
        if (!wheel.onGround || field->flatAt(wheel.position.x, wheel.position.z)) continue;
        ++onRelief;
        EXPECT_EQ(wheel.ground, &terrain.gameObject());
        EXPECT_EQ(wheel.surface,
                  engine::terrain::surfaceName(field->surfaceAt(wheel.position.x, wheel.position.z)));
    }
    EXPECT_GT(onRelief, 0);
}

TEST_F(World, AFaultyTerrainIsSaidOnceAndTheGroundStaysFlat) {
    engine::Terrain& terrain = addGround(scene(), 30);
    terrain.seed = engine::terrain::kNoSeed;
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    seconds(1);
    EXPECT_EQ(terrain.field(), nullptr);
    EXPECT_EQ(engine().log().count("data fault in Terrain on /Ground: Terrain.seed is missing: write a whole "
                                   "number, 0 or more; the ground stays flat"),
              1);
    EXPECT_NEAR(truck.root->position().y, 0, 0.1);
}

}  // namespace
}  // namespace physics_test
