// The scenery (opaque objects that stand still and keep their look) is drawn from a buffer kept on
// the GPU: what a player would notice if that buffer went stale (a moved, hidden or destroyed object
// still drawn where it was), that an unchanged picture sends no instance data at all, and that the
// runs drawn of it leave no seen object out however the view cuts through it.

#include <cmath>
#include <map>
#include <set>

#include "platform/components/mesh_renderer.h"

#include "platform/render/draw_batches.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/static_scenery.h"
#include "platform/view/interpolate_frame.h"
#include "render_harness.h"

namespace render_test {
namespace {

using engine::DrawItem;
using engine::FrameExtract;
using engine::MeshKind;
using engine::render::MotionTracker;
using engine::render::StaticScenery;

bool reddish(const Rgb& c) {
    return c.r > 150 && c.g < 60 && c.b < 60;
}

class SceneryPictureTest : public RenderTest {
  protected:
    // Draws pictures until the red box counts as scenery.
    void settle() {
        for (int i = 0; i <= MotionTracker::kStillFrames; ++i) picture();
        ASSERT_EQ(screen_->renderer().lastStats().sceneryInstances, 1);
    }
    double redShare(const Picture& p, int x0, int x1) const { return p.share(x0, 300, x1, 420, reddish); }
};

TEST_F(SceneryPictureTest, AnUnchangedPictureSendsNoInstanceData) {
    load(kRenderScenes, 0);
    frames(1);
    settle();
    const Picture p = picture();
    const auto& stats = screen_->renderer().lastStats();
    EXPECT_EQ(stats.instanceBytesUploaded, 0);
    EXPECT_FALSE(stats.sceneryLaidOut);
    EXPECT_EQ(stats.drawnItems, 1);
    EXPECT_GT(redShare(p, 560, 720), 0.99);
}

TEST_F(SceneryPictureTest, AMovedSceneryObjectIsDrawnWhereItIsNow) {
    load(kRenderScenes, 0);
    frames(1);
    settle();
    // Moved to the left: the centre shows the sky, the left of the picture the box.
    object("/RedBox").setPosition({-3, 1, 0});
    const Picture moved = picture();
    EXPECT_LT(redShare(moved, 600, 680), 0.01);
    EXPECT_GT(moved.share(200, 300, 400, 420, reddish), 0.9);
    // Standing still there long enough to be scenery again, it stays where it went.
    for (int i = 0; i <= MotionTracker::kStillFrames; ++i) picture();
    EXPECT_EQ(screen_->renderer().lastStats().sceneryInstances, 1);
    const Picture settled = picture();
    EXPECT_LT(redShare(settled, 600, 680), 0.01);
    EXPECT_EQ(settled.differingPixels(moved), 0);
}

TEST_F(SceneryPictureTest, ARecolouredSceneryObjectShowsItsNewColour) {
    load(kRenderScenes, 0);
    frames(1);
    settle();
    object("/RedBox").requireComponent<engine::MeshRenderer>().color = {0, 0, 1};
    const Rgb c = picture().centre();
    EXPECT_GT(c.b, 150);
    EXPECT_LT(c.r, 60);
}

TEST_F(SceneryPictureTest, AHiddenOrDestroyedSceneryObjectIsGone) {
    load(kRenderScenes, 0);
    frames(1);
    settle();
    object("/RedBox").SetActive(false);
    EXPECT_LT(redShare(picture(), 560, 720), 0.01);
    EXPECT_EQ(screen_->renderer().lastStats().sceneryInstances, 0);

    object("/RedBox").SetActive(true);
    settle();
    engine_->Destroy(object("/RedBox"));
    frames(1);
    ASSERT_EQ(engine_->activeScene()->findPath("/RedBox"), nullptr);
    EXPECT_LT(redShare(picture(), 560, 720), 0.01);
    EXPECT_EQ(screen_->renderer().lastStats().sceneryInstances, 0);
}

// Drawn from the scenery buffer, the level looks as it did while everything was drawn per frame: the
// same objects with the same mesh, texture, colour and place.
TEST_F(RenderTest, TheLevelLooksTheSameOnceItsSceneryIsKept) {
    for (const bool shadows : {false, true}) {
        load(kShippedScenes, 2);
        engine::render::RenderSettings settings;
        settings.shadows = shadows;
        screen_->renderer().setSettings(settings);
        frames(2);
        const Picture fresh = picture();
        EXPECT_EQ(screen_->renderer().lastStats().sceneryInstances, 0);
        for (int i = 0; i <= MotionTracker::kStillFrames; ++i) picture();
        const Picture kept = picture();
        const auto& stats = screen_->renderer().lastStats();
        EXPECT_GT(stats.sceneryInstances, 100);
        EXPECT_LE(stats.drawCalls, 60);
        EXPECT_LT(kept.differingPixels(fresh), kept.width * kept.height / 2000) << "shadows " << shadows;
    }
}

// A field of many more objects than the per-frame buffer first holds, drawn from an extract made by
// hand: while none of them counts as scenery they all go through that buffer (which must grow), once
// they all do they come from the kept one; the two pictures are the same, shadows and all.
TEST_F(RenderTest, AFieldOfObjectsLooksTheSameDrawnPerFrameAndFromTheKeptBuffer) {
    FrameExtract f;
    f.camera.position = {0, 14, -12};
    f.camera.rotation = engine::Quat::euler(40, 0, 0);
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone};
    for (int i = 0; i < 2000; ++i) {
        DrawItem d;
        d.objectId = static_cast<std::uint64_t>(i + 1);
        d.mesh = kinds[i % 4];
        d.texture = (i / 4) % 2 ? "checker" : "";
        d.position = {(i % 50) * 2.0 - 50.0, 0.5, (i / 50) * 2.0};
        d.color = {0.2 + 0.6 * (i % 7) / 7.0, 0.5, 0.8 - 0.6 * (i % 5) / 5.0};
        f.items.push_back(d);
    }
    DrawItem ground;
    ground.objectId = 9999;
    ground.mesh = MeshKind::Plane;
    ground.size = {200, 1, 200};
    ground.color = {0.8, 0.8, 0.8};
    f.items.push_back(ground);
    auto& renderer = screen_->renderer();
    const int w = screen_->window().width(), h = screen_->window().height();
    auto draw = [&] {
        Picture p{w, h, {}};
        renderer.draw(f, w, h);
        p.rgba = renderer.readPixels(w, h);
        screen_->window().present();
        return p;
    };
    const Picture perFrame = draw();
    EXPECT_EQ(renderer.lastStats().sceneryInstances, 0);
    EXPECT_GE(renderer.lastStats().instanceBytesUploaded, 2000 * 80);
    for (int i = 0; i < MotionTracker::kStillFrames; ++i) draw();
    const Picture kept = draw();
    EXPECT_EQ(renderer.lastStats().sceneryInstances, 2001);
    EXPECT_EQ(renderer.lastStats().instanceBytesUploaded, 0);
    EXPECT_LT(kept.differingPixels(perFrame), w * h / 2000);
    // The field and its shadows fill the picture: without them it is the bare ground.
    f.items = {ground};
    EXPECT_GT(draw().differingPixels(kept), w * h / 4);
}

// The window draws blends of the last two steps; an object that did not move between them must come
// out of the blend with exactly its pose, or it would never count as standing still and the scenery
// (and the kept shadow map) would be drawn again every picture.
TEST(StaticScenery, AStandingObjectStaysSceneryThroughTheWindowsBlendOfSteps) {
    FrameExtract a, b, out;
    DrawItem still;
    still.objectId = 3;
    still.position = {12.3, 0.7, -45.1};
    still.rotation = engine::Quat::euler(3, 117, -11);
    a.items = {still};
    b.items = {still};
    MotionTracker motion;
    for (int i = 0; i <= MotionTracker::kStillFrames; ++i) {
        engine::interpolateFrame(a, b, (i % 10) / 10.0 + 0.037, out);
        EXPECT_EQ(out.items[0].position, still.position);
        motion.update(out);
    }
    EXPECT_TRUE(motion.still()[0]);
    EXPECT_TRUE(motion.settled()[0]);
}

// The view of a camera at the origin looking along +Z.
std::array<engine::render::Plane, 6> view(const engine::Quat& turn) {
    return engine::render::frustumPlanes(engine::render::perspective(60, 16.0 / 9.0, 0.3, 1000) *
                                         engine::render::viewFromPose({0, 0, 0}, turn));
}

// A field of still objects all round the camera, in three kinds, seen in several directions: every
// object inside the view is inside a run, no group has more runs than allowed, and runs stay within
// their group's mesh and texture.
TEST(StaticScenery, TheRunsCoverEverySeenObjectWithFewDraws) {
    FrameExtract f;
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder};
    for (int i = 0; i < 3000; ++i) {
        DrawItem d;
        d.objectId = static_cast<std::uint64_t>(i + 1);
        d.mesh = kinds[i % 3];
        d.texture = i % 7 == 0 ? "grass" : "";
        d.position = {(i % 60) * 5.0 - 150.0, 0, (i / 60) * 5.0 - 125.0};
        f.items.push_back(d);
    }
    auto lookup = [](const std::string& name) { return name.empty() ? 0 : 1; };
    StaticScenery scenery(lookup);
    const std::vector<bool> settled(f.items.size(), true);
    ASSERT_TRUE(scenery.update(f, settled, true));
    EXPECT_FALSE(scenery.update(f, settled, false));
    ASSERT_EQ(scenery.instances().size(), f.items.size());

