#pragma once

// Running the real binary on the shipped scenes, as a player or CTest would: the shipped mode 1
// scenario files and a scratch copy of them with extra lines.

#include <filesystem>
#include <string>

#include "unit/scenario/scenario_test_support.h"

namespace levels_test {

using scenario_test::readFile;
using scenario_test::RunResult;
using scenario_test::runShell;
using scenario_test::ScratchFolder;

inline std::filesystem::path shippedScenario(const std::string& name) {
    return std::filesystem::path(TRUCKGAME_TEST_DATA) / ".." / "scenarios" / "mode1" / name;
}

// The binary with `arguments`, its HOME and XDG_DATA_HOME pointed into `home`, so that nothing of the
// developer's own progress is read or written.
inline RunResult runGame(const ScratchFolder& home, const std::string& arguments) {
    return runShell("env HOME=" + home.path().string() + " XDG_DATA_HOME=" + (home / "data").string() + " " +
                    TRUCKGAME_BINARY + " " + arguments);
}

}  // namespace levels_test
