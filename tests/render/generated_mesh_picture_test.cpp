// A mesh made in code as a player sees it: drawn in its vertices' colours, throwing its shadow, kept
// with the scenery and the kept shadow map once it stands still, and shared by the objects showing it
// at the cost of one draw.

#include <cstdlib>

#include "platform/components/generated_mesh.h"
#include "platform/components/mesh_renderer.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_renderer.h"
#include "render_harness.h"

namespace render_test {
namespace {

constexpr int kShadowScene = 3;

// A flat square of `half` metres either way, facing up, in one colour of its own (no paint).
engine::GeneratedMeshPtr square(double half, const engine::Vec3& colour) {
    engine::GeneratedPart part;
    engine::VertexMaterial m;
    m.color = colour;
    m.paint = 0;
    const engine::Vec3 up{0, 1, 0};
    const auto a = part.addVertex({-half, 0, -half}, up, 0, 0, m);
    const auto b = part.addVertex({-half, 0, half}, up, 0, 1, m);
    const auto c = part.addVertex({half, 0, half}, up, 1, 1, m);
    const auto d = part.addVertex({half, 0, -half}, up, 1, 0, m);
    part.addTriangle(a, b, c);
    part.addTriangle(a, c, d);
    std::vector<engine::GeneratedPart> parts;
    parts.push_back(std::move(part));
    return std::make_shared<engine::GeneratedMesh>("test square", std::move(parts));
}

bool orange(const Rgb& c) {
    return c.r > 150 && c.g > 50 && c.g < c.r - 40 && c.b < c.r - 100;
}

class GeneratedMeshPictureTest : public RenderTest {
  protected:
    // The shadow scene with a generated square instead of its box, 3 m over the ground.
    void SetUp() override {
        RenderTest::SetUp();
        load(kRenderScenes, kShadowScene);
        object("/Box").SetActive(false);
        mesh_ = square(1.5, {0.9, 0.35, 0.05});
        engine::GameObject& roof = engine_->activeScene()->createRoot("Roof");
        roof.setLocalPosition({0, 3, 0});
        roof.addComponent<engine::MeshRenderer>().generated = mesh_;
        frames(1);
    }
    void keep(const Picture& p, const char* name) {
        if (const char* folder = std::getenv("TRUCKGAME_PICTURES"))
            engine::render::writePng(std::string(folder) + "/" + name, p.width, p.height, p.rgba);
    }

    engine::GeneratedMeshPtr mesh_;
};

TEST_F(GeneratedMeshPictureTest, IsDrawnInItsOwnColoursAndThrowsItsShadow) {
    const Picture p = picture();
    keep(p, "generated_mesh.png");
    const auto [mx, my] = onScreen(*engine_, p, {0, 3, 0});
    EXPECT_TRUE(orange(p.at(mx, my))) << p.at(mx, my).r << " " << p.at(mx, my).g << " " << p.at(mx, my).b;
    // The sun stands straight above: the shade lies under the square, seen past its near edge.
    const auto [sx, sy] = onScreen(*engine_, p, {0, 0, -1.0});
    const auto [lx, ly] = onScreen(*engine_, p, {-6, 0, -1.0});
    const int lit = p.at(lx, ly).luminance();
    EXPECT_LT(p.at(sx, sy).luminance(), lit * 3 / 4);
    // Nothing of it once its object is hidden: the shade and the colour came from the mesh.
    object("/Roof").SetActive(false);
    const Picture bare = picture();
    EXPECT_GT(bare.at(sx, sy).luminance(), lit * 9 / 10);
    EXPECT_FALSE(orange(bare.at(mx, my)));
}

TEST_F(GeneratedMeshPictureTest, StandingStillItIsKeptWithTheSceneryAndItsShadowMap) {
    for (int i = 0; i <= engine::render::MotionTracker::kStillFrames; ++i) picture();
    const Picture settled = picture();
    const auto& stats = screen_->renderer().lastStats();
    // Drawn from the kept buffer and the kept shadow map: nothing sent or cast again this frame.
    EXPECT_EQ(stats.sceneryInstances, 2);  // the ground and the square
    EXPECT_EQ(stats.instanceBytesUploaded, 0);
    EXPECT_EQ(stats.shadowCasters, 0);
    EXPECT_FALSE(stats.staticShadowRedrawn);
    const auto [sx, sy] = onScreen(*engine_, settled, {0, 0, -1.0});
    const auto [lx, ly] = onScreen(*engine_, settled, {-6, 0, -1.0});
    EXPECT_LT(settled.at(sx, sy).luminance(), settled.at(lx, ly).luminance() * 3 / 4);
}

TEST_F(GeneratedMeshPictureTest, ObjectsShowingOneMeshShareOneDraw) {
    picture();
    const int one = screen_->renderer().lastStats().drawCalls;
    engine::GameObject& second = engine_->activeScene()->createRoot("Second");
    second.setLocalPosition({4, 3, 0});
    second.addComponent<engine::MeshRenderer>().generated = mesh_;
    // The same content made again, as a scene loaded anew makes it, is the same upload and draw.
    engine::GameObject& third = engine_->activeScene()->createRoot("Third");
    third.setLocalPosition({-4, 3, 0});
    third.addComponent<engine::MeshRenderer>().generated = square(1.5, {0.9, 0.35, 0.05});
    const Picture p = picture();
    EXPECT_EQ(screen_->renderer().lastStats().drawCalls, one);
    EXPECT_TRUE(
        orange(p.at(onScreen(*engine_, p, {4, 3, 0}).first, onScreen(*engine_, p, {4, 3, 0}).second)));
    EXPECT_TRUE(
        orange(p.at(onScreen(*engine_, p, {-4, 3, 0}).first, onScreen(*engine_, p, {-4, 3, 0}).second)));
}

}  // namespace
}  // namespace render_test
