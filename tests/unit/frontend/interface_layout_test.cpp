// The interface objects of the front end's scenes as laid out on the 1280 x 720 reference screen:
// every label, image and button has a place, inside the screen, and every button is big enough for a
// thumb. Only the wiring behind the shared Play button is exempt: nobody sees or taps it.

#include <set>

#include "frontend/ButtonChain.h"
#include "platform/components/screen_rect.h"
#include "unit/frontend/shipped_menu.h"

namespace frontend_test {
namespace {

constexpr double kScreenW = 1280, kScreenH = 720;
constexpr double kThumb = 64;  // reference pixels, the least side of a button

struct Box {
    double x = 0, y = 0, w = kScreenW, h = kScreenH;
};

// Where the rect sits on the reference screen, from the screen down through its parents' rects.
Box placed(const engine::GameObject& object) {
    Box parent;
    if (object.parent()) parent = placed(*object.parent());
    const auto* rect = object.getComponent<engine::ScreenRect>();
    if (!rect) return parent;
    Box box;
    box.w = rect->size.x;
    box.h = rect->size.y;
    box.x = parent.x + rect->anchor.x * parent.w + rect->offset.x - rect->pivot.x * box.w;
    box.y = parent.y + rect->anchor.y * parent.h + rect->offset.y - rect->pivot.y * box.h;
    return box;
}

bool isInterface(const engine::GameObject& o) {
    return o.getComponent<engine::Text>() || o.getComponent<engine::Image>() ||
           o.getComponent<engine::Button>();
}

class InterfaceLayoutTest : public ShippedScenesTest {
  protected:
    void checkScene(int index) {
        load(index);
        std::set<const engine::GameObject*> wiring;
        engine.activeScene()->forEachObject([&](engine::GameObject& o) {
            if (auto* chain = o.getComponent<game::ButtonChain>())
                for (auto& b : chain->Buttons) wiring.insert(&b->gameObject());
            return true;
        });
        int checked = 0;
        engine.activeScene()->forEachObject([&](engine::GameObject& o) {
            if (!isInterface(o) || wiring.count(&o)) return true;
            ++checked;
            SCOPED_TRACE(o.path());
            EXPECT_NE(o.getComponent<engine::ScreenRect>(), nullptr) << "has no ScreenRect";
            const Box b = placed(o);
            EXPECT_GE(b.x, -0.5);
            EXPECT_GE(b.y, -0.5);
            EXPECT_LE(b.x + b.w, kScreenW + 0.5);
            EXPECT_LE(b.y + b.h, kScreenH + 0.5);
            if (o.getComponent<engine::Button>()) {
                EXPECT_GE(b.w, kThumb);
                EXPECT_GE(b.h, kThumb);
            }
            return true;
        });
        EXPECT_GT(checked, 0);
    }
};

TEST_F(InterfaceLayoutTest, SplashMenuAndCityLieOnTheScreen) {
    for (int scene : {0, 1, 3}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        checkScene(scene);
    }
}

// In both level scenes, below the pause button (where that is laid out), which it must not cover.
TEST_F(InterfaceLayoutTest, TheLevelSoundSwitchSitsInTheTopRightCorner) {
    for (int scene : {2, 4}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        load(scene);
        const Box b = placed(at("/Canvas/HUD/SoundManager"));
        EXPECT_NEAR(b.x + b.w, kScreenW - 24, 0.5);
        EXPECT_LT(b.y, kScreenH / 2);
        EXPECT_GE(b.w, kThumb);
        EXPECT_GE(b.h, kThumb);
        const engine::GameObject& pauseButton = at("/Canvas/HUD/PauseButton");
        if (!pauseButton.getComponent<engine::ScreenRect>()) continue;
        const Box pause = placed(pauseButton);
        EXPECT_GE(b.y, pause.y + pause.h);
    }
}

}  // namespace
}  // namespace frontend_test
