// What the window draws of the interface: buttons in their looks, texts that read, images drawn or
// not, the ad placeholders, and the interstitial card that takes the screen for two seconds.

#include "platform/ui/interface_extract.h"

#include "platform/services/ad_service.h"
#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

using engine::ui::ButtonLook;
using engine::ui::extractInterface;
using engine::ui::InterfaceExtract;

// Starts a small menu, drives it with pointer and keys, and checks the extract the window would
// draw from. An extract is a snapshot of the engine at one moment, so the tests run frames after
// input and then take a new one. The menu's objects each stand for a case: a live button with an
// image, a disabled button, a text without a button, and an image switched off. The last two tests
// add ads to the same menu and check their places and how the interstitial holds back input.
class Interface : public UiScene {
  protected:
    void startMenu() {
        start([](Scene& s) {
            auto& play = s.createRoot("Play");
            // Anchored to the middle, 200 to the left: on a 1280 by 720 screen its centre is (640
            // - 200, 360) = (440, 360), the point the tests move to and tap.
            button(play, "play", {0.5, 0.5, 0.5, 0.5, -200, 0, 200, 80});
            play.addComponent<engine::Image>().sprite = "PlayButton";
            button(s.createRoot("Locked"), "locked", {0.5, 0.5, 0.5, 0.5, 200, 0, 200, 80}).interactable =
                false;
            auto& title = s.createRoot("Title");
            placeOn(title, {0.5, 0, 0.5, 0, 0, 20, 400, 60});
            auto& text = title.addComponent<engine::Text>();
            text.text = "Truck Cargo \xc3\xa9";
            text.fontSize = 10;
            auto& off = s.createRoot("SoundOff");
            placeOn(off, {});
            off.addComponent<engine::Image>().drawn = false;
        });
    }
    // Looks an object up by name in the active scene, then finds its item by id. The name must
    // exist in the scene. The result refers into the given extract, so that extract has to outlive
    // it. An object with no item throws, which fails the test with its name.
    const engine::ui::UiItem& item(const InterfaceExtract& frame, const char* name) {
        const auto id = engine.activeScene()->findPath(std::string("/") + name)->id();
        for (const auto& i : frame.items)
            if (i.objectId == id) return i;
        throw std::runtime_error(std::string("not drawn: ") + name);
    }
};

TEST_F(Interface, ButtonsShowWhetherTheyCanBePressedAndWhatThePointerDoes) {
    startMenu();
    const engine::ui::ScreenSize screen{1280, 720};
    InterfaceExtract shown = extractInterface(engine, engine::input::inputOf(engine).pointers(), screen);
    EXPECT_EQ(item(shown, "Play").look, ButtonLook::Normal);
    EXPECT_EQ(item(shown, "Locked").look, ButtonLook::Disabled);
    EXPECT_EQ(item(shown, "Title").look, ButtonLook::None);
    move(440, 360);  // the mouse over Play, no button down
    frame();
    shown = extractInterface(engine, engine::input::inputOf(engine).pointers(), screen);
    EXPECT_EQ(item(shown, "Play").look, ButtonLook::Hover);
    down(440, 360);
    frame();
    shown = extractInterface(engine, engine::input::inputOf(engine).pointers(), screen);
    EXPECT_EQ(item(shown, "Play").look, ButtonLook::Pressed);
    up();
    // Focus is separate from the look: the key press gives it to Play, while the disabled button
    // must not have it.
    key("Tab");
    shown = extractInterface(engine, engine::input::inputOf(engine).pointers(), screen);
    EXPECT_TRUE(item(shown, "Play").focused);
    EXPECT_FALSE(item(shown, "Locked").focused);
}

