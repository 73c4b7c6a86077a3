// The player taken away from the game (the page hidden, the window minimised, the phone turned to
// portrait) on the shipped scenes: a running level or city drive pauses exactly as its pause button
// does and keeps its countdown where it was, the sound is silent until the player is back, the menus
// only go quiet, and the screen is held awake only while a level is played.

#include <gtest/gtest.h>

#include <string>

#include "app/button_shortcuts.h"
#include "platform/audio/audio_mix.h"
#include "platform/input/input_system.h"
#include "platform/input/screen_awake.h"
#include "platform/services/services.h"
#include "unit/frontend/shipped_menu.h"

namespace input_test {
namespace {

using engine::input::InputEvent;

struct Level {
    const char* name;
    int scene;
    const char* pausePanel;
    const char* countdown;  // empty: the city has none
    const char* resumeButton;
};

const Level kLevels[] = {
    {"mode1", 2, "/Canvas/PausePanal", "/Canvas/HUD/TimeCounrterdisable", "/Canvas/PausePanal/ResumeButton"},
    {"mode2", 4, "/Canvas/PausePanal2", "/Canvas/HUD/TimeCounrterdisable2",
     "/Canvas/PausePanal2/ResumeButton"},
    {"city", 3, "/Canvas/PausePanel", "", "/Canvas/PausePanel/ResumeButton"},
};

// What the pause button changes, as the player sees and hears it.
struct Paused {
    bool panel = false, countdownShown = false, audioPaused = false;
    double timeScale = 0;
    std::string countdownText;
    bool operator==(const Paused&) const = default;
};

class TakenAway : public frontend_test::ShippedScenesTest, public ::testing::WithParamInterface<Level> {
  protected:
    void SetUp() override {
        ShippedScenesTest::SetUp();
        app::installShortcuts(engine);
    }
    engine::input::InputSystem& input() { return engine::input::inputOf(engine); }
    void send(InputEvent event) {
        input().push(std::move(event));
        frames(1);
    }
    Paused state(const Level& level) {
        Paused p;
        p.panel = at(level.pausePanel).activeInHierarchy();
        p.timeScale = engine.timeScale();
        p.audioPaused = engine.audioPaused();
        if (*level.countdown) {
            p.countdownShown = at(level.countdown).activeInHierarchy();
            p.countdownText =
                at(std::string(level.countdown) + "/Timer").requireComponent<engine::Text>().text;
        }
        return p;
    }
    bool silent() { return engine::audio::extractAudio(engine, false).muted; }
    // The level as it runs: its instructions closed, as the player's Skip does.
    void startPlaying(const Level& level) {
        load(level.scene);
        frames(2);
        if (auto* skip =
                engine.activeScene()->findPath(level.scene == 2   ? "/Canvas/InstructionPanal/SkipButton"
                                               : level.scene == 4 ? "/Canvas/InstructionPanal2/SkipButton"
                                                                  : "/none"))
            skip->requireComponent<engine::Button>().press();
        frames(30);
    }
};

TEST_P(TakenAway, PausesAsThePauseButtonDoesAndKeepsTheCountdown) {
    const Level& level = GetParam();
    startPlaying(level);
    press("/Canvas/HUD/PauseButton");
    frames(1);
    const Paused byButton = state(level);
    ASSERT_TRUE(byButton.panel);

    load(level.scene);  // the same level afresh, left by the player this time
    frames(2);
    startPlaying(level);
    ASSERT_TRUE(engine::input::keepScreenAwake(engine)) << "a played level holds the screen awake";
    EXPECT_FALSE(silent());
    send(InputEvent::takenAway());
    EXPECT_EQ(state(level), byButton);
    EXPECT_TRUE(silent());
    EXPECT_FALSE(engine::input::keepScreenAwake(engine));
    // Away for a long while (a desktop window minimised still runs its frames): nothing moves on.
    const Paused whileAway = state(level);
    send(InputEvent::takenAway());  // told again (hidden, then left): pressed once only
    frames(600);
    EXPECT_EQ(state(level), whileAway);
    send(InputEvent::cameBack());
    EXPECT_EQ(state(level), whileAway) << "back to the pause panel, never to a running level";
    EXPECT_FALSE(silent());
    // The player's own Resume starts it again, and the screen is held awake again.
    press(level.resumeButton);
    frames(1);
    EXPECT_TRUE(engine::input::keepScreenAwake(engine));
}

INSTANTIATE_TEST_SUITE_P(Levels, TakenAway, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Level>& level) {
                             return std::string(level.param.name);
                         });

// Under the instructions the countdown already runs: taken away then, the instructions close as Skip
// closes them and the level pauses, so the player comes back to the pause panel.
TEST_F(TakenAway, UnderTheInstructionsTheLevelStillPauses) {
    const Level& level = kLevels[0];
    load(level.scene);
    frames(2);
    ASSERT_TRUE(at("/Canvas/InstructionPanal").activeInHierarchy());
    EXPECT_FALSE(engine::input::keepScreenAwake(engine)) << "the instructions are read, not played";
    send(InputEvent::takenAway());
    const Paused away = state(level);
    EXPECT_TRUE(away.panel);
    EXPECT_FALSE(away.countdownShown);
    EXPECT_DOUBLE_EQ(away.timeScale, 0.002);
    frames(300);
    EXPECT_EQ(state(level).countdownText, away.countdownText);
}

TEST_F(TakenAway, InTheMenuOnlyTheSoundGoesQuiet) {
    load(1);
    frames(5);
    std::string shownBefore;
    engine.activeScene()->forEachObject([&](engine::GameObject& o) {
        shownBefore += o.activeInHierarchy() ? '1' : '0';
        return true;
    });
    const double scale = engine.timeScale();
    EXPECT_FALSE(engine::input::keepScreenAwake(engine));
    send(InputEvent::takenAway());
    EXPECT_TRUE(silent());
    std::string shownAfter;
    engine.activeScene()->forEachObject([&](engine::GameObject& o) {
        shownAfter += o.activeInHierarchy() ? '1' : '0';
        return true;
    });
    EXPECT_EQ(shownAfter, shownBefore) << "nothing pressed in the menu";
    EXPECT_DOUBLE_EQ(engine.timeScale(), scale);
    send(InputEvent::cameBack());
    EXPECT_FALSE(silent());
}

}  // namespace
}  // namespace input_test
