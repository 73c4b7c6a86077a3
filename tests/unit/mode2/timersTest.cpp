/*
 * Checks the countdown, first its text alone and then its effect on a running level. The level
 * tests set library.countdownSeconds before startLevel(), because the value is copied into the
 * timer when the scene is built.
 */
#include <gtest/gtest.h>

#include "mode2/timers.h"
#include "unit/mode2/fixture.h"

namespace mode2_test {
namespace {

// The text is the time plus one second with the fraction dropped: 9.98 gives 10, exactly 60 gives
// 01:01, and -0.01 gives 00:00.
TEST(timersDisplay, ShowsTheTimeLeftCountedUpToTheNextWholeSecond) {
    struct Case {
        float remaining;
        const char* shown;
    };
    const Case cases[] = {{9.98f, "00:10"},  {59.5f, "01:00"},  {60.0f, "01:01"},   {0.5f, "00:01"},
                          {-0.01f, "00:00"}, {599.5f, "10:00"}, {124.98f, "02:05"}, {0.0f, "00:01"}};
    game::timers timer;
    for (const Case& c : cases) {
        auto label = std::make_shared<engine::Text>();
        timer.timeText = label;
        timer.DisplayTime(c.remaining);
        EXPECT_EQ(label->text, c.shown) << "timeRemaining " << c.remaining;
    }
}

class timersTest : public Mode2Test {
  protected:
    game::timers& countdown() { return component<game::timers>("/UI/TimeCounter/Countdown"); }
};

TEST_F(timersTest, RunningOutFailsTheMode2LevelOnceAndFreezesIt) {
    library.countdownSeconds = 2;
    startLevel(0);
    mark();
    runToMark(1.9);
    EXPECT_EQ(logged("Failed"), 0);
    // Twelve frames are 0.2 s, enough to carry 1.9 s past the limit of 2.
    runFrames(12);  // the time scale is 0 from the failure on
    EXPECT_EQ(logged("Time has run out!"), 1);
    EXPECT_EQ(logged("Failed"), 1);
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_FALSE(active("/UI/TimeCounter"));
    EXPECT_EQ(engine.timeScale(), 0.0);
    EXPECT_FALSE(countdown().timerIsRunning);
    // Shown again by hand, it stays idle: the count ends for good.
    at("/UI/TimeCounter").SetActive(true);
    // With the scale left at 0 no time would pass, and the check below would prove nothing.
    engine.setTimeScale(1);
    runFrames(120);
    EXPECT_EQ(logged("Failed"), 1);
}

TEST_F(timersTest, HiddenByPauseItNeitherCountsNorFails) {
    library.countdownSeconds = 3;
    startLevel(0);
    const float before = countdown().timeRemaining;
    manager().GamePlayFunc2("Pause");
    // More than three times the whole countdown, so a timer still running would have failed the
    // level.
    runFrames(600);
    EXPECT_EQ(countdown().timeRemaining, before);
    manager().GamePlayFunc2("Resume");
    // Stops short of the full 3 s, and the eight frames after it pass the end.
    runFrames(3 * 60 - 2);
    EXPECT_EQ(logged("Failed"), 0);
    runFrames(8);
    EXPECT_EQ(logged("Failed"), 1);
}

}  // namespace
}  // namespace mode2_test
