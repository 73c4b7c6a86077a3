// The game's own screenshot paths, run as QA runs them: a scenario's `screenshot` line in the window
// and `--screenshot FILE --scene I`, each giving a PNG of what was on screen.

#include <gtest/gtest.h>
#include <stb_image.h>

#include "render_harness.h"
#include "unit/scenario/scenario_test_support.h"

namespace render_test {
namespace {

using scenario_test::runShell;
using scenario_test::ScratchFolder;

struct Png {
    int width = 0, height = 0;
    Rgb centre;
};

std::optional<Png> readPng(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* p = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    if (!p) return std::nullopt;
    Png png{w, h, {}};
    const unsigned char* c = p + (static_cast<std::size_t>(h / 2) * w + w / 2) * 3;
    png.centre = {c[0], c[1], c[2]};
    stbi_image_free(p);
    return png;
}

const std::string kRun = TRUCKGAME_BINARY;
const std::string kGame = kRun + " --scenes " + kRenderScenes;

TEST(Screenshots, AScenarioInTheWindowWritesWhatIsOnScreen) {
    ScratchFolder dir;
    const auto shot = dir / "box.png";
    const auto hidden = dir / "hidden.png";
    const auto scn = dir.write("shots.scn", "load 0\nstep 2\nscreenshot " + shot.string() +
                                                "\ndeactivate /RedBox\nstep\nscreenshot " + hidden.string() +
                                                "\nexpect visible /RedBox no\n");
    const auto r = runShell(kGame + " --scenario " + scn.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "scenario passed: 1 expectations\n");
    const auto box = readPng(shot);
    ASSERT_TRUE(box) << "no PNG at " << shot;
    EXPECT_EQ(box->width, 1280);
    EXPECT_EQ(box->height, 720);
    EXPECT_GT(box->centre.r, 150);
    EXPECT_LT(box->centre.g, 60);
    const auto gone = readPng(hidden);
    ASSERT_TRUE(gone);
    EXPECT_LT(gone->centre.r, gone->centre.b);  // the sky behind it
}

TEST(Screenshots, TheScreenshotOptionPhotographsAScene) {
    ScratchFolder dir;
    const auto shot = dir / "water.png";
    const auto r = runShell(kGame + " --screenshot " + shot.string() + " --scene 2 --frames 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "screenshot " + shot.string() + ": scene 2 \"Water\" after 3 frames\n");
    const auto png = readPng(shot);
    ASSERT_TRUE(png);
    EXPECT_GT(png->centre.b, png->centre.r);

    // A file that cannot be written is an error naming it, and the run says so.
    const auto bad =
        runShell(kGame + " --screenshot " + (dir / "no" / "such" / "x.png").string() + " --scene 0");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("cannot write"), std::string::npos) << bad.output;
}

// Drawing only reads: a drive through the level prints the same truck, to the last digit, in the
// window as headless.
TEST(Screenshots, TheSameDriveEndsInTheSamePlaceWithAndWithoutTheWindow) {
    ScratchFolder dir;
    const auto scn = dir.write("drive.scn",
                               "load 2\nstep 30\ndrive 1 0.3 4\nprint /Trucks/Truck1\ndrive 0.5 -0.5 2\n"
                               "print /Trucks/Truck1\nprint \"/Main Camera\"\n");
    const std::string game =
        std::string(TRUCKGAME_BINARY) + " --scenes " + kShippedScenes + " --scenario " + scn.string();
    const auto windowed = runShell(game);
    const auto headless = runShell(game + " --headless");
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(headless.output.find("/Trucks/Truck1"), std::string::npos) << headless.output;
    EXPECT_EQ(windowed.output, headless.output);
}

}  // namespace
}  // namespace render_test