    for (double yaw : {0.0, 45.0, 90.0, 200.0, 300.0}) {
        const auto planes = view(engine::Quat::euler(0, yaw, 0));
        std::vector<engine::render::Batch> runs;
        scenery.visibleRuns(planes, {0, 0, 0}, runs);
        std::map<std::pair<int, int>, int> perGroup;
        std::set<std::uint32_t> covered;
        for (const auto& r : runs) {
            ++perGroup[{static_cast<int>(r.mesh), r.texture}];
            for (std::uint32_t k = r.first; k < r.first + r.count; ++k) covered.insert(k);
        }
        for (const auto& [group, n] : perGroup) EXPECT_LE(n, StaticScenery::kMaxRunsPerGroup) << yaw;
        EXPECT_LE(runs.size(), 6u * StaticScenery::kMaxRunsPerGroup) << yaw;
        // Find each seen item's instance by its position, and its run by the instance's index.
        std::size_t seen = 0;
        for (std::uint32_t k = 0; k < scenery.instances().size(); ++k) {
            const auto& in = scenery.instances()[k].f;
            const float radius = 0.5f * static_cast<float>(std::sqrt(3.0));
            if (!engine::render::sphereVisible(planes, in[0], in[1], in[2], radius)) continue;
            ++seen;
            EXPECT_TRUE(covered.count(k)) << "yaw " << yaw << ": instance " << k << " is seen but not drawn";
        }
        EXPECT_GT(seen, 100u) << yaw;
        for (const auto& r : runs)
            for (std::uint32_t k = r.first; k < r.first + r.count; ++k) {
                const auto& in = scenery.instances()[k].f;
                const std::uint32_t item = static_cast<std::uint32_t>((in[2] + 125.0f) / 5.0f + 0.5f) * 60 +
                                           static_cast<std::uint32_t>((in[0] + 150.0f) / 5.0f + 0.5f);
                ASSERT_LT(item, f.items.size());
                EXPECT_EQ(static_cast<int>(f.items[item].mesh), static_cast<int>(r.mesh));
                EXPECT_EQ(lookup(f.items[item].texture), r.texture);
            }
    }
}

