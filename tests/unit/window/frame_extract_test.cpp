// The extract step, which copies what drawing needs out of a scene: only what is shown, in world
// poses, with the camera the rules pick and the scene's light; and the blend between two steps.

#include <gtest/gtest.h>

#include "platform/components/camera.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/scene_lighting.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_body.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/view/extract_frame.h"
#include "platform/view/frame_renderer.h"
#include "platform/view/interpolate_frame.h"
#include "support/code_scene_library.h"

namespace {

using engine::Vec3;

// These tests check what is copied from a live scene into a frame for drawing, and how two such
// frames are blended. Most build a scene in code, load it through an engine, extract a frame and
// compare its items, camera or lighting with the scene. Objects are shown or hidden between
// extracts to see the next frame follow. The blending test needs no engine, as it fills its two
// frames by hand.
class FrameExtractTest : public ::testing::Test {
  protected:
    // Starts a scene built by `build`.
    void start(testing_support::CodeSceneLibrary::Builder build) {
        // The scene is registered before the engine is built and loaded as index 0, the only one
        // in the library.
        scenes_.add("scene", std::move(build));
        engine_ = std::make_unique<engine::Engine>(store_, scenes_);
        ASSERT_FALSE(engine_->loadSceneNow(0));
    }
    // Each call fills a new frame, so nothing from an earlier extract can carry over into a
    // comparison.
    engine::FrameExtract extract() {
        engine::FrameExtract f;
        engine::extractFrame(engine_->activeScene(), f);
        return f;
    }
    // The result is dereferenced unchecked, so the path must exist. Inactive objects are found
    // too, which lets the tests show them again.
    engine::GameObject& find(const std::string& path) { return *engine_->activeScene()->findPath(path); }

    engine::MemoryStore store_;
    testing_support::CodeSceneLibrary scenes_;
    // Members are destroyed in reverse order, so the engine, declared last, goes before the store
    // and the scene library it was built with.
    std::unique_ptr<engine::Engine> engine_;
};

// The pointer leads into the frame's own list, so the frame must outlive it. An object that was
// not extracted gives null.
const engine::DrawItem* itemOf(const engine::FrameExtract& f, const engine::GameObject& o) {
    for (const auto& item : f.items)
        if (item.objectId == o.id()) return &item;
    return nullptr;
}

TEST_F(FrameExtractTest, OnlyShownObjectsAreDrawnInTheirWorldPoses) {
    start([](engine::Scene& s) {
        auto& truck = s.createRoot("Truck");
        truck.setLocalPosition({10, 0, 0});
        truck.setLocalEulerAngles({0, 90, 0});
        auto& cab = truck.createChild("Cab");
        cab.setLocalPosition({0, 2, 3});
        auto& r = cab.addComponent<engine::MeshRenderer>();
        r.mesh = "cylinder";
        r.center = {0, 0.5, 0};
        r.color = {1, 0, 0};
        // Three ways of not being drawn follow: an object that is itself inactive, an active child
        // under an inactive parent, and an object without a renderer.
        truck.createChild("Hidden", false).addComponent<engine::MeshRenderer>();
        auto& off = s.createRoot("Off", false);
        off.createChild("Child").addComponent<engine::MeshRenderer>();
        s.createRoot("Bare");
    });
    const auto f = extract();
    ASSERT_EQ(f.items.size(), 1u);
    const auto& cab = f.items[0];
    EXPECT_EQ(cab.objectId, find("/Truck/Cab").id());
    EXPECT_EQ(cab.mesh, engine::MeshKind::Cylinder);
    // Turned a quarter right: the cab's 3 m ahead lies along +X; its centre half a metre up.
    EXPECT_NEAR(cab.position.x, 13, 1e-9);
    EXPECT_NEAR(cab.position.y, 2.5, 1e-9);
    EXPECT_NEAR(cab.position.z, 0, 1e-9);
    EXPECT_EQ(cab.color, (Vec3{1, 0, 0}));
    // The cab stays active itself, but hiding its parent must take it out of the frame.
    find("/Truck").SetActive(false);
    EXPECT_TRUE(extract().items.empty());
}

TEST_F(FrameExtractTest, LooksThatFitTheColliderFollowItsSizeAndTilePerMetre) {
    start([](engine::Scene& s) {
        auto& road = s.createRoot("Road");
        auto& box = road.addComponent<engine::BoxCollider>();
        box.center = {0, -0.25, 0};
        box.size = {12, 0.5, 60};
        auto& r = road.addComponent<engine::MeshRenderer>();
        r.fitCollider = "box";
        // The texture repeats once per 12 m across and once per 8 m along, so the 12 by 60 m road
        // gets a tiling of 12 / 12 = 1 and 60 / 8 = 7.5.
        r.tileMetres = {12, 8, 0};
        auto& lake = s.createRoot("Lake");
        auto& trigger = lake.addComponent<engine::BoxCollider>();
        trigger.center = {1, 2, 3};
        trigger.size = {40, 4, 20};
        auto& water = lake.addComponent<engine::MeshRenderer>();
        // A footprint takes only x and z from the collider. The size becomes 40 by 20 and the
        // centre x = 1, z = 3, while the height 0.1 and the centre's y of -0.05 stay the
        // renderer's own.
        water.fitCollider = "footprint";
        water.size = {1, 0.1, 1};
        water.center = {0, -0.05, 0};
    });
    const auto f = extract();
    const auto* road = itemOf(f, find("/Road"));
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->size, (Vec3{12, 0.5, 60}));
    EXPECT_NEAR(road->position.y, -0.25, 1e-12);
    EXPECT_NEAR(road->tiling.x, 1, 1e-12);
    EXPECT_NEAR(road->tiling.y, 7.5, 1e-12);
    const auto* lake = itemOf(f, find("/Lake"));
    ASSERT_NE(lake, nullptr);
    EXPECT_EQ(lake->size, (Vec3{40, 0.1, 20}));
    EXPECT_EQ(lake->position, (Vec3{1, -0.05, 3}));
}

