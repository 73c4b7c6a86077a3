// The renderer's parts that decide what is drawn and how often: grouping into instanced draws,
// culling, the order of transparent objects, which objects stand still for the shadow map, and
// shaders that build for the phone's OpenGL ES as well.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "platform/render/cloud_texture.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/quality_ladder.h"
#include "platform/ui/interface_extract.h"
#include "render_harness.h"

namespace render_test {
namespace {

using engine::DrawItem;
using engine::FrameExtract;
using engine::MeshKind;
using engine::render::Batcher;
using engine::render::BatchFilter;
using engine::render::BatchList;
using engine::render::MotionTracker;

DrawItem item(std::uint64_t id, MeshKind mesh, engine::Vec3 at, std::string texture = "", double alpha = 1) {
    DrawItem d;
    d.objectId = id;
    d.mesh = mesh;
    d.position = at;
    d.texture = std::move(texture);
    d.alpha = alpha;
    return d;
}

// The view of a camera at the origin looking along +Z.
std::array<engine::render::Plane, 6> view() {
    return engine::render::frustumPlanes(engine::render::perspective(60, 16.0 / 9.0, 0.3, 1000) *
                                         engine::render::viewFromPose({0, 0, 0}, engine::Quat::identity()));
}

int textureNumber(const std::string& name) {
    return name.empty() ? 0 : name == "grass" ? 1 : 2;
}

TEST(DrawBatches, OneDrawPerMeshAndTextureWhateverTheSceneOrder) {
    FrameExtract f;
    for (int i = 0; i < 500; ++i) {
        const MeshKind mesh = i % 2 ? MeshKind::Box : MeshKind::Sphere;
        f.items.push_back(
            item(i + 1, mesh, {double(i % 20) - 10, 0, 20.0 + i / 20}, i % 5 == 0 ? "grass" : ""));
    }
    Batcher batcher(textureNumber);
    BatchList out;
    batcher.build(f, view(), BatchFilter::Visible, {}, {0, 0, 0}, out);
    EXPECT_EQ(out.instances.size(), 500u);
    // box, sphere, each with and without grass.
    ASSERT_EQ(out.batches.size(), 4u);
    std::uint32_t total = 0;
    for (const auto& b : out.batches) {
        total += b.count;
        for (std::uint32_t k = b.first; k < b.first + b.count; ++k) EXPECT_GE(out.instances[k].f[2], 20.0f);
    }
    EXPECT_EQ(total, 500u);
}

TEST(DrawBatches, WhatTheCameraCannotSeeIsLeftOut) {
    FrameExtract f;
    f.items = {item(1, MeshKind::Box, {0, 0, 10}), item(2, MeshKind::Box, {0, 0, -10}),
               item(3, MeshKind::Box, {500, 0, 10}), item(4, MeshKind::Box, {0, 0, 2000})};
    // A big one whose centre is behind the camera but which reaches in front of it.
    f.items.push_back(item(5, MeshKind::Box, {0, 0, -30}));
    f.items.back().size = {100, 100, 100};
    Batcher batcher(textureNumber);
    BatchList out;
    batcher.build(f, view(), BatchFilter::Visible, {}, {0, 0, 0}, out);
    ASSERT_EQ(out.instances.size(), 2u);
    std::vector<float> zs{out.instances[0].f[2], out.instances[1].f[2]};
    std::sort(zs.begin(), zs.end());
    EXPECT_EQ(zs, (std::vector<float>{-30, 10}));
}

// A level's ground is drawn by the tiled box (see primitive_mesh.h), the objects on it by the box.
TEST(DrawBatches, AGroundOfHundredsOfMetresIsDrawnInTiles) {
    FrameExtract f;
    f.items = {item(1, MeshKind::Box, {0, -0.55, 10}, "grass"), item(2, MeshKind::Box, {0, 0, 10}, "grass")};
    f.items[0].size = {3000, 1, 3000};
    Batcher batcher(textureNumber);
    BatchList out;
    batcher.build(f, view(), BatchFilter::Visible, {}, {0, 0, 0}, out);
    ASSERT_EQ(out.batches.size(), 2u);
    std::map<int, float> heightByMesh;
    for (const auto& b : out.batches) heightByMesh[b.mesh] = out.instances[b.first].f[1];
    EXPECT_EQ(heightByMesh, (std::map<int, float>{{static_cast<int>(MeshKind::Box), 0.0f},
                                                  {engine::render::kTiledBoxMesh, -0.55f}}));
}

TEST(DrawBatches, TransparentObjectsComeLastFarthestFirst) {
    FrameExtract f;
    f.items = {item(1, MeshKind::Box, {0, 0, 10}, "", 0.5), item(2, MeshKind::Box, {0, 0, 30}, "", 0.5),
               item(3, MeshKind::Box, {0, 0, 20}), item(4, MeshKind::Sphere, {0, 0, 20}, "", 0.5),
               item(5, MeshKind::Box, {0, 0, 40}, "", 0.0)};  // alpha 0: nothing to draw
    Batcher batcher(textureNumber);
    BatchList out;
    batcher.build(f, view(), BatchFilter::Visible, {}, {0, 0, 0}, out);
    ASSERT_EQ(out.instances.size(), 4u);
    ASSERT_EQ(out.batches.size(), 4u);
    EXPECT_FALSE(out.batches[0].transparent);
    std::vector<float> order;
    for (std::size_t b = 1; b < out.batches.size(); ++b) {
        EXPECT_TRUE(out.batches[b].transparent);
        order.push_back(out.instances[out.batches[b].first].f[2]);
    }
    EXPECT_EQ(order, (std::vector<float>{30, 20, 10}));
}

TEST(DrawBatches, StillAndMovingCastersAreToldApart) {
    FrameExtract f;
    f.items = {item(1, MeshKind::Box, {0, 0, 10}), item(2, MeshKind::Box, {0, 0, 12}),
               item(3, MeshKind::Box, {0, 0, 14}, "", 0.5)};
    f.items[1].castShadows = true;
    MotionTracker motion;
    bool changed = false;
    for (int frame = 0; frame < MotionTracker::kStillFrames + 5; ++frame) {
        f.items[1].position.x = frame * 0.1;  // item 2 keeps moving
        changed = motion.update(f) || changed;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(motion.still(), (std::vector<bool>{true, false, true}));
    // Standing still once more changes nothing; item 1 moving makes it a moving caster again.
    EXPECT_FALSE(motion.update(f));
    f.items[0].position.y = 1;
    EXPECT_TRUE(motion.update(f));
    EXPECT_FALSE(motion.still()[0]);

    Batcher batcher(textureNumber);
    BatchList still, moving;
    batcher.build(f, view(), BatchFilter::StaticCasters, motion.still(), {0, 0, 0}, still);
    batcher.build(f, view(), BatchFilter::MovingCasters, motion.still(), {0, 0, 0}, moving);
    EXPECT_EQ(still.instances.size(), 0u);  // item 3 is transparent: it casts no shadow
    EXPECT_EQ(moving.instances.size(), 2u);
}

TEST_F(RenderTest, TheShadersBuildForDesktopAndForOpenGlEs) {
    using engine::render::GlslTarget;
    EXPECT_EQ(engine::render::GlRenderer::shaderErrors(GlslTarget::Desktop330), std::vector<std::string>{});
    EXPECT_EQ(engine::render::GlRenderer::shaderErrors(GlslTarget::Es300), std::vector<std::string>{});
}

TEST_F(RenderTest, ALevelIsAFewDozenDrawCalls) {
    load(kShippedScenes, 2);
    frames(2);
    picture();
    const auto& stats = screen_->renderer().lastStats();
    EXPECT_GT(stats.drawnItems, 100);
    EXPECT_LE(stats.drawCalls, 60);
}

// The driving HUD over the level: its dial, map, icons and labels go to the driver in runs, a few
// draws for the lot, so that the level with its interface stays within a hundred. (The on-screen
// controls add shapes only, which join the runs.)
TEST_F(RenderTest, TheDrivingHudAddsAFewDrawsToTheLevel) {
    load(kShippedScenes, 2);
    engine::OpArg skip;
    skip.kind = engine::ArgKind::Text;
    skip.text = "Skip";
    engine_->invokeOperation(&object("/GameManager"), "GameManager", "GamePlayFunc", skip, "test");
    engine_->invokeOperation(&object("/GameManager"), "GameManager", "offbutton", {}, "test");
    frames(40);
    picture();
    const int level = screen_->renderer().lastStats().drawCalls;
    const engine::ui::InterfaceExtract hud = engine::ui::extractInterface(*engine_, {}, {1280, 720});
    screen_->interfaceRenderer().draw(hud, 1280, 720);
    int texts = 0;
    for (const auto& item : hud.items)
        texts += !item.text.empty() || (!item.imageLabel.empty() && !item.icon);
    ASSERT_GT(hud.items.size(), 15u);  // the HUD is up
    const int interfaceDraws = screen_->interfaceRenderer().lastDrawCalls();
    EXPECT_GT(interfaceDraws, 0);
    EXPECT_LE(interfaceDraws, 2 * texts + 3);  // a text ends a run of shapes; the shapes between share one
    EXPECT_LE(level + interfaceDraws, 100) << level << " for the level, " << interfaceDraws << " for the HUD";
}

// Readouts that change every frame (a distance counting down, a speed, a clock) are drawn from glyphs
// made once, so that the HUD stops making textures once it has shown each digit; each frame still
// draws its text, in one draw with the shapes. A label of two lines goes the whole-text way and is drawn as
// well.
TEST_F(RenderTest, ChangingReadoutsStopMakingTexturesOnceTheirGlyphsAreMade) {
    const int w = screen_->window().width(), h = screen_->window().height();
    struct Readout {
        const char* name;
        std::string (*at)(int frame);
        double pixels;
    };
    const Readout readouts[] = {
        {"distance", [](int f) { return std::to_string(1500 - f * 7) + " m"; }, 22},
        {"speed", [](int f) { return std::to_string(f * 3 % 140); }, 40},
        {"clock", [](int f) { return "0:" + std::to_string(10 + (59 - f) % 50); }, 30},
    };
    const auto whitePixels = [&] {
        const auto rgba = screen_->renderer().readPixels(w, h);
        int n = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 200 && rgba[i + 1] > 200;
        return n;
    };
    for (const Readout& r : readouts) {
        SCOPED_TRACE(r.name);
        int uploads = 0, lateUploads = 0;
        constexpr int kFrames = 60;
        for (int f = 0; f < kFrames; ++f) {
            engine::ui::InterfaceExtract hud;
            hud.screen = {w, h};
            engine::ui::UiItem back;  // black over the whole window, its corners off it
            back.box = {-40, -40, w + 80.0, h + 80.0};
            back.color = {0, 0, 0};
            back.alpha = 1;
            engine::ui::UiItem readout;
            readout.box = {100, 100, 300, 80};
            readout.text = r.at(f);
            readout.fontPixels = r.pixels;
            hud.items = {back, readout};
            screen_->interfaceRenderer().draw(hud, w, h);
            const int made = screen_->interfaceRenderer().lastTextureUploads();
            EXPECT_EQ(screen_->interfaceRenderer().lastDrawCalls(), 1);  // the box and its text share a draw
            uploads += made;
            if (f >= kFrames / 2) lateUploads += made;
            if (f % 20 == 0) {
                EXPECT_GT(whitePixels(), 20) << "frame " << f << ": \"" << readout.text << "\" is not drawn";
            }
        }
        EXPECT_LE(uploads, 14);  // the digits, a space, a letter or a colon: each made once
        EXPECT_EQ(lateUploads, 0);
    }

    engine::ui::InterfaceExtract card;
    card.screen = {w, h};
    engine::ui::UiItem back;
    back.box = {-40, -40, w + 80.0, h + 80.0};
    back.alpha = 1;
    back.color = {0, 0, 0};
    engine::ui::UiItem twoLines;
    twoLines.box = {100, 100, 400, 200};
    twoLines.text = "Deliver the load\nbefore dark";
    twoLines.fontPixels = 24;
    card.items = {back, twoLines};
    screen_->interfaceRenderer().draw(card, w, h);
    EXPECT_EQ(screen_->interfaceRenderer().lastTextureUploads(), 1);
    EXPECT_GT(whitePixels(), 100);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

using engine::render::QualityLadder;

TEST(QualityLadder, StepsDownUntilThePicturesCome60TimesASecondAndThenStays) {
    QualityLadder ladder(QualityLadder::rungs().front());
    const auto& top = ladder.current();
    EXPECT_TRUE(top.shadows);
    // Two seconds of slow pictures: one rung down, resolution first.
    std::optional<engine::render::RenderSettings> lower;
    for (int i = 0; i < QualityLadder::kWindow; ++i) lower = ladder.pictureTook(i % 10 == 0 ? 5.0 : 25.0);
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->shadows);
    EXPECT_LT(lower->resolutionScale, top.resolutionScale);
    // Fast enough now (a few slow pictures do not move the median): it stays.
    for (int i = 0; i < 3 * QualityLadder::kWindow; ++i)
        EXPECT_FALSE(ladder.pictureTook(i % 10 == 0 ? 40.0 : 12.0));
    // Never below the last rung.
    for (int i = 0; i < 20 * QualityLadder::kWindow; ++i) ladder.pictureTook(100.0);
    EXPECT_EQ(ladder.current().resolutionScale, QualityLadder::rungs().back().resolutionScale);
    EXPECT_FALSE(ladder.current().shadows);
}

// The ladder is the choice of a software renderer: every rung lights the vertices, not the pixels.
TEST(QualityLadder, EveryRungLightsTheVertices) {
    for (const auto& rung : QualityLadder::rungs()) EXPECT_TRUE(rung.vertexLighting) << rung.resolutionScale;
}

// The sky's clouds repeat without a seam: across each edge of the picture the noise steps no more than
// between any two neighbours inside it, and it holds clear sky and cloud alike.
TEST(CloudTexture, RepeatsWithoutASeam) {
    const auto clouds = engine::render::makeCloudTexture();
    constexpr int n = engine::render::CloudTexture::kSize;
    ASSERT_EQ(clouds.level.size(), static_cast<std::size_t>(n) * n);
    auto at = [&](int x, int y) {
        return static_cast<int>(clouds.level[static_cast<std::size_t>(y) * n + x]);
    };
    int inside = 0, acrossEdges = 0, lowest = 255, highest = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (x + 1 < n) inside = std::max(inside, std::abs(at(x + 1, y) - at(x, y)));
            if (y + 1 < n) inside = std::max(inside, std::abs(at(x, y + 1) - at(x, y)));
            lowest = std::min(lowest, at(x, y));
            highest = std::max(highest, at(x, y));
        }
    for (int k = 0; k < n; ++k) {
        acrossEdges = std::max(acrossEdges, std::abs(at(0, k) - at(n - 1, k)));
        acrossEdges = std::max(acrossEdges, std::abs(at(k, 0) - at(k, n - 1)));
    }
    EXPECT_LE(acrossEdges, inside);
    EXPECT_LT(inside, 16) << "the noise jumps";
    EXPECT_LT(lowest, 90);
    EXPECT_GT(highest, 165);
}

TEST(QualityLadder, StartsOnTheStoredChoice) {
    engine::render::RenderSettings stored;
    stored.shadows = false;
    stored.resolutionScale = 0.5;
    EXPECT_EQ(QualityLadder(stored).current().resolutionScale, 0.5);
    EXPECT_FALSE(QualityLadder(stored).current().shadows);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// Every primitive fits the unit cube round the origin (so `size` is its size in metres), refers only
// to its own vertices, and has unit normals; the plane faces up and the cone's tip is at the top.
// The mesh of a mesh number below the models' (a primitive or the tiled box).
engine::render::MeshData primitiveMesh(int number) {
    return number == engine::render::kTiledBoxMesh
               ? engine::render::buildTiledBox()
               : engine::render::buildPrimitive(static_cast<MeshKind>(number));
}

TEST(PrimitiveMeshes, FitTheUnitCubeWithSoundIndicesAndNormals) {
    for (int k = 0; k <= engine::render::kTiledBoxMesh; ++k) {
        const auto kind = static_cast<engine::MeshKind>(k);
        const auto mesh = primitiveMesh(k);
        ASSERT_GT(mesh.indices.size(), 0u) << k;
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << k;
        for (auto i : mesh.indices) ASSERT_LT(i, mesh.vertexCount()) << k;
        float lo[3] = {1, 1, 1}, hi[3] = {-1, -1, -1};
        for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
            const float* f = &mesh.vertices[v * engine::render::MeshData::kFloatsPerVertex];
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], f[a]);
                hi[a] = std::max(hi[a], f[a]);
            }
            EXPECT_NEAR(std::sqrt(f[3] * f[3] + f[4] * f[4] + f[5] * f[5]), 1.0f, 1e-4f) << k;
        }
        for (int a = 0; a < 3; ++a) {
            if (k < engine::kMeshKindCount && kind == engine::MeshKind::Plane && a == 1) continue;
            EXPECT_NEAR(lo[a], -0.5f, 1e-4f) << k << " axis " << a;
            EXPECT_NEAR(hi[a], 0.5f, 1e-4f) << k << " axis " << a;
        }
    }
    const auto plane = engine::render::buildPrimitive(engine::MeshKind::Plane);
    EXPECT_FLOAT_EQ(plane.vertices[4], 1.0f);  // the first vertex's normal points up
}

