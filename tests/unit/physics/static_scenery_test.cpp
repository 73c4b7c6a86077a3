// Fixed scenery in bulk: boxes without a body are gathered into static groups of a few hundred, and a
// box leaves its group when it is destroyed, switched off, moved or put elsewhere. The truck must not
// notice any of it: it drives across the groups' seams, meets each wall by its own name, and passes
// where a box has gone.

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/static_group_size.h"

namespace physics_test {
namespace {

using engine::physics::kStaticGroupSize;

// Posts beside the road, far off to one side: they only fill groups.
void addPosts(engine::Scene& scene, int count, double z) {
    for (int i = 0; i < count; ++i) place(scene.createRoot("Post" + std::to_string(i)), {40, 1, z + i * 0.5});
}

void boxPosts(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) addBox(*scene.findPath("/Post" + std::to_string(i)), {0.2, 2, 0.2});
}

// A road of many short boxes, its top at y = 0, from z = -20 on.
void addSectionedRoad(engine::Scene& scene, int sections, double length) {
    GameObject& road = scene.createRoot("Road");
    for (int i = 0; i < sections; ++i) {
        GameObject& section =
            place(road.createChild("S" + std::to_string(i)), {0, -0.5, -20 + (i + 0.5) * length});
        addBox(section, {20, 1, length});
    }
}

TEST(StaticScenery, ATruckDrivesAcrossManyGroupsAsOnOneLongRoad) {
    constexpr double kSection = 0.125;
    auto run = [](bool sectioned) {
        Sandbox world;
        if (sectioned)
            addSectionedRoad(world.scene(), 5 * kStaticGroupSize, kSection);  // 160 m in five groups
        else
            addRoad(world.scene(), 600, 20);
        TruckParts truck = addTruck(world.scene(), {0, 0, 0});
        world.startAndSettle();
        world.drive(1, 0, 14);
        return truck.root->position();
    };
    const Vec3 onOne = run(false);
    const Vec3 onMany = run(true);
    ASSERT_GT(onOne.z, -20 + 3.5 * kStaticGroupSize * kSection) << "the truck crosses three seams";
    EXPECT_NEAR(onMany.z, onOne.z, 0.01 * onOne.z);
    EXPECT_NEAR(onMany.y, onOne.y, 0.05);
    EXPECT_NEAR(onMany.x, onOne.x, 0.05);
}

class StaticGroups : public World {};

TEST_F(StaticGroups, AWallBeyondAFullGroupStopsTheTruckAndIsHeardOnce) {
    addRoad(scene(), 400, 20);
    addPosts(scene(), kStaticGroupSize + 10, -100);
    boxPosts(scene(), kStaticGroupSize + 10);
    addBox(place(scene().createRoot("Wall"), {0, 1, 25}), {10, 2, 1});
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    drive(1, 0, 8);
    EXPECT_EQ(truck.recorder->count("collide Wall"), 1);
    EXPECT_LT(truck.root->position().z + 4, 25);
}

// The road, wall A, posts, wall B: all in one group, B last. A is destroyed, so B takes its place in
// the group's shape; the truck passes where A stood and is stopped by B, by B's name.
TEST_F(StaticGroups, ABoxDestroyedOutOfAGroupLeavesTheOthersAnsweringForThemselves) {
    addRoad(scene(), 400, 20);
    GameObject& wallA = place(scene().createRoot("WallA"), {0, 1, 20});
    addBox(wallA, {10, 2, 1});
    addPosts(scene(), 50, -100);
    boxPosts(scene(), 50);
    addBox(place(scene().createRoot("WallB"), {0, 1, 45}), {10, 2, 1});
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    engine().Destroy(wallA);
    frames(1);
    drive(1, 0, 10);
    EXPECT_EQ(truck.recorder->count("collide WallA"), 0);
    EXPECT_EQ(truck.recorder->count("collide WallB"), 1);
    EXPECT_GT(truck.root->position().z, 25);
    EXPECT_LT(truck.root->position().z + 4, 45);
    for (const auto& e : truck.recorder->events)
        EXPECT_EQ(e.rfind("collide Post", 0), std::string::npos) << e;
}

TEST_F(StaticGroups, ASwitchedOffBoxLetsTheTruckThroughAndSwitchedOnAgainItBlocks) {
    addRoad(scene(), 400, 20);
    auto& open = addBox(place(scene().createRoot("Open"), {0, 1, 20}), {10, 2, 1});
    auto& closing = addBox(place(scene().createRoot("Closing"), {0, 1, 45}), {10, 2, 1});
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    open.enabled = false;
    closing.enabled = false;
    frames(2);
    closing.enabled = true;
    drive(1, 0, 10);
    EXPECT_EQ(truck.recorder->count("collide Open"), 0);
    EXPECT_EQ(truck.recorder->count("collide Closing"), 1);
    EXPECT_GT(truck.root->position().z, 25);
    EXPECT_LT(truck.root->position().z + 4, 45);
}

// A fixed box that is put somewhere else between frames stays fixed, where it now stands.
TEST_F(StaticGroups, ABoxPutElsewhereBlocksWhereItNowStands) {
    addRoad(scene(), 400, 20);
    GameObject& wall = place(scene().createRoot("Wall"), {30, 1, 20});
    addBox(wall, {10, 2, 1});
    addPosts(scene(), 20, -100);
    boxPosts(scene(), 20);
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    wall.setPosition({0, 1, 30});
    engine().physics()->teleported(wall);
    drive(1, 0, 10);
    EXPECT_EQ(truck.recorder->count("collide Wall"), 1);
    EXPECT_LT(truck.root->position().z + 4, 30);
}

}  // namespace
}  // namespace physics_test