TEST_F(FrameExtractTest, TheShownCameraWithTheHighestDepthWins) {
    start([](engine::Scene& s) {
        auto& chase = s.createRoot("Chase");
        chase.addComponent<engine::ChaseCamera>().fieldOfView = 64;
        chase.addComponent<engine::Camera>().farClip = 1500;
        auto& police = s.createRoot("Police", false);
        police.setLocalPosition({5, 5, 5});
        police.addComponent<engine::Camera>().depth = 1;
        auto& win = s.createRoot("Win", false);
        win.addComponent<engine::Camera>().depth = 2;
        // This has the same depth as Win but is created after it, so only hierarchy order can
        // separate the two.
        s.createRoot("Tie", false).addComponent<engine::Camera>().depth = 2;
    });
    struct Case {
        std::vector<std::string> shown;
        std::string expected;
    };
    // The tied pair is listed with Tie first, so it is also activated first, which shows that the
    // order of activation does not decide.
    const Case cases[] = {
        {{}, "/Chase"},
        {{"/Police"}, "/Police"},
        {{"/Police", "/Win"}, "/Win"},
        {{"/Tie", "/Win"}, "/Win"},  // a tie goes to the first in hierarchy order
        {{"/Tie"}, "/Tie"},
    };
    for (const Case& c : cases) {
        // All three are hidden first, so that no camera shown by the previous case can win this
        // one.
        for (const char* name : {"/Police", "/Win", "/Tie"}) find(name).SetActive(false);
        for (const auto& name : c.shown) find(name).SetActive(true);
        EXPECT_EQ(extract().camera.objectId, find(c.expected).id()) << c.expected;
    }
    // The chase camera's own field of view, with the camera's clip planes.
    for (const char* name : {"/Police", "/Win", "/Tie"}) find(name).SetActive(false);
    const auto view = extract().camera;
    EXPECT_DOUBLE_EQ(view.fieldOfView, 64);
    EXPECT_DOUBLE_EQ(view.farClip, 1500);
    // The field of view is changed after an extract has been taken, so the next one must read it
    // afresh.
    find("/Chase").requireComponent<engine::ChaseCamera>().fieldOfView = 80;
    EXPECT_DOUBLE_EQ(extract().camera.fieldOfView, 80);
    // No camera shown: the default view, marked as none.
    find("/Chase").SetActive(false);
    EXPECT_EQ(extract().camera.objectId, 0u);
}