// The renderer culls the faces of closed shapes turned away from the camera: a triangle wound the
// other way round would leave a hole where the shape's outside should be. Every triangle winds
// counter-clockwise seen from outside (its face normal along its vertices' normals); only the points
// of a sphere's poles and a cone's tip have no area to wind.
TEST(PrimitiveMeshes, EveryTriangleFacesOutward) {
    for (int k = 0; k <= engine::render::kTiledBoxMesh; ++k) {
        const auto mesh = primitiveMesh(k);
        const auto* v = mesh.vertices.data();
        constexpr auto kStride = engine::render::MeshData::kFloatsPerVertex;
        int withArea = 0;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const float* a = v + mesh.indices[t] * kStride;
            const float* b = v + mesh.indices[t + 1] * kStride;
            const float* c = v + mesh.indices[t + 2] * kStride;
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float face[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                   u[0] * w[1] - u[1] * w[0]};
            const float area = std::sqrt(face[0] * face[0] + face[1] * face[1] + face[2] * face[2]);
            if (area < 1e-6f) continue;
            ++withArea;
            float along = 0;
            for (int i = 0; i < 3; ++i) along += face[i] * (a[3 + i] + b[3 + i] + c[3 + i]);
            EXPECT_GT(along, 0.0f) << "mesh " << k << ", triangle " << t / 3 << " faces inward";
        }
        EXPECT_GT(withArea, 0) << k;
    }
}

