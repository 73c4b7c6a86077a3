#include "platform/ui/screen_layout.h"
#include "platform/ui/interstitial_card.h"

#include <cmath>

#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

using engine::ui::ScreenBox;
using engine::ui::ScreenLayout;
using engine::ui::ScreenSize;

void expectBox(const ScreenBox* box, ScreenBox want, const std::string& what) {
    ASSERT_NE(box, nullptr) << what;
    EXPECT_NEAR(box->x, want.x, 1e-9) << what;
    EXPECT_NEAR(box->y, want.y, 1e-9) << what;
    EXPECT_NEAR(box->width, want.width, 1e-9) << what;
    EXPECT_NEAR(box->height, want.height, 1e-9) << what;
}

class Layout : public UiScene {};

// Banners in the corners and at the top edge keep their corner and their distance from the edges,
// scaled with the screen; a 16:9 screen of any size is the reference screen enlarged.
TEST_F(Layout, CornerItemsStayInTheirCornersOnEveryScreen) {
    start([](Scene& s) {
        auto& canvas = s.createRoot("Canvas");
        placeOn(canvas.createChild("TopLeft"), {0, 0, 0, 0, 10, 10, 320, 50});
        placeOn(canvas.createChild("TopRight"), {1, 0, 1, 0, -10, 10, 320, 50});
        placeOn(canvas.createChild("BottomLeft"), {0, 1, 0, 1, 10, -10, 300, 250});
        placeOn(canvas.createChild("BottomRight"), {1, 1, 1, 1, -10, -10, 300, 250});
        placeOn(canvas.createChild("Top"), {0.5, 0, 0.5, 0, 0, 0, 320, 50});
    });
    struct Case {
        ScreenSize screen;
        double scale;
    };
    for (const Case& c :
         {Case{{1280, 720}, 1.0}, Case{{1920, 1080}, 1.5}, Case{{2400, 1080}, 1.5}, Case{{640, 360}, 0.5}}) {
        const ScreenLayout layout(*engine.activeScene(), c.screen);
        const double s = c.scale, w = c.screen.width, h = c.screen.height;
        const std::string on = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        EXPECT_DOUBLE_EQ(layout.scale(), s) << on;
        auto box = [&](const char* name) { return layout.boxOf(*engine.activeScene()->findPath(name)); };
        expectBox(box("/Canvas/TopLeft"), {10 * s, 10 * s, 320 * s, 50 * s}, "TopLeft on " + on);
        expectBox(box("/Canvas/TopRight"), {w - 330 * s, 10 * s, 320 * s, 50 * s}, "TopRight on " + on);
        expectBox(box("/Canvas/BottomLeft"), {10 * s, h - 260 * s, 300 * s, 250 * s}, "BottomLeft on " + on);
        expectBox(box("/Canvas/BottomRight"), {w - 310 * s, h - 260 * s, 300 * s, 250 * s},
                  "BottomRight on " + on);
        expectBox(box("/Canvas/Top"), {w / 2 - 160 * s, 0, 320 * s, 50 * s}, "Top on " + on);
    }
}