TEST_F(FrameExtractTest, TheScenesLightingOrTheDefaults) {
    start([](engine::Scene& s) {
        // The lighting sits on an inactive object at first, so its values must be passed over
        // until it is shown.
        auto& l = s.createRoot("Sun", false).addComponent<engine::SceneLighting>();
        l.fogEnd = 321;
        l.shadows = false;
    });
    // Comparing with a default-built component keeps the test valid if the default values change.
    const engine::SceneLighting defaults;
    auto f = extract();
    EXPECT_EQ(f.lighting.fogEnd, defaults.fogEnd);
    EXPECT_EQ(f.lighting.sunColor, defaults.sunColor);
    EXPECT_TRUE(f.lighting.shadows);
    find("/Sun").SetActive(true);
    f = extract();
    EXPECT_EQ(f.lighting.fogEnd, 321);
    EXPECT_FALSE(f.lighting.shadows);
}

// Drawing reads only: a run of frames with a renderer taking every extract ends exactly where the
// same run without one does.
TEST_F(FrameExtractTest, ExtractingChangesNothingInTheScene) {
    start([](engine::Scene& s) {
        auto& o = s.createRoot("Spinner");
        o.addComponent<engine::MeshRenderer>().textureOffset = {0.25, 0, 0};
        s.createRoot("Camera").addComponent<engine::ChaseCamera>();
    });
    engine::RecordingRenderer renderer;
    // The version is taken before the first frame, so neither the five steps nor the five extracts
    // may touch the transform.
    const auto before = find("/Spinner").transformVersion();
    for (int i = 0; i < 5; ++i) {
        engine_->runFrame();
        engine::FrameExtract f;
        engine::extractFrame(engine_->activeScene(), f);
        renderer.draw(f, 1280, 720);
    }
    EXPECT_EQ(renderer.frames, 5u);
    EXPECT_EQ(find("/Spinner").transformVersion(), before);
    EXPECT_EQ(find("/Spinner").requireComponent<engine::MeshRenderer>().textureOffset, (Vec3{0.25, 0, 0}));
}

TEST(InterpolateFrame, BlendsPosesOfObjectsInBothStepsAndCutsBetweenCameras) {
    engine::FrameExtract a, b, out;
    engine::DrawItem moving;
    moving.objectId = 7;
    moving.position = {0, 0, 0};
    moving.rotation = engine::Quat::euler(0, 0, 0);
    a.items.push_back(moving);
    moving.position = {0, 0, 2};
    moving.rotation = engine::Quat::euler(0, 90, 0);
    engine::DrawItem fresh;
    fresh.objectId = 9;
    fresh.position = {5, 5, 5};
    // Items have to be paired by objectId. Pairing by place would blend object 7 with object 9,
    // which the earlier frame does not hold. The result keeps the order of the later frame, so the
    // new object comes first.
    b.items = {fresh, moving};  // another order than the previous step's
    a.camera.objectId = b.camera.objectId = 1;
    a.camera.position = {0, 0, 0};
    b.camera.position = {0, 0, 10};

    // A quarter of the way gives z = 0.25 * 2 = 0.5, a yaw of 0.25 * 90 = 22.5 and a camera at
    // 0.25 * 10 = 2.5.
    engine::interpolateFrame(a, b, 0.25, out);
    ASSERT_EQ(out.items.size(), 2u);
    EXPECT_EQ(out.items[0].position, (Vec3{5, 5, 5}));  // new this step: as it is
    EXPECT_NEAR(out.items[1].position.z, 0.5, 1e-12);
    EXPECT_NEAR(out.items[1].rotation.eulerAngles().y, 22.5, 1e-6);
    EXPECT_NEAR(out.camera.position.z, 2.5, 1e-12);

    // The same output frame is used again, so the values of the earlier blend must be replaced. A
    // factor of 1 gives the later step's pose exactly.
    engine::interpolateFrame(a, b, 1.0, out);
    EXPECT_EQ(out.items[1].position, (Vec3{0, 0, 2}));
    // Another camera took over: no sweep from the old one's place.
    b.camera.objectId = 2;
    // With the same camera this factor gave 2.5. Now that the ids differ, the later position of 10
    // is taken whole.
    engine::interpolateFrame(a, b, 0.25, out);
    EXPECT_EQ(out.camera.position, (Vec3{0, 0, 10}));
}

