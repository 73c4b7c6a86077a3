// A model as a player sees it: drawn with its texture and its paint in the object's colour, its
// wheel turned by the wheel object that binds the wheel node, and two objects sharing the model at
// the cost of one.

#include <cstdlib>

#include "platform/render/gl_renderer.h"
#include "render_harness.h"

namespace render_test {
namespace {

constexpr int kModelScene = 4;

// The pictures are kept where a person can look at them (TRUCKGAME_PICTURES=folder).
void keep(const Picture& p, const char* name) {
    if (const char* folder = std::getenv("TRUCKGAME_PICTURES"))
        engine::render::writePng(std::string(folder) + "/" + name, p.width, p.height, p.rgba);
}

// By hue more than by brightness: the sides in the sun's shade are dim.
bool red(const Rgb& c) {
    return c.r > 80 && c.r > 2 * c.g && c.r > 2 * c.b;
}
bool yellow(const Rgb& c) {
    return c.r > 90 && c.g > 80 && 2 * c.b < std::min(c.r, c.g);
}
bool blue(const Rgb& c) {
    return c.b > 90 && c.b > c.r + 50 && c.b > c.g + 20;
}
// The wheel's light mark against its black tyre.
bool light(const Rgb& c) {
    return c.luminance() > 80 && std::abs(c.r - c.b) < 40;
}

// Share of a square of `half` pixels round a point that passes `test`.
template <class Test>
double around(const Picture& p, std::pair<int, int> at, int half, Test test) {
    return p.share(std::max(0, at.first - half), std::max(0, at.second - half),
                   std::min(p.width, at.first + half), std::min(p.height, at.second + half), test);
}

TEST_F(RenderTest, AModelIsDrawnWithItsTextureAndItsPaintInTheObjectsColour) {
    load(kRenderScenes, kModelScene);
    frames(1);
    const Picture p = picture();
    keep(p, "model.png");
    // The sign on the cart's left side (glTF's +X, the game's -X) shows its red and yellow checks.
    const auto sign = onScreen(*engine_, p, {-1.1, 1.0, 0});
    EXPECT_GT(around(p, sign, 40, red), 0.1);
    EXPECT_GT(around(p, sign, 40, yellow), 0.1);
    // Mirrored, the sign would stand on the cart's right, hidden from this camera.
    EXPECT_LT(p.share(0, 0, p.width, p.height, yellow), 0.05);
    // The body is painted in the object's blue; the sign and wheels keep their own colours.
    const auto body = onScreen(*engine_, p, {0, 1.45, 1.2});
    EXPECT_GT(around(p, body, 15, blue), 0.8);
    EXPECT_FALSE(blue(p.at(sign.first, sign.second)));
    // The second cart shares the model in red paint.
    const auto second = onScreen(*engine_, p, {3.5, 1.4, -4});
    EXPECT_GT(around(p, second, 10, red), 0.8);
}

TEST_F(RenderTest, ObjectsSharingAModelCostTheDrawsOfOne) {
    load(kRenderScenes, kModelScene);
    frames(1);
    auto drawCalls = [&] {
        picture();
        return screen_->renderer().lastStats().drawCalls;
    };
    const int both = drawCalls();
    object("/SecondCart").SetActive(false);
    EXPECT_EQ(drawCalls(), both);
    // The whole cart without its wheels, and the wheels: a few draws, not one per node or object.
    EXPECT_LE(both, 12);
}

TEST_F(RenderTest, AWheelNodeTurnsWithTheWheelObjectThatBindsIt) {
    load(kRenderScenes, kModelScene);
    object("/WheelCamera").SetActive(true);
    frames(1);
    const Picture before = picture();
    keep(before, "model_wheel_before.png");
    // The mark stands out of the tyre's outer side, a quarter of a metre off the axle.
    const auto top = onScreen(*engine_, before, {-1.33, 0.64, 1});
    const auto front = onScreen(*engine_, before, {-1.33, 0.4, 1.24});
    EXPECT_GT(around(before, top, 6, light), 0.5);
    EXPECT_LT(around(before, front, 6, light), 0.05);
    // Turned a quarter about its axle, as the vehicle controller turns a rolling wheel: the mark
    // on the rim goes from the top to the front.
    object("/Cart/Wheels/FrontLeft").setLocalRotation(engine::Quat::euler(90, 0, 0));
    frames(1);
    const Picture after = picture();
    keep(after, "model_wheel_after.png");
    EXPECT_LT(around(after, top, 6, light), 0.05);
    EXPECT_GT(around(after, front, 6, light), 0.5);
}

}  // namespace
}  // namespace render_test
