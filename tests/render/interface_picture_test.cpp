// The interface drawn over the level, judged as a player would see it: the pause button is a blue
// button in the top right corner, a tap on it brings up the dark pause panel with its white labels,
// and a won level shows the ad placeholders in the four corners.

#include <gtest/gtest.h>
#include <stb_image.h>

#include "render_harness.h"
#include "unit/scenario/scenario_test_support.h"

namespace render_test {
namespace {

using scenario_test::runShell;
using scenario_test::ScratchFolder;

std::optional<Picture> readPicture(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* p = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!p) return std::nullopt;
    Picture picture{w, h, std::vector<unsigned char>(p, p + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(p);
    return picture;
}

TEST(InterfacePictures, HudPausePanelAndResultAdsAreDrawnWhereTheSceneSaysAndTapsReachThem) {
    ScratchFolder dir;
    const auto hud = dir / "hud.png", paused = dir / "paused.png", won = dir / "won.png";
    const auto scn = dir.write(
        "hud.scn", "load 2\nstep 2\ntap 640 476\nscreenshot " + hud.string() +
                       "\ntap 1220 98\nexpect visible /Canvas/PausePanal yes\nscreenshot " + paused.string() +
                       "\ntap 640 320\ncall GameManager.Win\nstep\nscreenshot " + won.string() + "\n");
    const auto r = runShell(std::string(TRUCKGAME_BINARY) + " --scenes " + kShippedScenes + " --scenario " +
                            scn.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto a = readPicture(hud), b = readPicture(paused), c = readPicture(won);
    ASSERT_TRUE(a && b && c);
    const auto blue = [](Rgb p) { return p.r < 110 && p.b > p.r + 100 && p.b > p.g + 40; };  // not the sky
    const auto white = [](Rgb p) { return p.r > 215 && p.g > 215 && p.b > 215; };
    const auto cream = [](Rgb p) { return p.r > 220 && p.g > 210 && p.b > 150 && p.b < 215; };
    // The pause button: blue, with its name in white on it.
    EXPECT_GT(a->share(1188, 66, 1252, 130, blue), 0.5);
    EXPECT_GT(a->share(1188, 66, 1252, 130, white), 0.02);
    // The pause panel darkens the middle of the picture; its resume button carries a white label.
    EXPECT_GT(b->share(420, 150, 860, 270, [](Rgb p) { return p.luminance() < 90; }),
              a->share(420, 150, 860, 270, [](Rgb p) { return p.luminance() < 90; }) + 0.3);
    EXPECT_GT(b->share(515, 292, 765, 348, blue), 0.4);
    EXPECT_GT(b->share(515, 292, 765, 348, white), 0.02);
    // Won: banner placeholders in the four corners, marked as such.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{964, 4}, std::pair{4, 674}, std::pair{964, 674}})
        EXPECT_GT(c->share(x, y, x + 310, y + 40, cream), 0.5) << x << ", " << y;
    EXPECT_LT(a->share(4, 674, 314, 714, cream), 0.1);  // none there while the level ran
}

}  // namespace
}  // namespace render_test