TEST_F(Interface, TextsReadAndImagesAreDrawnAsTheyAreSet) {
    startMenu();
    InterfaceExtract frame =
        extractInterface(engine, engine::input::inputOf(engine).pointers(), {1920, 1080});
    const auto& title = item(frame, "Title");
    EXPECT_EQ(title.text, "Truck Cargo \xc3\xa9");
    // The factor 1.5 is the screen's scale, 1920 / 1280, applied after the size has been raised.
    EXPECT_EQ(title.fontPixels, engine::ui::kSmallestText * 1.5);  // 10 is raised to what reads
    EXPECT_TRUE(item(frame, "Play").image);
    EXPECT_EQ(item(frame, "Play").imageLabel, "Play");
    EXPECT_FALSE(item(frame, "SoundOff").image);
    // The word Button is dropped even from the middle of a name, and a run of capitals stays
    // together as one word.
    EXPECT_EQ(engine::ui::spriteLabel("EngineStartButtonOFF"), "Engine Start OFF");
    EXPECT_EQ(engine::ui::spriteLabel("SoundOn"), "Sound On");
}

TEST_F(Interface, BannersAreMarkedPlaceholdersInTheirCorners) {
    startMenu();
    engine.ads().ShowBanner(engine::BannerPosition::Top);
    engine.ads().ShowBanner(engine::BannerPosition::BottomRight);
    engine.ads().ShowRectangleBanner(engine::BannerPosition::BottomLeft);
    const InterfaceExtract frame =
        extractInterface(engine, engine::input::inputOf(engine).pointers(), {1920, 1080});
    // The list does not follow the order of the calls: the rectangle was asked for last but comes
    // second.
    ASSERT_EQ(frame.ads.size(), 3u);
    EXPECT_EQ(frame.ads[0].label, "AD  banner Top");
    EXPECT_DOUBLE_EQ(frame.ads[0].box.x, (1920 - 480) / 2.0);
    EXPECT_DOUBLE_EQ(frame.ads[0].box.y, 0);
    EXPECT_EQ(frame.ads[1].label, "AD  rectangle BottomLeft");
    // Box positions are top left corners, so position plus size must land exactly on the screen's
    // edge.
    EXPECT_DOUBLE_EQ(frame.ads[1].box.y + frame.ads[1].box.height, 1080);
    EXPECT_EQ(frame.ads[2].label, "AD  banner BottomRight");
    EXPECT_DOUBLE_EQ(frame.ads[2].box.x + frame.ads[2].box.width, 1920);
}

TEST_F(Interface, TheInterstitialTakesTheScreenUntilClosedAfterTwoSeconds) {
    startMenu();
    engine::input::inputOf(engine).interstitial().enable(true);
    // Discards what was recorded so far, so the later checks see only what the taps cause.
    take();
    engine.ads().ShowInterstitial();
    frame();
    EXPECT_TRUE(
        extractInterface(engine, engine::input::inputOf(engine).pointers(), {1280, 720}).interstitial);
    // Taps under the card reach nothing; the close button does not work yet.
    const auto close = engine::ui::InterstitialCard::closeBox({1280, 720});
    // The centre of Play, which would press it if the card were not in the way.
    tap(440, 360);
    tap(close.centerX(), close.centerY());
    key("Escape");
    EXPECT_TRUE(engine::input::inputOf(engine).interstitial().open());
    EXPECT_EQ(take(), Lines{});
    // Two seconds' worth of frames at 60 a second, after which the close button works.
    for (int i = 0; i < 120; ++i) frame();
    tap(440, 360);  // beside the button: still up
    EXPECT_TRUE(engine::input::inputOf(engine).interstitial().open());
    tap(close.centerX(), close.centerY());
    EXPECT_FALSE(engine::input::inputOf(engine).interstitial().open());
    // The tap that closes the card is used up by it and must not also press something in the menu.
    EXPECT_EQ(take(), Lines{});
    // The same tap as before now reaches Play, which shows that the card alone had been stopping
    // it.
    tap(440, 360);
    EXPECT_EQ(take(), Lines{"play"});
    // Scenario runs leave the card off: the request is recorded, nothing is put up.
    engine::input::inputOf(engine).interstitial().enable(false);
    engine.ads().ShowInterstitial();
    frame();
    EXPECT_FALSE(engine::input::inputOf(engine).interstitial().open());
}

}  // namespace
}  // namespace input_test
