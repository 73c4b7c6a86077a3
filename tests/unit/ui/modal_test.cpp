// A modal panel takes the player's input while it is up: taps, the focus keys and shortcuts reach only
// its own buttons. The interstitial card holds game time still while it is shown.

#include "platform/ui/modal.h"
#include "platform/input/input_system.h"
#include "platform/services/ad_service.h"
#include "platform/ui/interface_extract.h"
#include "ui_scene.h"

namespace input_test {
namespace {

class Modal : public UiScene {
  protected:
    // A menu button left of centre and one in the middle; a dialog in the middle, over the one and
    // beside the other, with its own OK button.
    void startWithDialog() {
        start([](Scene& s) {
            button(s.createRoot("Quit"), "quit", {0.5, 0.5, 0.5, 0.5, -300, 0, 200, 100});
            button(s.createRoot("Play"), "play", {0.5, 0.5, 0.5, 0.5, 0, 0, 300, 100});
            auto& dialog = s.createRoot("Dialog");
            placeOn(dialog, {0.5, 0.5, 0.5, 0.5, 0, 0, 500, 400}).modal = true;
            button(dialog.createChild("Ok"), "ok", {0.5, 1, 0.5, 1, 0, -20, 200, 80});
        });
        engine::input::ShortcutTable table;
        table.keys = {{"Escape", "back"}};
        table.actions["back"] = {{"Say", std::string("quit")}, {"Say", std::string("ok")}};
        engine::input::inputOf(engine).setShortcuts(table);
    }
    engine::GameObject& dialog() { return *engine.activeScene()->findPath("/Dialog"); }
};

TEST_F(Modal, OnlyTheButtonsOfTheDialogOnTopAnswer) {
    startWithDialog();
    EXPECT_EQ(engine::ui::topModal(*engine.activeScene()), &dialog());
    tap(300, 360);  // Quit, beside the dialog
    tap(640, 360);  // Play, beneath the dialog, where the dialog has nothing
    EXPECT_EQ(take(), Lines{});
    tap(640, 500);  // the dialog's OK
    EXPECT_EQ(take(), Lines{"ok"});
    // Tab and Return go through the dialog's buttons alone; Escape's first choice (Quit) is beneath it.
    key("Tab");
    key("Return");
    key("Escape");
    EXPECT_EQ(take(), (Lines{"ok", "ok"}));
    // With the dialog gone, everything answers again.
    dialog().SetActive(false);
    EXPECT_EQ(engine::ui::topModal(*engine.activeScene()), nullptr);
    tap(300, 360);
    key("Escape");
    EXPECT_EQ(take(), (Lines{"quit", "quit"}));
}

TEST_F(Modal, AFocusTakenBeforeTheDialogCameUpCannotPressBeneathIt) {
    startWithDialog();
    dialog().SetActive(false);
    key("Tab");  // Quit takes the focus
    dialog().SetActive(true);
    key("Return");
    EXPECT_EQ(take(), Lines{});
}

TEST_F(Modal, NothingBeneathTheDialogLightsUp) {
    startWithDialog();
    dialog().SetActive(false);
    key("Tab");  // Quit takes the focus
    dialog().SetActive(true);
    move(640, 360);  // the mouse over Play, beneath the dialog
    frame();
    const auto shown =
        engine::ui::extractInterface(engine, engine::input::inputOf(engine).pointers(), {1280, 720});
    for (const auto& item : shown.items) {
        EXPECT_NE(item.look, engine::ui::ButtonLook::Hover);
        EXPECT_FALSE(item.focused);
    }
}

TEST_F(Modal, GameTimeStandsStillUnderTheInterstitialCard) {
    startWithDialog();
    engine::input::inputOf(engine).interstitial().enable(true);
    frame();
    const double before = engine.time().time;
    engine.ads().ShowInterstitial();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(engine::input::inputOf(engine).interstitial().open());
    EXPECT_EQ(engine.time().time, before);
    EXPECT_EQ(engine.time().deltaTime, 0);
    EXPECT_DOUBLE_EQ(engine.timeScale(), 1);  // the scripts' time scale is left alone
    for (int i = 0; i < 61; ++i) frame();
    key("Escape");  // closes the card after its two seconds
    EXPECT_FALSE(engine::input::inputOf(engine).interstitial().open());
    const double closed = engine.time().time;
    frame();
    EXPECT_GT(engine.time().time, closed);
}

}  // namespace
}  // namespace input_test