// The tiled box looks exactly as the box: each of its faces is the box's face (same plane, normal and
// texture coordinates at every point), covered by equal tiles, so that a ground drawn with it shows
// what the box showed; only the triangles are smaller.
TEST(PrimitiveMeshes, TheTiledBoxIsTheBoxCutIntoEqualTiles) {
    constexpr auto kStride = engine::render::MeshData::kFloatsPerVertex;
    const auto box = engine::render::buildPrimitive(MeshKind::Box);
    const auto tiled = engine::render::buildTiledBox();
    constexpr int kTiles = engine::render::kTiledBoxTiles;
    ASSERT_GE(kTiles, 2);
    EXPECT_EQ(tiled.indices.size(), 6u * kTiles * kTiles * 2 * 3);
    using P = std::array<float, 3>;
    auto at = [&](const engine::render::MeshData& m, std::size_t v, int first) {
        const float* f = &m.vertices[v * kStride + first];
        return P{f[0], f[1], f[2]};
    };
    auto minus = [](P a, P b) { return P{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto dot = [](P a, P b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    // The box's faces are quads a-b-c-d with the texture's (0,0) at a, (1,0) at b and (0,1) at d.
    for (std::size_t face = 0; face < 6; ++face) {
        const P a = at(box, face * 4, 0), b = at(box, face * 4 + 1, 0), d = at(box, face * 4 + 3, 0);
        const P normal = at(box, face * 4, 3);
        const P across = minus(b, a), up = minus(d, a);
        int vertices = 0;
        for (std::size_t v = 0; v < tiled.vertexCount(); ++v) {
            if (at(tiled, v, 3) != normal) continue;
            ++vertices;
            const P offset = minus(at(tiled, v, 0), a);
            EXPECT_NEAR(dot(offset, normal), 0.0f, 1e-6f) << "face " << face << ": off the box's face";
            const float u = dot(offset, across) / dot(across, across);
            const float w = dot(offset, up) / dot(up, up);
            EXPECT_NEAR(tiled.vertices[v * kStride + 6], u, 1e-6f) << "face " << face;
            EXPECT_NEAR(tiled.vertices[v * kStride + 7], w, 1e-6f) << "face " << face;
            EXPECT_TRUE(u > -1e-6f && u < 1 + 1e-6f && w > -1e-6f && w < 1 + 1e-6f) << "face " << face;
        }
        EXPECT_EQ(vertices, (kTiles + 1) * (kTiles + 1)) << "face " << face;
    }
    // Equal tiles that together cover each face once: every triangle half a tile's area, summing to
    // the face's.
    std::map<P, double> area;
    for (std::size_t t = 0; t < tiled.indices.size(); t += 3) {
        const P a = at(tiled, tiled.indices[t], 0), b = at(tiled, tiled.indices[t + 1], 0),
                c = at(tiled, tiled.indices[t + 2], 0);
        const P u = minus(b, a), w = minus(c, a);
        const P cross{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double half = 0.5 * std::sqrt(dot(cross, cross));
        EXPECT_NEAR(half, 0.5 / (kTiles * kTiles), 1e-6) << "triangle " << t / 3;
        area[at(tiled, tiled.indices[t], 3)] += half;
    }
    ASSERT_EQ(area.size(), 6u);
    for (const auto& [normal, sum] : area) EXPECT_NEAR(sum, 1.0, 1e-4);
}

// Which mesh draws a primitive item, and the longest side of a triangle it then draws, in metres:
// a level's ground and its longest roads come in small triangles; everything else keeps its own
// mesh, with no vertex more than before.
TEST(PrimitiveMeshes, NoTriangleOfAPrimitiveItemIsHundredsOfMetresLong) {
    const struct {
        MeshKind kind;
        engine::Vec3 size;
        int mesh;
    } cases[] = {
        {MeshKind::Box, {3000, 1, 3000}, engine::render::kTiledBoxMesh},   // a level's ground
        {MeshKind::Box, {400, 1, 400}, engine::render::kTiledBoxMesh},     // the city's square
        {MeshKind::Box, {12, 0.5, 300}, engine::render::kTiledBoxMesh},    // a long road
        {MeshKind::Box, {-3000, 1, 3000}, engine::render::kTiledBoxMesh},  // mirrored
        {MeshKind::Box, {12, 0.5, 160}, static_cast<int>(MeshKind::Box)},
        {MeshKind::Box, {1, 1, 1}, static_cast<int>(MeshKind::Box)},
        {MeshKind::Plane, {40, 0, 160}, static_cast<int>(MeshKind::Plane)},
        {MeshKind::Cylinder, {2, 3, 2}, static_cast<int>(MeshKind::Cylinder)},
    };
    constexpr auto kStride = engine::render::MeshData::kFloatsPerVertex;
    for (const auto& c : cases) {
        DrawItem d;
        d.mesh = c.kind;
        d.size = c.size;
        const int mesh = engine::render::primitiveMeshNumber(d);
        EXPECT_EQ(mesh, c.mesh) << c.size.x << " x " << c.size.y << " x " << c.size.z;
        const auto data = primitiveMesh(mesh);
        double longest = 0;
        for (std::size_t t = 0; t < data.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const float* p = &data.vertices[data.indices[t + e] * kStride];
                const float* q = &data.vertices[data.indices[t + (e + 1) % 3] * kStride];
                const double dx = (p[0] - q[0]) * c.size.x, dy = (p[1] - q[1]) * c.size.y,
                             dz = (p[2] - q[2]) * c.size.z;
                longest = std::max(longest, std::sqrt(dx * dx + dy * dy + dz * dz));
            }
        EXPECT_LE(longest, std::sqrt(2.0) * engine::render::kTiledBoxFromMetres)
            << c.size.x << " x " << c.size.y << " x " << c.size.z;
    }
}

}  // namespace
}  // namespace render_test
