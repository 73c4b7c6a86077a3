#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "unit/levels/level_run_support.h"

namespace levels_test {
namespace {

// A shipped drive, with the truck's pose printed after every autopilot leg.
std::string withPrintedLegs(const std::string& scenario) {
    std::istringstream in(scenario);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        if (line.rfind("autodrive ", 0) == 0) out += "print /Trucks/Truck1\n";
    }
    return out;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Two runs of the same level drive are the same run: the same debug log, line for line, and the truck
// at the same place at the end of every leg. Level 3 has both police checks, a gate and a sliding door, so
// timed sequences, animation and physics all take part.
TEST(LevelDrive, TwoRunsOfADriveAreIdentical) {
    ScratchFolder dir;
    const std::string text = withPrintedLegs(readFile(shippedScenario("drive_level3.scn")));
    ASSERT_EQ(countOf(text, "print /Trucks/Truck1"), 6u) << text;
    const auto scenario = dir.write("drive.scn", text);

    const RunResult first =
        runGame(dir, "--headless --scenario " + scenario.string() + " --log " + (dir / "first.log").string());
    const RunResult second = runGame(
        dir, "--headless --scenario " + scenario.string() + " --log " + (dir / "second.log").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;

    const std::string log = readFile(dir / "first.log");
    EXPECT_EQ(log, "yes\nyes\nyes\nWin\n");
    EXPECT_EQ(readFile(dir / "second.log"), log);
    EXPECT_EQ(countOf(first.output, "  position ("), 6u) << first.output;
    EXPECT_EQ(first.output, second.output);
}

}  // namespace
}  // namespace levels_test
