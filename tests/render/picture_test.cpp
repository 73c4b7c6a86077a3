// What a player would notice in the picture: the object in front of the camera fills the centre in
// its colour, a camera that takes over changes the view, running water's texture moves with its
// offset, a box darkens the ground in its shadow, and the chase camera keeps the truck in view.

#include <cmath>

#include "platform/components/mesh_renderer.h"
#include "platform/core/vehicle_driver.h"
#include "platform/physics/physics_world.h"
#include "render_harness.h"

namespace render_test {
namespace {

bool reddish(const Rgb& c) {
    return c.r > 150 && c.g < 60 && c.b < 60;
}

TEST_F(RenderTest, AnObjectOfAKnownColourInFrontOfTheCameraFillsTheCentre) {
    load(kRenderScenes, 0);
    frames(1);
    const Picture p = picture();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_TRUE(reddish(p.centre())) << p.centre().r << " " << p.centre().g << " " << p.centre().b;
    // The box fills the middle of the picture and nothing else: the corners show the sky.
    EXPECT_GT(p.share(560, 300, 720, 420, reddish), 0.99);
    EXPECT_FALSE(reddish(p.at(20, 20)));
    EXPECT_GT(p.at(20, 20).b, p.at(20, 20).r);

    // Hidden, it is gone from the picture.
    object("/RedBox").SetActive(false);
    EXPECT_FALSE(reddish(picture().centre()));
}

TEST_F(RenderTest, TheShownCameraWithTheHighestDepthGivesThePicture) {
    load(kRenderScenes, 1);
    frames(1);
    auto blue = [](const Rgb& c) { return c.b > 120 && c.r < 80 && c.g < 80; };
    auto yellow = [](const Rgb& c) { return c.r > 120 && c.g > 120 && c.b < 80; };
    const Picture chase = picture();
    EXPECT_TRUE(blue(chase.centre()))
        << chase.centre().r << " " << chase.centre().g << " " << chase.centre().b;

    // The police camera (depth 1) takes over while it is shown: it looks at the wall's other side.
    object("/PoliceView").SetActive(true);
    const Picture police = picture();
    EXPECT_TRUE(yellow(police.centre()));
    EXPECT_GT(police.differingPixels(chase), police.width * police.height / 2);

    // Hidden again, the picture is the chase camera's once more.
    object("/PoliceView").SetActive(false);
    EXPECT_EQ(picture().differingPixels(chase), 0);
}

TEST_F(RenderTest, TheWaterOffsetMovesItsTexture) {
    load(kRenderScenes, 2);
    frames(1);
    auto& water = object("/Water").requireComponent<engine::MeshRenderer>();
    const Picture still = picture();
    water.textureOffset = {0.125, 0, 0};
    const Picture moved = picture();
    EXPECT_GT(moved.differingPixels(still, 8), moved.width * moved.height / 10);
    // The ripples run across u: a whole turn of the texture brings the same picture back.
    water.textureOffset = {1.0, 0, 0};
    EXPECT_LT(picture().differingPixels(still, 8), still.width * still.height / 100);
}

TEST_F(RenderTest, AShadowDarkensTheGroundUnderABox) {
    load(kRenderScenes, 3);
    frames(1);
    // The sun stands straight above: the shadow lies right under the box, and the camera looks at it
    // past the box's front.
    const Picture p = picture();
    const auto [sx, sy] = onScreen(*engine_, p, {0, 0, -0.4});
    const auto [lx, ly] = onScreen(*engine_, p, {-6, 0, -0.4});
    const Rgb shade = p.at(sx, sy), lit = p.at(lx, ly);
    EXPECT_LT(shade.luminance(), lit.luminance() * 3 / 4)
        << "shade " << shade.luminance() << ", lit " << lit.luminance();

    // Without a box there is no shade, so the darkness came from the shadow map.
    object("/Box").SetActive(false);
    const Picture bare = picture();
    EXPECT_GT(bare.at(sx, sy).luminance(), lit.luminance() * 9 / 10);
}

// A moving box's shadow goes with it: where it was, the ground is lit again (the moving casters are
// drawn over a copy of the still ones' map, and what they left there must be wiped each frame).
TEST_F(RenderTest, AMovingBoxsShadowLeavesNoTraceWhereItWas) {
    load(kRenderScenes, 3);
    frames(1);
    const Picture first = picture();
    const auto [sx, sy] = onScreen(*engine_, first, {0, 0, -0.4});
    const auto [nx, ny] = onScreen(*engine_, first, {3, 0, -0.4});
    const auto [lx, ly] = onScreen(*engine_, first, {-6, 0, -0.4});
    const int lit = first.at(lx, ly).luminance();
    ASSERT_LT(first.at(sx, sy).luminance(), lit * 3 / 4);
    // Step by step to the right, as something driving along would.
    engine::GameObject& box = object("/Box");
    const engine::Vec3 start = box.position();
    Picture p;
    for (int i = 1; i <= 10; ++i) {
        box.setPosition(start + engine::Vec3{0.3 * i, 0, 0});
        p = picture();
    }
    EXPECT_GT(p.at(sx, sy).luminance(), lit * 9 / 10) << "a shadow is left where the box was";
    EXPECT_LT(p.at(nx, ny).luminance(), lit * 3 / 4) << "no shadow where the box is";
}

// While the truck drives, its shadow is drawn over the kept map of the still casters frame after frame;
// the picture is the one a shadow map drawn afresh gives.
TEST_F(RenderTest, TheDrivingTrucksShadowIsAsIfTheMapWereDrawnAfresh) {
    load(kShippedScenes, 2);
    frames(2);
    engine::GameObject& truck = object("/Trucks/Truck1");
    const engine::Vec3 start = truck.position();
    for (int i = 0; i < 40; ++i) {
        truck.setPosition(start + engine::Vec3{0, 0, 0.25 * i});
        if (auto* physics = engine_->physics()) physics->teleported(truck);
        frames(1);
        picture();
    }
    const Picture kept = picture();
    EXPECT_FALSE(screen_->renderer().lastStats().staticShadowRedrawn);
    // A new map size makes the renderer start its maps over; back at the old size, all is drawn anew.
    auto settings = screen_->renderer().settings();
    const int size = settings.shadowMapSize;
    settings.shadowMapSize = size / 2;
    screen_->renderer().setSettings(settings);
    picture();
    settings.shadowMapSize = size;
    screen_->renderer().setSettings(settings);
    const Picture fresh = picture();
    EXPECT_TRUE(screen_->renderer().lastStats().staticShadowRedrawn);
    EXPECT_EQ(fresh.differingPixels(kept), 0);
}

// In the mode 1 level the chase camera follows the truck: the truck stays in the middle of the picture
// while the road moves past it.
TEST_F(RenderTest, TheChaseCamerasPictureFollowsTheTruck) {
    load(kShippedScenes, 2);
    frames(2);
    engine::GameObject& truck = object("/Trucks/Truck1");
    ASSERT_TRUE(truck.activeInHierarchy());
    // Paint the truck a colour nothing else has, glowing so that light and fog leave it alone.
    std::function<void(engine::GameObject&)> paint = [&](engine::GameObject& o) {
        if (auto* r = o.getComponent<engine::MeshRenderer>()) {
            r->color = {1, 0, 1};
            r->emission = 1;
            r->alpha = 1;
            r->texture.clear();
        }
        for (auto& child : o.children()) paint(*child);
    };
    paint(truck);
    auto magenta = [](const Rgb& c) { return c.r > 200 && c.b > 200 && c.g < 90; };
    auto centreOfTruck = [&](const Picture& p) {
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < p.height; y += 2)
            for (int x = 0; x < p.width; x += 2)
                if (magenta(p.at(x, y))) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return std::tuple{n, n ? sx / n : 0, n ? sy / n : 0};
    };
    const Picture before = picture();
    const auto [n0, x0, y0] = centreOfTruck(before);
    ASSERT_GT(n0, 500) << "the truck is not in the picture";
    const engine::Vec3 start = truck.position();

    engine::VehicleDriver* driver = engine::defaultVehicleDriver();
    ASSERT_NE(driver, nullptr);
    auto error = driver->drive(*engine_, 1.0, 0.0, 4.0);
    ASSERT_FALSE(error) << *error;
    ASSERT_GT(engine::distance(truck.position(), start), 10.0);
    const Picture after = picture();
    const auto [n1, x1, y1] = centreOfTruck(after);
    ASSERT_GT(n1, 500) << "the truck left the picture";
    EXPECT_NEAR(x1, x0, before.width * 0.08);
    EXPECT_NEAR(y1, y0, before.height * 0.12);
    EXPECT_NEAR(x1, before.width / 2.0, before.width * 0.1);
    // The world around it moved: the pictures differ beyond the truck.
    EXPECT_GT(after.differingPixels(before), before.width * before.height / 20);
}

}  // namespace
}  // namespace render_test
