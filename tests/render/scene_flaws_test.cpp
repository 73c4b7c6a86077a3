// Flaws a player notices in the shipped scenes, looked at where they showed: two roads crossing in the
// city fighting for depth (stair-step flicker as the camera moves), road slabs at a bend that fight or
// leave gaps, and a lit flat roof striped by its own shadow (acne). Each is judged on the pixels of the
// surface in question, seen from a camera placed by hand, never by comparing whole images.
//
// TRUCKGAME_PICTURES=DIR writes each picture looked at to DIR, for a person to see what was judged.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frontend/MenuManager.h"
#include "mode2/TruckContorl.h"
#include "platform/components/mesh_renderer.h"
#include "platform/physics/physics_world.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_math.h"
#include "render_harness.h"

namespace render_test {
namespace {

using engine::Quat;
using engine::Vec3;

class SceneFlawsTest : public RenderTest {
  protected:
    // The scene as it is now, seen from `eye` looking at `target`.
    Picture view(const Vec3& eye, const Vec3& target, const std::string& name) {
        engine::FrameExtract frame;
        engine::extractFrame(engine_->activeScene(), frame);
        frame.camera.position = eye;
        frame.camera.rotation = Quat::lookRotation((target - eye).normalized());
        frame.camera.fieldOfView = 50;
        camera_ = frame.camera;
        Picture p;
        p.width = screen_->window().width();
        p.height = screen_->window().height();
        // Twice: the first picture lays out the kept shadow map for this view.
        for (int i = 0; i < 2; ++i) screen_->renderer().draw(frame, p.width, p.height);
        p.rgba = screen_->renderer().readPixels(p.width, p.height);
        screen_->window().present();
        if (const char* dir = std::getenv("TRUCKGAME_PICTURES"))
            engine::render::writePng(std::filesystem::path(dir) / (name + ".png"), p.width, p.height, p.rgba);
        return p;
    }

    // Where a world point lands in the last picture (pixels from the top left).
    std::pair<int, int> onScreen(const Picture& p, const Vec3& world) const {
        const auto vp = engine::render::perspective(camera_.fieldOfView, double(p.width) / p.height,
                                                    camera_.nearClip, camera_.farClip) *
                        engine::render::viewFromPose(camera_.position, camera_.rotation);
        float clip[4];
        const float in[4] = {float(world.x), float(world.y), float(world.z), 1.0f};
        for (int r = 0; r < 4; ++r) {
            clip[r] = 0;
            for (int c = 0; c < 4; ++c) clip[r] += vp.at(r, c) * in[c];
        }
        return {int((clip[0] / clip[3] * 0.5 + 0.5) * p.width),
                int((0.5 - clip[1] / clip[3] * 0.5) * p.height)};
    }

    // Pixels of the surface around `at` (a square of `half` pixels each way round its picture point) that
    // change by more than a fleck of texture when the camera moves by two centimetres: where two surfaces
    // fight for depth, such a move flips whole runs of pixels from one to the other.
    double flicker(const Vec3& eye, const Vec3& target, const Vec3& at, int half, const std::string& name) {
        const Picture a = view(eye, target, name);
        const Picture b = view(eye + Vec3{0.02, 0.01, 0.02}, target, name + "-moved");
        const auto [x, y] = onScreen(a, at);
        long long flipped = 0, all = 0;
        for (int j = y - half; j < y + half; ++j)
            for (int i = x - half; i < x + half; ++i, ++all)
                if (std::abs(a.at(i, j).luminance() - b.at(i, j).luminance()) > 40) ++flipped;
        return static_cast<double>(flipped) / static_cast<double>(all);
    }

