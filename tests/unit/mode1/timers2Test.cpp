/*
 * Tests the level countdown, first its text alone and then its run inside a loaded level. The
 * level tests set the starting seconds in the library options before loading, step the engine
 * frame by frame, and read the outcome from the label, the timer's fields and the log. Timing
 * matters throughout: the manager shows the countdown in the level's first frame, and the
 * countdown takes its first step in the frame after that.
 */
#include <gtest/gtest.h>

#include "mode1/timers2.h"
#include "platform/services/debug_log.h"
#include "unit/mode1/fixture.h"

namespace mode1_test {
namespace {

TEST(timers2Display, ShowsTheTimeLeftCountedUpToTheNextWholeSecond) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // The expected texts equal the time plus one second with the fraction dropped, and never less
    // than zero: 59.5 becomes 60.5 and shows 01:00, 60.0 becomes 61 and shows 01:01, -0.01 becomes
    // 0.99 and shows 00:00.
    const Case cases[] = {
        {9.98f, "00:10"},
        {59.5f, "01:00"},
        {60.0f, "01:01"},
        {0.5f, "00:01"},
        {-0.01f, "00:00"},
        {599.5f, "10:00"},
        {124.98f, "02:05"},
        {0.0f, "00:01"},
        {-0.0f, "00:01"},
        {-0.99f, "00:00"},
        {58.99f, "00:59"},
        {3599.0f, "60:00"},
        {5999.0f, "100:00"},
        {6061.0f, "101:02"},
        // A long frame can overshoot by more than a second: the clock still shows zero, not "-01:-01".
        {-1.5f, "00:00"},
        {-125.0f, "00:00"},
    };
    game::timers2 timer;
    for (const Case& c : cases) {
        // A new label for each case, so text left by the previous one cannot pass for a result.
        auto label = std::make_shared<engine::Text>();
        timer.timeText = label;
        timer.DisplayTime(c.remaining);
        EXPECT_EQ(label->text, c.shown) << "timeRemaining " << c.remaining;
    }
}

class timers2Test : public Mode1Test {
  protected:
    game::timers2& countdown() { return component<game::timers2>("/UI/TimeCounter/Countdown"); }
    std::string shown() { return component<engine::Text>("/UI/TimeCounter/Countdown").text; }
};

TEST_F(timers2Test, TenSecondsShowOnTheFirstFrameAndFailTheLevelOnceAfterTen) {
    library.options.countdownSeconds = 10;
    loadLevel(0);
    engine.runFrame();  // the manager shows the countdown
    EXPECT_FALSE(countdown().timerIsRunning);
    engine.runFrame();  // its own first frame
    EXPECT_TRUE(countdown().timerIsRunning);
    EXPECT_EQ(shown(), "00:10");

    mark();
    // The mark is set after the first step, with about 9.98 s left. After 9.9 s some 0.08 s
    // remain, which still shows as 00:01.
    runToMark(9.9);
    EXPECT_EQ(logged("Failed"), 0);
    EXPECT_EQ(shown(), "00:01");
    runToMark(10.1);
    EXPECT_EQ(logged("Time has run out!"), 1);
    EXPECT_EQ(logged("Failed"), 1);
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_FALSE(countdown().timerIsRunning);
    EXPECT_EQ(countdown().timeRemaining, 0.0f);

    // Hidden by the failure, and done for good even when shown again.
    at("/UI/TimeCounter").SetActive(true);
    // This loop ends only if game time keeps running after the failure.
    runToMark(20);
    EXPECT_EQ(logged("Time has run out!"), 1);
    EXPECT_EQ(logged("Failed"), 1);
}

TEST_F(timers2Test, FailsOnTheFrameAfterReachingZero) {
    struct Case {
        float start;
        const char* lastShown;
    };
    // Frames of 0.25 s: 0.5 lands exactly on zero, 0.4 crosses below it.
    const Case cases[] = {{0.5f, "00:01"}, {0.4f, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start));
        library.options.countdownSeconds = c.start;
        loadLevel(0);
        engine.runFrame(0.25);
        // The engine and its log are shared by both cases; without clearing, the second would also
        // count the failure of the first.
        engine.log().clear();
        engine.runFrame(0.25);  // countdown's first frame: one step
        engine.runFrame(0.25);  // second step reaches zero or below
        EXPECT_EQ(shown(), c.lastShown);
        EXPECT_EQ(logged("Failed"), 0);
        engine.runFrame(0.25);
        EXPECT_EQ(logged("Time has run out!"), 1);
        EXPECT_EQ(logged("Failed"), 1);
        // The failing frame does not redraw, so the last text stays.
        EXPECT_EQ(shown(), c.lastShown);
    }
}

// With nothing left at the start, the first step goes straight to the failure and the label keeps
// its empty text.
TEST_F(timers2Test, StartingValueOfZeroFailsOnTheFirstTickWithoutADisplay) {
    library.options.countdownSeconds = 0;
    startLevel(0);
    EXPECT_EQ(logged("Time has run out!"), 1);
    EXPECT_EQ(logged("Failed"), 1);
    EXPECT_EQ(shown(), "");
}

TEST_F(timers2Test, ShowsMinutesOfALongCountdown) {
    library.options.countdownSeconds = 125;
    startLevel(0);
    // One step of 1/60 s leaves about 124.98 s, shown as 02:05.
    EXPECT_EQ(shown(), "02:05");
}

TEST_F(timers2Test, PausedLevelHidesTheCountdownAndItContinuesAfterResume) {
    library.options.countdownSeconds = 10;
    startLevel(0);
    runFrames(60);
    command("Pause");
    const float left = countdown().timeRemaining;
    const std::string text = shown();
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0);  // 20 s of real time
    EXPECT_EQ(countdown().timeRemaining, left);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(logged("Failed"), 0);

    command("Resume");
    engine.runFrame();
    EXPECT_NEAR(countdown().timeRemaining, left - 1.0f / 60, 1e-4);
    mark();
    // The extra 0.1 s covers the additional frame between reaching zero and failing.
    runToMark(left + 0.1);
    EXPECT_EQ(logged("Time has run out!"), 1);
}

TEST_F(timers2Test, AfterAWinTheCountdownNeverFails) {
    library.options.countdownSeconds = 2;
    startLevel(0);
    enter("/Truck0", "/Level0/Finish");
    // Five seconds is well past the two of the countdown, so a timer still running after the win
    // would have failed the level by then.
    mark();
    runToMark(5);
    EXPECT_EQ(logged("Time has run out!"), 0);
    EXPECT_EQ(logged("Failed"), 0);
    EXPECT_FALSE(active("/UI/FailedPanel"));
}

}  // namespace
}  // namespace mode1_test
