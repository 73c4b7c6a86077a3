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
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// `truckgame --demo` plays the demo: level 0 driven through its checkpoints, gate and police check to a
// win, told as it goes, on a throwaway store that leaves the player's own progress alone.
TEST(Mode1Demo, DrivesLevelZeroToAWinAndTellsWhatHappens) {
    ScratchFolder home;
    const RunResult r = runGame(home, "--demo");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(has(r.output, "truck Truck1, 3 checkpoints to collect, the arrow shows CP1")) << r.output;
    EXPECT_TRUE(has(r.output, "] checkpoint CP1 collected: +10 points, score 10; the arrow now shows CP2"))
        << r.output;
    EXPECT_TRUE(has(r.output, "] checkpoint CP3 collected: +10 points, score 30; the arrow now shows Finish"))
        << r.output;
    EXPECT_TRUE(has(r.output, "] gate Gate opens")) << r.output;
    EXPECT_TRUE(has(r.output, "] gate Gate closes")) << r.output;
    EXPECT_TRUE(has(r.output, "] yes\n")) << r.output;
    EXPECT_TRUE(has(r.output, "] police check: the truck is held at the barrier")) << r.output;
    EXPECT_TRUE(has(r.output, "] StartBarrier: the rod lifts")) << r.output;
    EXPECT_TRUE(has(r.output, "] police check over: the truck may go")) << r.output;
    EXPECT_TRUE(has(r.output, "] Win\n")) << r.output;
    EXPECT_FALSE(has(r.output, "Failed")) << r.output;
    EXPECT_TRUE(has(r.output, "] result: Win, score 30, levels unlocked 1")) << r.output;
    EXPECT_TRUE(lastLine(r.output).rfind("demo over after ", 0) == 0) << r.output;
    EXPECT_TRUE(has(lastLine(r.output), "s of game time: Win")) << r.output;
    // No progress store was made where the player's own would live.
    EXPECT_FALSE(std::filesystem::exists(home / "data")) << r.output;
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << r.output;
}

// Given --store, the demo plays on that store as the game would: its truck choice, its points.
TEST(Mode1Demo, PlaysOnTheStoreItIsGiven) {
    ScratchFolder home;
    const auto store = (home / "qa.db").string();
    const auto seed =
        home.write("seed.scn", "store carselection 1\nstore score 100\nstore LevelsUnlocked 2\n");
    RunResult r = runGame(home, "--headless --store " + store + " --scenario " + seed.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    r = runGame(home, "--demo --store " + store);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(has(r.output, "truck Truck2,")) << r.output;
    EXPECT_TRUE(has(r.output, "] checkpoint CP1 collected: +10 points, score 110")) << r.output;
    EXPECT_TRUE(has(r.output, "] result: Win, score 130, levels unlocked 2")) << r.output;

    const auto check = home.write("check.scn", "expect key score 130\nexpect key LevelsUnlocked 2\n");
    r = runGame(home, "--headless --store " + store + " --scenario " + check.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A stored truck choice the level has no truck for: the level manager reports the fault, and the demo
// says it has nothing to drive instead of claiming a result.
// A stored truck that names none of the level's: the first truck drives, after one data fault.
TEST(Mode1Demo, DrivesTheFirstTruckWhenTheStoredOneNamesNone) {
    ScratchFolder home;
    const auto store = (home / "qa.db").string();
    const auto seed = home.write("seed.scn", "store carselection 7\n");
    ASSERT_EQ(runGame(home, "--headless --store " + store + " --scenario " + seed.string()).exitCode, 0);

    const RunResult r = runGame(home, "--demo --store " + store);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(has(r.output,
                    "data fault in GameManager.Awake on /GameManager: stored carselection 7 is no truck of "
                    "the level; playing truck 0"))
        << r.output;
    EXPECT_TRUE(has(r.output, "mode 1 demo: level 0 (Level0), truck Truck1,")) << r.output;
    EXPECT_TRUE(has(r.output, "result: Win")) << r.output;
}

// The demo is the same run every time: the physics steps in fixed game time and nothing reads a clock.
TEST(Mode1Demo, TellsTheSameStoryEveryRun) {
    ScratchFolder home;
    const RunResult first = runGame(home, "--demo");
    const RunResult second = runGame(home, "--demo");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
}

}  // namespace
}  // namespace levels_test
