// The interface objects of the front end's scenes as laid out on the 1280 x 720 reference screen:
// every label, image and button has a place, inside the screen, and every button is big enough for a
// thumb. Only the wiring behind the shared Play button is exempt: nobody sees or taps it.

#include <functional>
#include <set>
#include <vector>

#include "frontend/ButtonChain.h"
#include "platform/components/screen_rect.h"
#include "platform/ui/interface_extract.h"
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

// The interface a player keeps on screen while he plays (points, pause, sound switch, timer, engine and
// drive buttons) stands clear of every place an ad placeholder can be shown: the banners at the top
// edge and in the four corners, and in the menu also the rectangle cards in the bottom corners. Hidden
// items count too: they come on in play, under whatever banner is up then.
TEST_F(InterfaceLayoutTest, TheHudStandsClearOfEveryAdPosition) {
    const struct {
        int scene;
        std::vector<const char*> roots;
        bool cards;
    } scenes[] = {
        {1, {"/Canvas/Points", "/Canvas/SoundManager"}, true},
        {2, {"/Canvas/HUD", "/Canvas/DriveControls"}, false},
        {3, {"/Canvas/HUD"}, false},
        {4, {"/Canvas/HUD"}, false},
    };
    const engine::ui::ScreenSize screen{1280, 720};
    for (const auto& s : scenes) {
        SCOPED_TRACE("scene " + std::to_string(s.scene));
        load(s.scene);
        std::vector<std::pair<std::string, engine::ui::ScreenBox>> ads;
        for (int p = 0; p < 5; ++p)
            ads.emplace_back("banner " + std::to_string(p), engine::ui::bannerBox(p, false, screen));
        if (s.cards)
            for (int p : {3, 4})
                ads.emplace_back("card " + std::to_string(p), engine::ui::bannerBox(p, true, screen));
        int checked = 0;
        for (const char* root : s.roots) {
            std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
                if (isInterface(o) && o.getComponent<engine::ScreenRect>()) {
                    ++checked;
                    const Box b = placed(o);
                    for (const auto& [name, ad] : ads) {
                        const bool apart = b.x + b.w <= ad.x || ad.x + ad.width <= b.x || b.y + b.h <= ad.y ||
                                           ad.y + ad.height <= b.y;
                        EXPECT_TRUE(apart) << o.path() << " lies under the " << name << " placeholder";
                    }
                }
                for (auto& child : o.children()) visit(*child);
            };
            visit(at(root));
        }
        EXPECT_GT(checked, 2);
    }
}

}  // namespace
}  // namespace frontend_test