    engine::CameraView camera_;
};

// Grass or bare ground showing through a road: green well above its red and blue.
bool greenish(const Rgb& c) {
    return c.g > c.r + 12 && c.g > c.b + 12;
}

// The crossing of an avenue and a street in the city, seen from a corner of it at a driver's height.
TEST_F(SceneFlawsTest, ACityJunctionShowsOneRoadWithoutFlicker) {
    load(kShippedScenes, 3);
    frames(2);
    const Vec3 junction{30, 0, 30}, eye{16, 6, 16};
    EXPECT_LT(flicker(eye, junction, junction, 60, "city-junction"), 0.01);
    const Picture p = view(eye, junction, "city-junction");
    const auto [x, y] = onScreen(p, junction);
    EXPECT_LT(p.share(x - 60, y - 40, x + 60, y + 40, greenish), 0.01) << "the ground shows through the road";
}

// The first bend of mode 1 level 1 seen from above its outer side: one surface all along, no slab
// fighting its neighbour, no grass in a wedge between two.
TEST_F(SceneFlawsTest, RoadSlabsAtABendJoinWithoutGapsOrFlicker) {
    load(kShippedScenes, 2);
    game::MenuManager::LevelSelectionNo = 1;
    auto error = engine_->loadSceneNow(2);
    ASSERT_FALSE(error) << *error;
    frames(2);
    ASSERT_TRUE(object("/Levels/Level1").activeInHierarchy());
    ASSERT_FALSE(object("/Levels/Level0").activeInHierarchy());
    // The bend turns right from (0, 100) to a heading of 50 degrees by (40, 183).
    const Vec3 bend{9.6, 0, 145.2}, eye{-30, 30, 100};
    EXPECT_LT(flicker(eye, bend, bend, 80, "level1-bend"), 0.01);
    const Picture p = view(eye, bend, "level1-bend");
    // Along the centre line of the bend, a strip of road as wide as the picture shows it.
    for (const Vec3& at : {Vec3{0.4, 0, 106.8}, Vec3{2.1, 0, 119.7}, Vec3{5.3, 0, 132.6},
                           Vec3{10.2, 0, 144.9}, Vec3{16.5, 0, 156.5}, Vec3{24.2, 0, 167.3}}) {
        const auto [x, y] = onScreen(p, at);
        SCOPED_TRACE(std::to_string(at.z));
        EXPECT_LT(p.share(x - 30, y - 6, x + 30, y + 6, greenish), 0.01);
    }
}

// The cargo trailer coupled in mode 2 level 0, seen as a player sees it: its roof, in full sun, and its
// back, which the sun lights at a slant (where a shadow map that cannot tell the face from itself
// draws stripes across it), are each one even colour.
TEST_F(SceneFlawsTest, TheTrailersLitFacesHaveNoShadowStripes) {
    load(kShippedScenes, 4);
    frames(2);
    engine::GameObject& cargo = object("/Levels/Level0/ResumePoint/Cargo1");
    cargo.SetActive(true);
    frames(1);
    const Vec3 at = cargo.position();
    const Quat turn = cargo.rotation();
    struct Face {
        const char* name;
        Vec3 centre, u, v, eye;
    } faces[] = {
        {"trailer-roof", {0, 3.4, 0}, {1.25, 0, 0}, {0, 0, 3.5}, {0.5, 7, -10}},
        // The right rear door's plain panel, between the doors' seam and its lock bar.
        {"trailer-back", {0.3, 2.2, -3.5}, {0.3, 0, 0}, {0, 1.2, 0}, {1, 3, -9}},
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        const Vec3 centre = at + turn * f.centre;
        const Picture p = view(at + turn * f.eye, centre, f.name);
        std::vector<int> light;
        for (double a = -0.66; a <= 0.66; a += 0.04)
            for (double b = -0.66; b <= 0.66; b += 0.04) {
                const auto [x, y] = onScreen(p, centre + turn * (f.u * a + f.v * b));
                light.push_back(p.at(x, y).luminance());
            }
        std::sort(light.begin(), light.end());
        const int median = light[light.size() / 2];
        EXPECT_GT(median, 60) << "the face is not lit";
        // A plain face in even light comes out as one colour to the last level or two; acne darkens
        // blotches of it by a few levels, in a regular pattern.
        const auto stray =
            std::count_if(light.begin(), light.end(), [&](int l) { return std::abs(l - median) > 2; });
        EXPECT_LE(stray, static_cast<long>(light.size() / 500))
            << "of " << light.size() << " points; median " << median;
    }
}

// Paints an object and everything under it a colour nothing else has, glowing so that light and fog
// leave it alone, to find it in the picture.
void paint(engine::GameObject& o) {
    if (auto* r = o.getComponent<engine::MeshRenderer>()) {
        r->color = {1, 0, 1};
        r->emission = 1;
        r->alpha = 1;
        r->texture.clear();
    }
    for (auto& child : o.children()) paint(*child);
}

bool magenta(const Rgb& c) {
    return c.r > 200 && c.b > 200 && c.g < 90;
}

// Mode 2 with the trailer coupled: the chase camera sits behind and above the whole rig, so the load
// takes a fair part of the picture and the road ahead of the truck shows beyond it.
TEST_F(SceneFlawsTest, TheCoupledChaseCameraShowsTheRoadAhead) {
    load(kShippedScenes, 4);
    frames(2);
    engine::GameObject& truck = object("/Trucks/Mode2Truck1");
    const engine::GameObject& resume = object("/Levels/Level0/ResumePoint");
    truck.setPosition(resume.position());
    truck.setRotation(resume.rotation());
    if (auto* physics = engine_->physics()) physics->teleported(truck);
    engine::GameObject& cargo = object("/Levels/Level0/ResumePoint/Cargo1");
    cargo.SetActive(true);
    object("/Levels/Level0/ParkedTrailer").SetActive(false);  // the coupling hides it
    object("/Main Camera").requireComponent<game::TruckContorl>().cameraAngel = true;
    frames(60);
    paint(cargo);
    const Picture p = picture();
    if (const char* dir = std::getenv("TRUCKGAME_PICTURES"))
        engine::render::writePng(std::filesystem::path(dir) / "coupled-chase.png", p.width, p.height, p.rgba);
    const double load = p.share(0, 0, p.width, p.height, magenta);
    EXPECT_GT(load, 0.03) << "the load is out of the picture";
    EXPECT_LT(load, 0.35) << "the load fills the picture";
    // Points on the road 20 and 40 m ahead of the truck are in the picture, not behind the load.
    engine::FrameExtract frame;
    engine::extractFrame(engine_->activeScene(), frame);
    camera_ = frame.camera;
    for (const double ahead : {20.0, 40.0}) {
        const auto [x, y] = onScreen(p, truck.position() + truck.forward() * ahead);
        SCOPED_TRACE(ahead);
        ASSERT_TRUE(x > 0 && x < p.width && y > 0 && y < p.height) << x << ", " << y;
        EXPECT_FALSE(magenta(p.at(x, y)));
    }
}

// At the finish of a mode 2 level the win camera shows the truck and its load from the side, and
// neither post of the finish arch stands in the picture.
TEST_F(SceneFlawsTest, TheFinishCameraShowsNoPostOfTheArch) {
    load(kShippedScenes, 4);
    frames(2);
    engine::GameObject& truck = object("/Trucks/Mode2Truck1");
    engine::GameObject& finish = object("/Levels/Level0/Finish");
    // As it arrives: its front just inside the finish zone.
    truck.setPosition(finish.position() + engine::Vec3{0, 0.1, -7});
    truck.setRotation(finish.rotation());
    if (auto* physics = engine_->physics()) physics->teleported(truck);
    frames(10);
    ASSERT_TRUE(object("/Trucks/Mode2Truck1/WinCamera").activeInHierarchy())
        << "the win sequence did not start";
    paint(object("/Levels/Level0/Finish/PillarLeft"));
    paint(object("/Levels/Level0/Finish/PillarRight"));
    const Picture p = picture();
    if (const char* dir = std::getenv("TRUCKGAME_PICTURES"))
        engine::render::writePng(std::filesystem::path(dir) / "finish-camera.png", p.width, p.height, p.rgba);
    EXPECT_LT(p.share(0, 0, p.width, p.height, magenta), 0.002);
}

}  // namespace
}  // namespace render_test
