// `truckgame --headless --autoplay MODE:LEVEL`, run as QA would run it: on the shipped scenes, on a store
// of its own, and on a small level scene (tests/data/scenes/autoplay) whose levels end in every way a
// level can end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "unit/levels/level_run_support.h"

namespace levels_test {
namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string lastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const auto start = text.rfind('\n', end);
    const auto from = start == std::string::npos ? 0 : start + 1;
    return text.substr(from, end - from + 1);
}

std::string fixtureScenes() {
    return (std::filesystem::path(TRUCKGAME_TEST_DATA) / "scenes" / "autoplay").string();
}

// The whole story twice: the game steps in fixed frames and the bot reads no clock. Level 4 has both
// police checks, a bend and an officer, so timed sequences, contacts and physics all take part.
TEST(Autoplay, TheSameRunTwiceTellsTheSameStoryAndResult) {
    ScratchFolder home;
    const RunResult first = runGame(home, "--headless --autoplay 1:4");
    const RunResult second = runGame(home, "--headless --autoplay 1:4");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(lastLine(first.output).rfind("autoplay: mode 1 level 4: Win after ", 0) == 0) << first.output;
    EXPECT_TRUE(has(lastLine(first.output), " s, score 40")) << first.output;
    // The game's own lines come in the story, stamped like the bot's steps.
    EXPECT_TRUE(has(first.output, "] yes\n")) << first.output;
    EXPECT_TRUE(has(first.output, "] Win\n")) << first.output;
    // No store was made where the player's own would live.
    EXPECT_FALSE(std::filesystem::exists(home / "data")) << first.output;
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << first.output;
}

TEST(Autoplay, TellsEachStepItTakes) {
    ScratchFolder home;
    const RunResult r = runGame(home, "--headless --autoplay 1:0");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const char* steps[] = {
        ("autoplay: mode 1 level 0 (Level0), truck Truck1, drive line /Levels/Level0/DriveLine, countdown "
         "300.0 s\n"),
        "] waypoint 1/4 CP1 at (0.0, 60.0)\n",
        "] press /Canvas/InstructionPanal/SkipButton\n",
        "] press /Canvas/HUD/EngineStartButtonOFF\n",
        "] reached CP1\n",
        "] waypoint 4/4 Finish at (0.0, 345.0), to stop\n",
        "] Win\n",
    };
    std::size_t at = 0;
    for (const char* step : steps) {
        const auto found = r.output.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << r.output;
        at = found;
    }
    // Pressed once each: the engine button hides itself, "Skip" hides its panel.
    EXPECT_EQ(r.output.find("press /Canvas/HUD/EngineStartButtonOFF"),
              r.output.rfind("press /Canvas/HUD/EngineStartButtonOFF"));
}