// The kept scenery draws a level's ground with the tiled box too, as the per-frame batches do.
TEST(StaticScenery, AGroundOfHundredsOfMetresIsKeptAsTiles) {
    FrameExtract f;
    for (int i = 0; i < 2; ++i) {
        DrawItem d;
        d.objectId = static_cast<std::uint64_t>(i + 1);
        d.position = {0, i == 0 ? -0.55 : 0.0, 10};
        d.size = i == 0 ? engine::Vec3{3000, 1, 3000} : engine::Vec3{12, 0.5, 100};
        f.items.push_back(d);
    }
    StaticScenery scenery([](const std::string&) { return 0; });
    ASSERT_TRUE(scenery.update(f, std::vector<bool>(f.items.size(), true), true));
    std::vector<engine::render::Batch> runs;
    scenery.visibleRuns(view(engine::Quat::identity()), {0, 0, 0}, runs);
    ASSERT_EQ(runs.size(), 2u);
    std::map<int, float> heightByMesh;
    for (const auto& r : runs) heightByMesh[r.mesh] = scenery.instances()[r.first].f[1];
    EXPECT_EQ(heightByMesh, (std::map<int, float>{{static_cast<int>(MeshKind::Box), 0.0f},
                                                  {engine::render::kTiledBoxMesh, -0.55f}}));
}