// A model is copied with the node it shows and the nodes it hides; the primitive's texture fields do
// not reach it (its own materials say how it looks), nor does a collider's size.
TEST_F(FrameExtractTest, AModelTakesItsNodesAndNoneOfThePrimitivesTextureFields) {
    start([](engine::Scene& s) {
        auto& cart = s.createRoot("Cart");
        // The collider's size differs from the renderer's 2 by 2 by 2, so the item's size shows
        // which one was used, even with fitCollider set.
        cart.addComponent<engine::BoxCollider>().size = {9, 9, 9};
        auto& r = cart.addComponent<engine::MeshRenderer>();
        r.model = "cart.glb";
        // The patterns reach the frame as one string, joined by a comma in the order they were
        // added.
        r.hideNodes.push_back("wheel_*");
        r.hideNodes.push_back("door_l");
        r.texture = "checker";
        r.tiling = {4, 4, 0};
        r.textureOffset = {0.5, 0, 0};
        r.tileMetres = {2, 2, 0};
        r.fitCollider = "box";
        r.size = {2, 2, 2};
        // The child shows a single node of the same model, and its empty hide list must not pick
        // up the parent's.
        auto& wheel = cart.createChild("Wheel").addComponent<engine::MeshRenderer>();
        wheel.model = "cart.glb";
        wheel.node = "wheel_fl";
    });
    const auto f = extract();
    ASSERT_EQ(f.items.size(), 2u);
    const auto& cart = f.items[0];
    EXPECT_EQ(cart.model, "cart.glb");
    EXPECT_EQ(cart.node, "");
    EXPECT_EQ(cart.hideNodes, "wheel_*,door_l");
    EXPECT_EQ(cart.texture, "");
    // This is the plain tiling, so neither the tiling of 4 nor a repeat worked out from tileMetres
    // got through.
    EXPECT_EQ(cart.tiling, (Vec3{1, 1, 0}));
    EXPECT_EQ(cart.textureOffset, (Vec3{0, 0, 0}));
    EXPECT_EQ(cart.size, (Vec3{2, 2, 2}));
    EXPECT_EQ(f.items[1].node, "wheel_fl");
    EXPECT_EQ(f.items[1].hideNodes, "");
}

// A mesh made in code reaches the renderer as the very mesh the scene holds (shared, not copied), in
// the object's pose and size; the primitive's texture fields and a collider's size do not apply.
TEST_F(FrameExtractTest, AGeneratedMeshIsSharedWithTheFrameAndTakesNoneOfThePrimitivesFields) {
    engine::GeneratedPart part;
    const auto a = part.addVertex({0, 0, 0}, {0, 1, 0}, 0, 0, {});
    const auto b = part.addVertex({0, 0, 1}, {0, 1, 0}, 0, 1, {});
    const auto c = part.addVertex({1, 0, 0}, {0, 1, 0}, 1, 0, {});
    // Taken in this order, the edges from a to b and from a to c have a cross product along +Y,
    // which matches the normals given to the vertices.
    part.addTriangle(a, b, c);
    std::vector<engine::GeneratedPart> parts{part};
    const auto mesh = std::make_shared<engine::GeneratedMesh>("patch", std::move(parts));
    // The lambda holds its own shared pointer, so the test keeps one to compare with the extracted
    // item.
    start([mesh](engine::Scene& s) {
        auto& patch = s.createRoot("Patch");
        patch.setLocalPosition({3, 0, 4});
        patch.addComponent<engine::BoxCollider>().size = {9, 9, 9};
        auto& r = patch.addComponent<engine::MeshRenderer>();
        r.generated = mesh;
        r.texture = "checker";
        r.tileMetres = {2, 2, 0};
        r.fitCollider = "box";
        r.size = {1, 2, 1};
    });
    const auto f = extract();
    ASSERT_EQ(f.items.size(), 1u);
    const auto& item = f.items[0];
    // Shared pointers compare by address, so a copy with equal contents would fail here.
    EXPECT_EQ(item.generated, mesh);
    EXPECT_TRUE(item.hasShape());
    EXPECT_EQ(item.position, (Vec3{3, 0, 4}));
    EXPECT_EQ(item.size, (Vec3{1, 2, 1}));
    EXPECT_EQ(item.texture, "");
    EXPECT_EQ(item.tiling, (Vec3{1, 1, 0}));
}

}  // namespace