// A child is placed in its parent's box; an object without a ScreenRect passes its parent's box on;
// hidden objects are not on screen at all.
TEST_F(Layout, ChildrenArePlacedInTheirParentsBox) {
    start([](Scene& s) {
        auto& panel = s.createRoot("Panel");
        placeOn(panel, {0.5, 0.5, 0.5, 0.5, 0, 0, 400, 300});  // 440..840 x 210..510
        auto& group = panel.createChild("Group");              // no rect: the panel's box
        placeOn(group.createChild("Close"), {1, 0, 1, 0, -8, 8, 40, 40});
        placeOn(panel.createChild("Centre"), {0.5, 0.5, 0.5, 0.5, 0, 20, 100, 50});
        auto& hidden = panel.createChild("Hidden", false);
        placeOn(hidden, {});
        placeOn(hidden.createChild("Inside"), {});
    });
    for (ScreenSize screen : {ScreenSize{1280, 720}, ScreenSize{1920, 1080}}) {
        const ScreenLayout layout(*engine.activeScene(), screen);
        const double s = layout.scale();
        const double left = screen.width / 2.0 - 200 * s, top = screen.height / 2.0 - 150 * s;
        Scene& scene = *engine.activeScene();
        expectBox(layout.boxOf(*scene.findPath("/Panel/Group/Close")),
                  {left + 400 * s - 48 * s, top + 8 * s, 40 * s, 40 * s}, "Close");
        expectBox(layout.boxOf(*scene.findPath("/Panel/Centre")),
                  {screen.width / 2.0 - 50 * s, screen.height / 2.0 + 20 * s - 25 * s, 100 * s, 50 * s},
                  "Centre");
        EXPECT_EQ(layout.boxOf(*scene.findPath("/Panel/Group")), nullptr);
        EXPECT_EQ(layout.boxOf(*scene.findPath("/Panel/Hidden")), nullptr);
        EXPECT_EQ(layout.boxOf(*scene.findPath("/Panel/Hidden/Inside")), nullptr);
        // Drawing order: parents first, later siblings on top.
        ASSERT_EQ(layout.placed().size(), 3u);
        EXPECT_EQ(layout.placed()[0].object->name(), "Panel");
        EXPECT_EQ(layout.placed()[2].object->name(), "Centre");
    }
}

// A phone with a notch on the left and rounded corners keeps its safe-area insets: the reference
// screen is fitted into the safe area, so the corner items move inward by them and keep their distance
// from its edges; insets beyond reason (more than a third of a side, not a number) are held.
TEST_F(Layout, CornerItemsMoveInwardByTheSafeAreaInsets) {
    start([](Scene& s) {
        auto& canvas = s.createRoot("Canvas");
        placeOn(canvas.createChild("TopLeft"), {0, 0, 0, 0, 10, 10, 100, 100});
        placeOn(canvas.createChild("BottomRight"), {1, 1, 1, 1, -10, -10, 100, 100});
    });
    struct Case {
        engine::ui::SafeInsets insets;
        engine::ui::SafeInsets used;
    };
    const double nan = std::nan("");
    for (const Case& c :
         {Case{{0, 0, 0, 0}, {0, 0, 0, 0}}, Case{{30, 20, 40, 140}, {30, 20, 40, 140}},
          Case{{0, 2000, 0, -5}, {0, 2532 / 3.0, 0, 0}}, Case{{nan, 0, 0, 60}, {0, 0, 0, 60}}}) {
        const ScreenSize screen{2532, 1170, c.insets};
        const ScreenLayout layout(*engine.activeScene(), screen);
        const double safeW = 2532 - c.used.left - c.used.right, safeH = 1170 - c.used.top - c.used.bottom;
        const double s = std::min(safeW / 1280, safeH / 720);
        EXPECT_DOUBLE_EQ(layout.scale(), s);
        auto box = [&](const char* name) { return layout.boxOf(*engine.activeScene()->findPath(name)); };
        const std::string on = "insets " + std::to_string(c.used.top) + " " + std::to_string(c.used.right) +
                               " " + std::to_string(c.used.bottom) + " " + std::to_string(c.used.left);
        expectBox(box("/Canvas/TopLeft"), {c.used.left + 10 * s, c.used.top + 10 * s, 100 * s, 100 * s},
                  "TopLeft, " + on);
        expectBox(box("/Canvas/BottomRight"),
                  {2532 - c.used.right - 110 * s, 1170 - c.used.bottom - 110 * s, 100 * s, 100 * s},
                  "BottomRight, " + on);
    }
    // The interstitial card's close button, the one thing to press over an ad, keeps out of the notch.
    const ScreenSize notched{2532, 1170, {0, 120, 0, 0}};
    const ScreenBox close = engine::ui::InterstitialCard::closeBox(notched);
    const double s = 1170 / 720.0;
    EXPECT_NEAR(close.x + close.width, 2532 - 120 - 24 * s, 1e-9);
    EXPECT_NEAR(close.y, 24 * s, 1e-9);
}

}  // namespace
}  // namespace input_test