// A fault in the scene's data (a place that is no number, or one far off the map) neither upsets the
// layout nor hides the sound objects.
TEST(StaticScenery, AnObjectWithABrokenPlaceLeavesTheOthersDrawn) {
    FrameExtract f;
    for (int i = 0; i < 40; ++i) {
        DrawItem d;
        d.objectId = static_cast<std::uint64_t>(i + 1);
        d.position = {(i % 8) * 2.0 - 8.0, 0, 10.0 + (i / 8) * 2.0};
        f.items.push_back(d);
    }
    f.items[5].position.x = std::nan("");
    f.items[9].position = {1e300, 0, -1e300};
    StaticScenery scenery([](const std::string&) { return 0; });
    ASSERT_TRUE(scenery.update(f, std::vector<bool>(f.items.size(), true), true));
    EXPECT_EQ(scenery.instances().size(), f.items.size());
    std::vector<engine::render::Batch> runs;
    scenery.visibleRuns(view(engine::Quat::identity()), {0, 0, 0}, runs);
    std::uint32_t drawn = 0;
    for (const auto& r : runs) drawn += r.count;
    EXPECT_GE(drawn, 38u);
}

// Only what stands still and keeps its look is scenery: a moving object, one whose texture offset
// runs (water) or a transparent one is drawn per frame; a change of colour takes an object out at
// once, and the set counts as changed then.
TEST(StaticScenery, OnlyStillUnchangingOpaqueObjectsAreScenery) {
    FrameExtract f;
    for (int i = 0; i < 4; ++i) {
        DrawItem d;
        d.objectId = static_cast<std::uint64_t>(i + 1);
        d.position = {i * 2.0, 0, 10};
        f.items.push_back(d);
    }
    f.items[3].alpha = 0.5;
    MotionTracker motion;
    StaticScenery scenery([](const std::string&) { return 0; });
    for (int frame = 0; frame <= MotionTracker::kStillFrames; ++frame) {
        f.items[1].position.y = frame * 0.01;       // moving
        f.items[2].textureOffset.x = frame * 0.01;  // running texture
        motion.update(f);
        scenery.update(f, motion.settled(), motion.settledChanged());
    }
    EXPECT_EQ(scenery.held(), (std::vector<bool>{true, false, false, false}));
    motion.update(f);
    EXPECT_FALSE(motion.settledChanged());
    f.items[0].color = {0, 1, 0};
    motion.update(f);
    EXPECT_TRUE(motion.settledChanged());
    EXPECT_TRUE(scenery.update(f, motion.settled(), motion.settledChanged()));
    EXPECT_EQ(scenery.held()[0], false);
    EXPECT_TRUE(scenery.instances().empty());
}

}  // namespace
}  // namespace render_test
