// The recorder hears the input that reached the game: what the interstitial card took stays out of
// the recording, since a replay has no card to take it.

#include "platform/input/input_recorder.h"

#include "platform/services/ad_service.h"
#include "platform/ui/widgets.h"
#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

class Recording : public UiScene {};

TEST_F(Recording, PressesTheInterstitialTookAreNotRecorded) {
    start([](Scene& s) { button(s.createRoot("Play"), "play", {0.5, 0.5, 0.5, 0.5, -200, 0, 200, 80}); });
    engine::input::InputRecorder recorder;
    engine::input::inputOf(engine).setRecorder(&recorder);
    engine::input::inputOf(engine).interstitial().enable(true);
    engine.ads().ShowInterstitial();
    frame();
    tap(440, 360);
    key("Escape");
    ASSERT_TRUE(engine::input::inputOf(engine).interstitial().open());
    for (int i = 0; i < 120; ++i) frame();
    const auto close = engine::ui::InterstitialCard::closeBox({1280, 720});
    tap(close.centerX(), close.centerY());
    ASSERT_FALSE(engine::input::inputOf(engine).interstitial().open());
    tap(440, 360);
    EXPECT_EQ(take(), Lines{"play"});
    engine::input::inputOf(engine).setRecorder(nullptr);
    // The key's and the presses' lets-go reached the game (nothing stays held behind the card); the
    // presses did not.
    EXPECT_EQ(recorder.script({}),
              "# A recorded session: truckgame --headless --scenario FILE plays it again.\n"
              "step 2\npointerup\nstep 2\nkeyup Escape\nstep 122\npointerup\nstep 1\n"
              "pointerdown 440 360\nstep 1\npointerup\nstep 1\n");
}

}  // namespace
}  // namespace input_test
