// The interface drawn over the level, judged as a player would see it: the pause button is a dark
// plate with the white pause icon in the top right corner, the points fit their box, a tap on it brings up
// the dark pause panel with its orange buttons and white labels, and a won level shows the ad placeholders in
// the four corners.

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
    const auto hud = dir / "hud.png", pulse = dir / "pulse.png", paused = dir / "paused.png",
               won = dir / "won.png";
    const auto scn = dir.write(
        "hud.scn", "store score 2147483640\nload 2\nstep 2\ntap 640 476\nscreenshot " + hud.string() +
                       "\nstore score 88888888\nstep 3\nscreenshot " + pulse.string() +
                       "\ntap 1220 98\nexpect visible /Canvas/PausePanal yes\nscreenshot " + paused.string() +
                       "\ntap 640 320\ncall GameManager.Win\nstep\nscreenshot " + won.string() + "\n");
    const auto r = runShell(std::string(TRUCKGAME_BINARY) + " --scenes " + kShippedScenes + " --scenario " +
                            scn.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto a = readPicture(hud), b = readPicture(paused), c = readPicture(won),
               swell = readPicture(pulse);
    ASSERT_TRUE(a && b && c && swell);
    const auto dark = [](Rgb p) { return p.luminance() < 120 && p.b < 150; };  // not the sky
    const auto orange = [](Rgb p) { return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 90; };
    const auto white = [](Rgb p) { return p.r > 215 && p.g > 215 && p.b > 215; };
    const auto cream = [](Rgb p) { return p.r > 220 && p.g > 210 && p.b > 150 && p.b < 215; };
    // The pause button: a dark plate with its two white bars on it.
    EXPECT_GT(a->share(1180, 66, 1252, 138, dark), 0.35);
    EXPECT_GT(a->share(1180, 66, 1252, 138, white), 0.15);
    EXPECT_GT(a->share(1201, 84, 1209, 120, white), 0.8);  // the left bar
    EXPECT_LT(a->share(1213, 84, 1219, 120, white), 0.2);  // the gap between the bars
    // The largest score the store holds stays on one line in the points box (24..204, 62..110): its
    // digits across the middle, nothing broken off onto a second line below them.
    EXPECT_GT(a->share(30, 78, 198, 95, white), 0.08);
    EXPECT_LT(a->share(30, 99, 198, 109, white), 0.01);
    // A new score swells gold, but a long one no further than its box.
    const auto gold = [](Rgb q) { return q.r > 200 && q.g > 140 && q.b < 110; };
    EXPECT_GT(swell->share(30, 70, 198, 102, gold), 0.08);
    EXPECT_LT(swell->share(12, 70, 23, 102, gold) + swell->share(205, 70, 216, 102, gold), 0.02);
    // The pause panel darkens the middle of the picture; its resume button carries a white label.
    EXPECT_GT(b->share(420, 150, 860, 270, [](Rgb p) { return p.luminance() < 90; }),
              a->share(420, 150, 860, 270, [](Rgb p) { return p.luminance() < 90; }) + 0.3);
    EXPECT_GT(b->share(515, 292, 765, 348, orange), 0.4);
    EXPECT_GT(b->share(515, 292, 765, 348, white), 0.02);
    // Won: banner placeholders in the four corners, marked as such.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{964, 4}, std::pair{4, 674}, std::pair{964, 674}})
        EXPECT_GT(c->share(x, y, x + 310, y + 40, cream), 0.5) << x << ", " << y;
    EXPECT_LT(a->share(4, 674, 314, 714, cream), 0.1);  // none there while the level ran
}

// The HUD's speed and gear readouts follow the truck: standing with the engine off, then faster and
// faster, then backing. The labels are read in the same run (standing: 0 and N; backing: R); the
// pictures show the dial lit further as the truck speeds up, new digits, and a new gear each time.
TEST(InterfacePictures, TheSpeedAndGearReadoutsFollowTheTruck) {
    ScratchFolder dir;
    const auto stand = dir / "stand.png", slow = dir / "slow.png", fast = dir / "fast.png",
               back = dir / "back.png";
    const std::string speed = "/Canvas/HUD/DriveReadouts/Speedometer/Speed",
                      gear = "/Canvas/HUD/DriveReadouts/Gearbox/Gear";
    const auto scn = dir.write(
        "readouts.scn", "load 2\nstep 2\ntap 640 476\nstep 2\nexpect text " + speed + " \"0\"\nexpect text " +
                            gear + " \"N\"\nscreenshot " + stand.string() +
                            "\ntap 640 660\nkeydown Up\nstep 40\nscreenshot " + slow.string() +
                            "\nstep 80\nscreenshot " + fast.string() +
                            "\nkeyup Up\nplace /Trucks/Truck1 0 0.1 0\nkeydown Down\nstep 60\nexpect text " +
                            gear + " \"R\"\nscreenshot " + back.string() + "\nkeyup Down\n");
    const auto r = runShell(std::string(TRUCKGAME_BINARY) + " --scenes " + kShippedScenes + " --scenario " +
                            scn.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto a = readPicture(stand), b = readPicture(slow), c = readPicture(fast), d = readPicture(back);
    ASSERT_TRUE(a && b && c && d);
    // The dial (980..1150, 56..226): its lit arc is cyan, the sky behind it is not.
    const auto lit = [](Rgb p) { return p.r < 130 && p.g > 160 && p.b > 220; };
    const auto dial = [&](const Picture& p) { return p.share(980, 56, 1150, 226, lit); };
    EXPECT_LT(dial(*a), 0.005);
    EXPECT_GT(dial(*b), dial(*a) + 0.003);
    EXPECT_GT(dial(*c), dial(*b) + 0.01);
    EXPECT_GT(dial(*d), 0.005);  // backing is speed too
    // The digits in the dial's middle and the gear letter below it change with what they show.
    const auto region = [](const Picture& p, int x0, int y0, int x1, int y1) {
        Picture cut{x1 - x0, y1 - y0, {}};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb q = p.at(x, y);
                cut.rgba.insert(cut.rgba.end(),
                                {static_cast<unsigned char>(q.r), static_cast<unsigned char>(q.g),
                                 static_cast<unsigned char>(q.b), 255});
            }
        return cut;
    };
    const auto digits = [&](const Picture& p) { return region(p, 1005, 107, 1125, 163); };
    const auto letter = [&](const Picture& p) { return region(p, 1008, 234, 1068, 278); };
    EXPECT_GT(digits(*a).differingPixels(digits(*b), 60), 60);
    EXPECT_GT(digits(*b).differingPixels(digits(*c), 60), 60);
    EXPECT_GT(letter(*a).differingPixels(letter(*b), 60), 40);  // N, then a drive gear
    EXPECT_GT(letter(*b).differingPixels(letter(*d), 60), 40);  // a drive gear, then R
    EXPECT_GT(letter(*a).differingPixels(letter(*d), 60), 40);  // N is not R
}

}  // namespace
}  // namespace render_test