TEST(Autoplay, BadArgumentsExitTwoWithTheCause) {
    ScratchFolder home;
    const struct {
        std::string arguments;
        const char* cause;
    } cases[] = {
        {"--headless --autoplay 3:0", "--autoplay 3:0: the mode is 1 or 2, not \"3\""},
        {"--headless --autoplay 0:0", "--autoplay 0:0: the mode is 1 or 2, not \"0\""},
        {"--headless --autoplay 1:x", "--autoplay 1:x: the level is a whole number from 0, not \"x\""},
        {"--headless --autoplay 1:-1", "--autoplay 1:-1: the level is a whole number from 0, not \"-1\""},
        {"--headless --autoplay 1:", "--autoplay 1:: the level is a whole number from 0, not \"\""},
        {"--headless --autoplay 1", "--autoplay takes MODE:LEVEL (say 1:0), not \"1\""},
        {"--headless --autoplay 1:6", "--autoplay 1:6: mode 1 has levels 0 to 5, no level 6"},
        {"--headless --autoplay 1:99999999999", "the level is a whole number from 0, not \"99999999999\""},
        {"--autoplay 1:0", "--autoplay requires --headless"},
        {"--headless --autoplay 1:0 --scenes " + std::string(TRUCKGAME_TEST_DATA) + "/scenes/runner",
         "(\"Empty\") has no GameManager: it is no mode 1 level scene"},
    };
    for (const auto& c : cases) {
        const RunResult r = runGame(home, c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.output;
        EXPECT_TRUE(has(r.output, c.cause)) << c.arguments << "\n" << r.output;
        EXPECT_FALSE(has(r.output, "autoplay: mode")) << c.arguments << "\n" << r.output;
    }
}

// With --store it plays on that store as the game would: its truck, its points, its unlocks; a level the
// store has not unlocked yet is played all the same, and said so.
TEST(Autoplay, PlaysOnTheStoreItIsGiven) {
    ScratchFolder home;
    const auto store = (home / "qa.db").string();
    const auto seed =
        home.write("seed.scn", "store carselection 1\nstore score 100\nstore LevelsUnlocked 3\n");
    ASSERT_EQ(runGame(home, "--headless --store " + store + " --scenario " + seed.string()).exitCode, 0);

    const auto log = home / "game.log";
    RunResult r = runGame(home, "--headless --autoplay 1:3 --store " + store + " --log " + log.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(has(r.output, "(Level3), truck Truck2,")) << r.output;
    EXPECT_FALSE(has(r.output, "does not offer")) << r.output;
    EXPECT_TRUE(has(lastLine(r.output), ", score 130")) << r.output;
    // Both police checks and the depot door before the finish each say "yes".
    EXPECT_EQ(readFile(log), "yes\nyes\nyes\nWin\n");

    r = runGame(home, "--headless --autoplay 1:5 --store " + store);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(
        has(r.output, "] the store has LevelsUnlocked 4: the level select does not offer level 5 yet"))
        << r.output;
    EXPECT_TRUE(has(lastLine(r.output), ", score 180")) << r.output;

    const auto check = home.write("check.scn", "expect key score 180\nexpect key LevelsUnlocked 4\n");
    r = runGame(home, "--headless --store " + store + " --scenario " + check.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Every way a level can end without a win is exit 1, with the cause on the last line.
TEST(Autoplay, ExitsOneWithWhatStoppedIt) {
    ScratchFolder home;
    const struct {
        int level;
        int exitCode;
        const char* last;
    } cases[] = {
        {0, 1, "autoplay: mode 1 level 0: no drive line under /Levels/Level0"},
        {1, 1, "autoplay: mode 1 level 1: Failed after "},
        {2, 1, "autoplay: mode 1 level 2: countdown out after 12.0 s"},
        {3, 1, "autoplay: mode 1 level 3: stuck after "},
        {4, 0, "autoplay: mode 1 level 4: Win after "},
        {5, 1, "autoplay: mode 1 level 5: no result after "},
    };
    for (const auto& c : cases) {
        const RunResult r = runGame(
            home, "--headless --scenes " + fixtureScenes() + " --autoplay 1:" + std::to_string(c.level));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_EQ(lastLine(r.output).rfind(c.last, 0), 0u) << r.output;
    }
    const RunResult stuck = runGame(home, "--headless --scenes " + fixtureScenes() + " --autoplay 1:3");
    EXPECT_TRUE(has(lastLine(stuck.output), ": no progress toward Behind for 2 s (")) << stuck.output;
    const RunResult ended = runGame(home, "--headless --scenes " + fixtureScenes() + " --autoplay 1:5");
    EXPECT_TRUE(has(ended.output, "] stopped at Nowhere")) << ended.output;
    EXPECT_TRUE(has(lastLine(ended.output), ": the drive line ended 1.0 s before")) << ended.output;

    const RunResult capped = runGame(home, "--headless --autoplay 1:0 --frames 60");
    EXPECT_EQ(capped.exitCode, 1) << capped.output;
    EXPECT_EQ(lastLine(capped.output),
              "autoplay: mode 1 level 0: no result after 1.0 s: the limit of 60 frames was reached");
}

}  // namespace
}  // namespace levels_test
