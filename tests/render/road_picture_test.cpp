// A bend of road pieces as a player sees it from above: one smooth asphalt surface over the joints,
// with no line across the road where one piece meets the next.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/physics/physics_body.h"
#include "platform/render/gl_renderer.h"
#include "render_harness.h"

namespace render_test {
namespace {

constexpr int kRoadBendScene = 6;

TEST_F(RenderTest, ABendOfRoadPiecesShowsNoSeamAtItsJoints) {
    load(kRenderScenes, kRoadBendScene);
    frames(1);
    const Picture p = picture();
    if (const char* folder = std::getenv("TRUCKGAME_PICTURES"))
        engine::render::writePng(std::string(folder) + "/road_bend.png", p.width, p.height, p.rgba);
    // Along each piece's lanes (clear of the centre and edge lines), across every joint: the asphalt's
    // own grain and nothing else. A piece's end drawn over its neighbour shows as a dark line.
    std::vector<int> shades;
    for (const auto& piece : object("/Roads").children()) {
        const auto* box = piece->getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const engine::Vec3 forward = piece->rotation() * engine::Vec3::forward();
        const engine::Vec3 right = piece->rotation() * engine::Vec3::right();
        for (double lane : {-3.5, -2.0, 2.0, 3.5})
            for (double along = -box->size.z / 2; along <= box->size.z / 2; along += 0.05) {
                const auto [x, y] = onScreen(*engine_, p, piece->position() + forward * along + right * lane);
                if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
                shades.push_back(p.at(x, y).luminance());
            }
    }
    ASSERT_GT(shades.size(), 2000u);
    std::vector<int> sorted = shades;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const int median = sorted[sorted.size() / 2];
    int off = 0;
    for (int s : shades)
        if (std::abs(s - median) > 30) ++off;
    EXPECT_EQ(off, 0) << "of " << shades.size() << " points on the lanes, around " << median;
}

}  // namespace
}  // namespace render_test
