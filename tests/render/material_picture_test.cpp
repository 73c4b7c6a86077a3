// Materials and light as a player sees them: a smooth surface catches the sun's highlight where a
// rough one of the same colour does not, a lamp brighter than its colour burns toward white while a
// marker keeps its colour, faces that look down take the ground's colour, and the sky shows the sun's
// disc and clouds as the scene asks. The material's figures reach the GPU in their ranges, whatever
// a scene file says.

#include <cmath>
#include <limits>

#include "platform/components/mesh_renderer.h"
#include "platform/components/scene_lighting.h"
#include "platform/render/draw_batches.h"
#include "platform/render/render_math.h"
#include "render_harness.h"

namespace render_test {
namespace {

constexpr int kMaterials = 5;

// The brightest pixel in a square of `half` pixels around the point.
int brightestNear(const Picture& p, std::pair<int, int> at, int half) {
    int best = 0;
    for (int y = std::max(0, at.second - half); y < std::min(p.height, at.second + half); ++y)
        for (int x = std::max(0, at.first - half); x < std::min(p.width, at.first + half); ++x)
            best = std::max(best, p.at(x, y).luminance());
    return best;
}

TEST(MaterialFigures, ReachTheInstanceInTheirRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double roughness, metalness, emission;
        float wantRoughness, wantMetalness, wantEmission;
    };
    const Case cases[] = {
        {0.8, 0.0, 0.0, 0.8f, 0.0f, 0.0f},     // the defaults
        {0.3, 1.0, 2.5, 0.3f, 1.0f, 2.5f},     // polished metal, a lamp
        {0.0, -1.0, -3.0, 0.04f, 0.0f, 0.0f},  // a mirror keeps a highlight some pixels catch
        {7.0, 4.0, 99.0, 1.0f, 1.0f, 16.0f},   // beyond the ends
        {nan, nan, nan, 0.8f, 0.0f, 0.0f},     // not numbers: the defaults
    };
    for (const Case& c : cases) {
        engine::DrawItem item;
        item.roughness = c.roughness;
        item.metalness = c.metalness;
        item.emission = c.emission;
        const auto in = engine::render::instanceOf(item);
        EXPECT_FLOAT_EQ(in.f[20], c.wantRoughness) << c.roughness;
        EXPECT_FLOAT_EQ(in.f[21], c.wantMetalness) << c.metalness;
        EXPECT_FLOAT_EQ(in.f[3], c.wantEmission) << c.emission;
    }
}

// A lamp gets a halo in the picture (never in the shadow map), facing the eye and wider than the lamp;
// a marker that glows only in its own colour gets none.
TEST(LampHalos, ALampGetsAHaloFacingTheEyeAndAMarkerNone) {
    engine::FrameExtract f;
    engine::DrawItem lamp, marker;
    lamp.objectId = 1;
    lamp.position = {2, 1, 20};
    lamp.size = {0.4, 0.3, 0.05};
    lamp.color = {1, 0.05, 0.02};
    lamp.emission = 2;
    marker = lamp;
    marker.objectId = 2;
    marker.position = {-2, 1, 20};
    marker.emission = 1;
    f.items = {lamp, marker};
    const engine::Vec3 eye{0, 2, 0};
    const auto planes =
        engine::render::frustumPlanes(engine::render::perspective(60, 16.0 / 9.0, 0.3, 1000) *
                                      engine::render::viewFromPose(eye, engine::Quat::identity()));
    auto numbers = [](const std::string& name) { return name == engine::render::kHaloTexture ? 7 : 0; };
    engine::render::Batcher batcher(numbers);
    engine::render::BatchList out;
    batcher.build(f, planes, engine::render::BatchFilter::Visible, {}, eye, out);
    ASSERT_EQ(out.instances.size(), 3u);
    int halos = 0;
    for (const auto& b : out.batches) {
        if (b.texture != 7) continue;
        ++halos;
        EXPECT_TRUE(b.transparent);
        EXPECT_EQ(b.mesh, static_cast<int>(engine::MeshKind::Plane));
        ASSERT_EQ(b.count, 1u);
        const auto& h = out.instances[b.first].f;
        // Its face, the plane's +y turned by the halo's rotation, looks at the eye.
        const engine::Quat q{h[7], h[4], h[5], h[6]};
        const engine::Vec3 face = q * engine::Vec3{0, 1, 0};
        const engine::Vec3 toEye = (eye - engine::Vec3{h[0], h[1], h[2]}).normalized();
        EXPECT_GT(engine::dot(face, toEye), 0.999);
        EXPECT_GT(h[8], 0.4f);           // wider than the lamp
        EXPECT_NEAR(h[12], 1.0f, 1e-6);  // in the lamp's colour
        EXPECT_GT(h[15], 0.0f);          // and partly covering
        EXPECT_NEAR(h[0], 2.0f, 0.2f);   // at the lamp, not at the marker
    }
    EXPECT_EQ(halos, 1);

    batcher.build(f, planes, engine::render::BatchFilter::MovingCasters, {}, eye, out);
    for (const auto& b : out.batches) EXPECT_NE(b.texture, 7) << "a halo casts a shadow";
}

// A lamp drawn by a model's node (a truck's brake lamp) gets its halo round the node's own middle and
// as large as the node, not as large as the model's scale of 1 m at the object's origin.
TEST(LampHalos, AModelLampsHaloSitsOnTheNodeAndMatchesItsSize) {
    engine::FrameExtract f;
    engine::DrawItem lamp;
    lamp.objectId = 1;
    lamp.position = {2, 1, 20};
    lamp.size = {1, 1, 1};
    lamp.color = {1, 0.05, 0.02};
    lamp.emission = 2;
    lamp.model = "truck.glb";
    lamp.node = "light_brake_l";
    f.items = {lamp};
    engine::render::DrawShape shape;
    shape.parts = {{40, 0}};
    shape.center = {0.5, 0, 0};
    shape.radius = 0.2;
    const engine::Vec3 eye{0, 2, 0};
    const auto planes =
        engine::render::frustumPlanes(engine::render::perspective(60, 16.0 / 9.0, 0.3, 1000) *
                                      engine::render::viewFromPose(eye, engine::Quat::identity()));
    auto numbers = [](const std::string& name) { return name == engine::render::kHaloTexture ? 7 : 0; };
    engine::render::Batcher batcher(numbers, [&](const engine::DrawItem&) { return &shape; });
    engine::render::BatchList out;
    batcher.build(f, planes, engine::render::BatchFilter::Visible, {}, eye, out);
    int halos = 0;
    for (const auto& b : out.batches) {
        if (b.texture != 7) continue;
        ++halos;
        const auto& h = out.instances[b.first].f;
        EXPECT_NEAR(h[0], 2.5f, 0.1f) << "not at the node's middle";
        EXPECT_GT(h[8], 0.4f) << "no wider than the lamp";
        EXPECT_LT(h[8], 1.2f) << "as wide as the model's whole scale";
        EXPECT_NEAR(h[12], 1.0f, 1e-6);
    }
    EXPECT_EQ(halos, 1);
}

TEST_F(RenderTest, ASmoothSurfaceCatchesTheSunsHighlightWhereARoughOneDoesNot) {
    load(kRenderScenes, kMaterials);
    frames(1);
    const Picture p = picture();
    // The sun shines from behind the camera and above: the highlight sits on the spheres' upper front.
    const auto rough = onScreen(*engine_, p, {-2, 2.6, -1.3});
    const auto smooth = onScreen(*engine_, p, {2, 2.6, -1.3});
    const int roughBest = brightestNear(p, rough, 60), smoothBest = brightestNear(p, smooth, 60);
    EXPECT_GT(smoothBest, roughBest + 30) << "smooth " << smoothBest << ", rough " << roughBest;

    // Made as rough as the other, it looks the same: the difference came from the material.
    object("/Smooth").requireComponent<engine::MeshRenderer>().roughness = 1;
    const Picture same = picture();
    EXPECT_NEAR(brightestNear(same, smooth, 60), roughBest, 3);
}

TEST_F(RenderTest, ALampBurnsTowardWhiteWhileAMarkerKeepsItsColour) {
    load(kRenderScenes, kMaterials);
    frames(1);
    const Picture p = picture();
    const auto [mx, my] = onScreen(*engine_, p, {-2, 4.6, -0.5});
    const auto [lx, ly] = onScreen(*engine_, p, {2, 4.6, -0.5});
    const Rgb marker = p.at(mx, my), lamp = p.at(lx, ly);
    EXPECT_GT(marker.r, 240);
    EXPECT_LT(marker.g, 110) << "the marker's red turned " << marker.r << " " << marker.g << " " << marker.b;
    EXPECT_GT(lamp.r, 240);
    EXPECT_GT(lamp.g, marker.g + 60) << "the lamp is no brighter than its colour";
    EXPECT_GT(lamp.b, marker.b + 60);
}

TEST_F(RenderTest, FacesThatLookDownTakeTheGroundsColour) {
    load(kRenderScenes, kMaterials);
    frames(1);
    auto& light = object("/Light").requireComponent<engine::SceneLighting>();
    // The underside of the rough sphere, turned toward the ground.
    auto underside = [&](const engine::Vec3& ground) {
        light.groundColor = ground;
        const Picture p = picture();
        const auto [x, y] = onScreen(*engine_, p, {-2, 0.75, -0.6});
        return p.at(x, y);
    };
    const Rgb red = underside({0.6, 0.05, 0.05}), blue = underside({0.05, 0.05, 0.6});
    EXPECT_GT(red.r - red.b, blue.r - blue.b + 20)
        << "red ground " << red.r << " " << red.b << ", blue ground " << blue.r << " " << blue.b;
}

TEST_F(RenderTest, TheSkyShowsTheSunsDiscAndTheCloudsItIsGiven) {
    load(kRenderScenes, kMaterials);
    frames(1);
    // Looking up toward the sun (its light travels along +z and down at half that slope).
    object("/Camera").setLocalEulerAngles({-std::atan(0.5) * 180 / 3.14159265358979, 180, 0});
    const Picture sun = picture();
    const Rgb disc = sun.centre(), beside = sun.at(sun.width / 2 + 200, sun.height / 2);
    EXPECT_GT(disc.luminance(), 245);
    EXPECT_LT(beside.luminance(), disc.luminance() - 25);

    // Clouds break the gradient up: neighbouring patches of sky differ once there are clouds.
    object("/Camera").setLocalEulerAngles({-60, 0, 0});
    auto patchiness = [&] {
        const Picture p = picture();
        int spread = 0;
        for (int y = 40; y < p.height / 2; y += 40)
            for (int x = 40; x < p.width - 120; x += 40) {
                const int l = p.at(x, y).luminance();
                spread = std::max(spread, std::abs(l - p.at(x + 120, y).luminance()));
            }
        return spread;
    };
    const int clear = patchiness();
    object("/Light").requireComponent<engine::SceneLighting>().cloudCover = 0.8;
    const int cloudy = patchiness();
    EXPECT_LT(clear, 6);
    EXPECT_GT(cloudy, 14);
}

// A software renderer lights the vertices and blends the light across each triangle: the same scene
// reads the same, its lamp burning as before, and barely a pixel differs from the light worked out for
// every pixel. (What it gives up is a highlight smaller than the space between two vertices: the
// smooth sphere's pinpoint of sun.)
TEST_F(RenderTest, LightingTheVerticesKeepsThePicture) {
    load(kRenderScenes, kMaterials);
    frames(1);
    auto settings = screen_->renderer().settings();
    settings.vertexLighting = false;
    screen_->renderer().setSettings(settings);
    const Picture perPixel = picture();
    settings.vertexLighting = true;
    screen_->renderer().setSettings(settings);
    const Picture perVertex = picture();
    const long long all = perPixel.width * perPixel.height;
    EXPECT_LT(perVertex.differingPixels(perPixel), all / 100) << "the picture changed";
    EXPECT_GT(perVertex.differingPixels(perPixel, 0), 0) << "the vertices were not lit on their own";
    long long total = 0;
    for (int y = 0; y < perPixel.height; y += 4)
        for (int x = 0; x < perPixel.width; x += 4)
            total += std::abs(perVertex.at(x, y).luminance() - perPixel.at(x, y).luminance());
    // On average within a few steps of 255 (a light term lost or doubled moves it by tens).
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(all / 16), 4.0)
        << "the picture is lit differently";
    // The faces that look down still take the ground's light, the lit ones the sun's.
    const auto under = onScreen(*engine_, perVertex, {-2, 0.75, -0.6});
    const auto over = onScreen(*engine_, perVertex, {-2, 2.6, -1.3});
    EXPECT_NEAR(perVertex.at(under.first, under.second).luminance(),
                perPixel.at(under.first, under.second).luminance(), 6);
    EXPECT_NEAR(perVertex.at(over.first, over.second).luminance(),
                perPixel.at(over.first, over.second).luminance(), 6);
    const auto [lx, ly] = onScreen(*engine_, perVertex, {2, 4.6, -0.5});
    EXPECT_GT(perVertex.at(lx, ly).g, 150) << "the lamp no longer burns toward white";

