// Keys and gamepad buttons on the interface: shortcuts that press the button bound to an action, and
// the focus that walks through the buttons on screen.

#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

using engine::input::PadButton;
using engine::input::ShortcutTable;

class Keys : public UiScene {
  protected:
    void SetUp() override {
        UiScene::SetUp();
        ShortcutTable table;
        table.keys = {{"Escape", "back"}, {"H", "horn"}};
        table.padButtons = {{PadButton::B, "back"}};
        table.focusLost = "pause";
        table.actions["back"] = {{"Say", std::string("Resume")}, {"Say", std::string("Pause")}};
        table.actions["pause"] = {{"Say", std::string("Pause")}};
        table.actions["horn"] = {{"Bump", std::nullopt}};
        engine::input::inputOf(engine).setShortcuts(table);
    }

    // A pause button at the top right, a pause panel with a resume button in the middle (hidden), and
    // a horn button bound to another operation.
    void startLevel() {
        start([](Scene& s) {
            auto& hud = s.createRoot("HUD");
            button(hud.createChild("Pause"), "Pause", {1, 0, 1, 0, -20, 20, 80, 80});
            auto& horn = hud.createChild("Horn");
            button(horn, "horn", {1, 1, 1, 1, -20, -20, 80, 80});
            horn.getComponent<engine::Button>()->onClick.op = "Bump";
            horn.getComponent<engine::Button>()->onClick.arg = {};
            auto& panel = s.createRoot("PausePanel", false);
            button(panel.createChild("Resume"), "Resume", {});
            button(panel.createChild("Menu"), "Menu", {0.5, 0.5, 0.5, 0.5, 0, 120, 200, 60});
        });
        take();
    }
    GameObject& object(const char* path) { return *engine.activeScene()->findPath(path); }
    int horns() { return object("/Probe").getComponent<engine::testing::RunnerProbe>()->count; }
};

TEST_F(Keys, EscapePressesTheFirstActionButtonOnScreen) {
    startLevel();
    key("Escape");
    EXPECT_EQ(take(), Lines{"Pause"});
    object("/PausePanel").SetActive(true);
    key("Escape");
    EXPECT_EQ(take(), Lines{"Resume"});  // the panel's resume comes first in the table
    object("/PausePanel/Resume").getComponent<engine::Button>()->interactable = false;
    push(InputEvent::padButton(0, PadButton::B, true));
    frame();
    EXPECT_EQ(take(), Lines{"Pause"});  // a button that cannot be pressed is passed over
    object("/HUD").SetActive(false);
    key("Escape");
    EXPECT_EQ(take(), Lines{});  // nothing on screen carries the action
}

TEST_F(Keys, AHeldKeyPressesOnceAndLosingTheWindowPauses) {
    startLevel();
    push(InputEvent::keyDown("H"));
    frame();
    push(InputEvent::keyDown("H"));  // the system's key repeat
    frame();
    EXPECT_EQ(horns(), 1);
    push(InputEvent::focusLost());
    frame();
    EXPECT_EQ(take(), Lines{"Pause"});
    EXPECT_FALSE(engine::input::inputOf(engine).keyHeld("H"));  // let go with the window, so it cannot stick
    key("H");
    EXPECT_EQ(horns(), 2);
    // Losing the window while paused does not resume.
    object("/PausePanel").SetActive(true);
    push(InputEvent::focusLost());
    frame();
    EXPECT_EQ(take(), Lines{"Pause"});
}

TEST_F(Keys, TheFocusWalksThroughTheButtonsOnScreen) {
    startLevel();
    object("/PausePanel").SetActive(true);
    object("/HUD/Horn").getComponent<engine::Button>()->interactable = false;
    // On screen and pressable, in hierarchy order: Pause, Resume, Menu (Horn cannot be pressed).
    auto focused = [this] {
        auto* b = engine::input::inputOf(engine).focusedButton();
        return b ? b->gameObject().name() : std::string("none");
    };
    EXPECT_EQ(focused(), "none");
    key("Return");
    EXPECT_EQ(take(), Lines{});  // nothing has the focus yet
    key("Tab");
    EXPECT_EQ(focused(), "Pause");
    key("Down");
    EXPECT_EQ(focused(), "Resume");
    key("Tab");
    EXPECT_EQ(focused(), "Menu");
    key("Tab");
    EXPECT_EQ(focused(), "Pause");  // round again
    key("Up");
    EXPECT_EQ(focused(), "Menu");
    key("Return");
    EXPECT_EQ(take(), Lines{"Menu"});
    push(InputEvent::padButton(0, PadButton::DpadUp, true));
    push(InputEvent::padButton(0, PadButton::DpadUp, false));
    push(InputEvent::padButton(0, PadButton::A, true));
    frame();
    EXPECT_EQ(focused(), "Resume");
    EXPECT_EQ(take(), Lines{"Resume"});
    // A focused button that is hidden loses the focus; the next step starts afresh.
    object("/PausePanel").SetActive(false);
    EXPECT_EQ(focused(), "none");
    key("Return");
    EXPECT_EQ(take(), Lines{});
    key("Tab");
    EXPECT_EQ(focused(), "Pause");
}

}  // namespace
}  // namespace input_test
