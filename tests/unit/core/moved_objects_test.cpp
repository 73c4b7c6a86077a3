// The scene's list of moved objects, which the physics world reads every step: each object once, in
// the order it first moved; an object destroyed after it moved is left out, and so is a leaf the
// physics world keeps nothing for; an object that outlives its scene leaves no trace in it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/key_value_store.h"
#include "support/code_scene_library.h"

namespace core_test {
namespace {

using engine::GameObject;
using engine::Vec3;

class MovedObjects : public ::testing::Test {
  protected:
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
    std::vector<GameObject*> moved;
};

// What the physics world keeps a body or a box for.
GameObject& physical(GameObject& object) {
    object.markForPhysics();
    return object;
}

TEST_F(MovedObjects, EachOnceInTheOrderTheyFirstMovedThenTheListStartsAgain) {
    engine::Scene scene(engine, "Test", 0);
    GameObject& a = physical(scene.createRoot("A"));
    GameObject& b = physical(scene.createRoot("B"));
    scene.takeMovedObjects(moved);
    b.setPosition({1, 0, 0});
    a.setPosition({2, 0, 0});
    b.setPosition({3, 0, 0});
    scene.takeMovedObjects(moved);
    EXPECT_EQ(moved, (std::vector<GameObject*>{&b, &a}));
    scene.takeMovedObjects(moved);
    EXPECT_TRUE(moved.empty());
    a.setPosition({4, 0, 0});
    scene.takeMovedObjects(moved);
    EXPECT_EQ(moved, std::vector<GameObject*>{&a});
}

// The physics world writes its own results back unannounced: the move counts, the list does not
// hear of it. The pose comes out as setRotation and setPosition would put it, under a parent too.
TEST_F(MovedObjects, ALeafThePhysicsWorldKeepsNothingForStaysOffButAParentGoesOn) {
    engine::Scene scene(engine, "Test", 0);
    GameObject& camera = scene.createRoot("Camera");
    GameObject& door = scene.createRoot("Door");
    physical(door.createChild("Panel"));
    scene.takeMovedObjects(moved);
    camera.setPosition({1, 0, 0});
    door.setPosition({1, 0, 0});
    scene.takeMovedObjects(moved);
    EXPECT_EQ(moved, std::vector<GameObject*>{&door});
    EXPECT_EQ(camera.position().x, 1) << "it moved all the same";
}

TEST_F(MovedObjects, APoseSetUnannouncedChangesTheVersionButNotTheList) {
    engine::Scene scene(engine, "Test", 0);
    GameObject& parent = scene.createRoot("Parent");
    parent.setPosition({5, 0, 0});
    parent.setRotation(engine::Quat::euler(0, 90, 0));
    GameObject& child = physical(parent.createChild("Child"));
    GameObject& twin = physical(parent.createChild("Twin"));
    scene.takeMovedObjects(moved);
    const engine::Quat turn = engine::Quat::euler(10, 30, 0);
    const auto version = child.transformVersion();
    child.setWorldPose({1, 2, 3}, turn, false);
    EXPECT_GT(child.transformVersion(), version);
    scene.takeMovedObjects(moved);
    EXPECT_TRUE(moved.empty());

    twin.setRotation(turn);
    twin.setPosition({1, 2, 3});
    const Vec3 local = child.localPosition(), expected = twin.localPosition();
    EXPECT_NEAR(local.x, expected.x, 1e-12);
    EXPECT_NEAR(local.y, expected.y, 1e-12);
    EXPECT_NEAR(local.z, expected.z, 1e-12);
    EXPECT_NEAR(child.position().x, 1, 1e-12);
    EXPECT_NEAR(child.position().z, 3, 1e-12);
    EXPECT_NEAR(child.localRotation().w, twin.localRotation().w, 1e-12);
    EXPECT_NEAR(child.localRotation().y, twin.localRotation().y, 1e-12);

    child.setWorldPose({0, 0, 0}, engine::Quat{2, 0, 0, 0});  // announced, and made of unit length
    scene.takeMovedObjects(moved);
    EXPECT_EQ(moved, (std::vector<GameObject*>{&twin, &child}));
    EXPECT_DOUBLE_EQ(child.rotation().w, 1.0);
}

TEST_F(MovedObjects, AnObjectDestroyedAfterItMovedIsLeftOut) {
    auto built = std::make_unique<engine::Scene>(engine, "Test", 0);
    GameObject& parent = built->createRoot("Parent");
    GameObject& child = physical(parent.createChild("Child"));
    GameObject& other = physical(built->createRoot("Other"));
    engine.startScene(std::move(built));
    engine::Scene& scene = *engine.activeScene();
    scene.takeMovedObjects(moved);
    child.setPosition({1, 0, 0});
    other.setPosition({1, 0, 0});
    engine.Destroy(parent);  // between frames: gone at once, the child with it
    scene.takeMovedObjects(moved);
    EXPECT_EQ(moved, std::vector<GameObject*>{&other});
}

TEST_F(MovedObjects, AnObjectHeldPastItsSceneIsDestroyedSafely) {
    std::shared_ptr<GameObject> held;
    {
        engine::Scene scene(engine, "Test", 0);
        held = physical(scene.createRoot("Held")).shared_from_this();
        held->setPosition({1, 2, 3});  // on the scene's list when the scene goes
    }
    EXPECT_EQ(held->position(), (Vec3{1, 2, 3}));
    held.reset();  // under the address sanitizer, a reach into the dead scene fails here
}

}  // namespace
}  // namespace core_test