    // In the sun's shadow (the box's, the sun straight above it), lit at the vertices too.
    load(kRenderScenes, 3);
    frames(1);
    settings.vertexLighting = false;
    screen_->renderer().setSettings(settings);
    const Picture shadowPerPixel = picture();
    settings.vertexLighting = true;
    screen_->renderer().setSettings(settings);
    const Picture shadowPerVertex = picture();
    for (const engine::Vec3 point : {engine::Vec3{0, 0, -0.4}, engine::Vec3{-6, 0, -0.4}}) {
        const auto [x, y] = onScreen(*engine_, shadowPerVertex, point);
        EXPECT_NEAR(shadowPerVertex.at(x, y).luminance(), shadowPerPixel.at(x, y).luminance(), 6) << point.x;
    }
    EXPECT_LT(shadowPerVertex.differingPixels(shadowPerPixel), all / 100);
}

// With several samples a pixel the edges are softened and nothing else changes: the pictures differ
// along the spheres' and boxes' outlines only.
TEST_F(RenderTest, AntiAliasingSoftensTheOutlinesAndNothingElse) {
    load(kRenderScenes, kMaterials);
    frames(1);
    auto settings = screen_->renderer().settings();
    settings.multisamples = 0;
    screen_->renderer().setSettings(settings);
    const Picture sharp = picture();
    EXPECT_EQ(screen_->renderer().lastStats().samples, 1);
    settings.multisamples = 4;
    screen_->renderer().setSettings(settings);
    const Picture smooth = picture();
    EXPECT_EQ(screen_->renderer().lastStats().samples, 4);
    const long long differing = smooth.differingPixels(sharp);
    EXPECT_GT(differing, 400) << "the outlines are as jagged as before";
    EXPECT_LT(differing, sharp.width * sharp.height / 50) << "more than the outlines changed";
    // Inside a sphere, away from its outline, the pixel is the same.
    const auto [x, y] = onScreen(*engine_, sharp, {-2, 2, -1.5});
    EXPECT_EQ(smooth.at(x, y).luminance(), sharp.at(x, y).luminance());
}

}  // namespace
}  // namespace render_test
