#include <gtest/gtest.h>

#include <string>

#include "unit/levels/level_run_support.h"

namespace mode2_test {
namespace {

using levels_test::runGame;
using levels_test::RunResult;
using levels_test::ScratchFolder;

// The QA bot on a mode 2 level with a coupling cut scene, twice on fresh stores: the same steps at the
// same times and the same result, and a win that pays the win button's 100 points.
TEST(Mode2Autoplay, TwoRunsOfACouplingLevelAreTheSameWin) {
    ScratchFolder home;
    const RunResult first = runGame(home, "--headless --autoplay 2:1");
    const RunResult second = runGame(home, "--headless --autoplay 2:1");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_NE(first.output.find("press /Canvas/trallerbutonon"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("press /Canvas/winbutttons"), std::string::npos);
    EXPECT_NE(first.output.find("autoplay: mode 2 level 1: Win after "), std::string::npos);
    EXPECT_NE(first.output.find(", score 100\n"), std::string::npos);
}

// On a store that keeps the points, a second win pays again and the unlock moves on once.
TEST(Mode2Autoplay, AKeptStoreCollectsThePointsOfEveryWin) {
    ScratchFolder home;
    const std::string store = (home / "progress.db").string();
    const RunResult first = runGame(home, "--headless --autoplay 2:0 --store " + store);
    const RunResult second = runGame(home, "--headless --autoplay 2:0 --store " + store);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("autoplay: mode 2 level 0: Win after "), std::string::npos);
    EXPECT_NE(second.output.find(", score 200\n"), std::string::npos) << second.output;
}

}  // namespace
}  // namespace mode2_test
