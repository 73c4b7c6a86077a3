// A session ended by SIGTERM, SIGINT or SIGHUP still leaves its recording, and one killed outright keeps
// what was played: the real binary, in a child process, is stopped in the middle of a long scenario and
// the file holds what its lines gave so far. A run that fails before its session starts leaves an
// existing file as it was.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;
namespace fs = std::filesystem;

const std::string kFixtureScenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/runner";

// Runs the game binary with these arguments, its output thrown away; the child's pid.
pid_t start(const std::vector<std::string>& args) {
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::string binary = TRUCKGAME_BINARY;
        std::vector<std::string> copies = args;
        std::vector<char*> argv{binary.data()};
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

bool waitFor(const fs::path& file, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (readFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

const char* const kPlayedSoFar = "\nload 0\nkeydown Up\nstep 2\nkeyup Up\n";

TEST(RecordInterruption, ASignalledSessionIsWrittenBeforeTheWayOut) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        ScratchFolder dir;
        const auto script = dir.write("long.scn",
                                      "load 0\nkeydown Up\nstep 2\nkeyup Up\ncall RunnerProbe.Say \"ready\"\n"
                                      "wait 86400\n");
        const auto log = dir / "run.log";
        const auto recording = dir / "session.scn";
        const pid_t child = start({"--headless", "--scenes", kFixtureScenes, "--scenario", script.string(),
                                   "--log", log.string(), "--record", recording.string()});
        ASSERT_TRUE(waitFor(log, "ready\n"));
        // Line by line as the session goes: a kill or a lost terminal keeps what was played.
        EXPECT_TRUE(waitFor(recording, kPlayedSoFar)) << readFile(recording);
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (signal == SIGKILL) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_NE(readFile(recording).find(kPlayedSoFar), std::string::npos) << readFile(recording);
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_NE(readFile(recording).find("\nload 0\nkeydown Up\nstep 2\nkeyup Up\nstep "),
                  std::string::npos)
            << readFile(recording);
        // Only the script, its log and the recording: no temporary file left beside it.
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 3);
    }
}

TEST(RecordInterruption, ARunThatFailsBeforeItStartsLeavesAnEarlierRecordingAlone) {
    ScratchFolder dir;
    const auto recording = dir.write("session.scn", "# an earlier session\nload 0\nstep 5\n");
    const auto script = dir.write("short.scn", "load 0\nstep 1\n");
    // A store that cannot be opened (its path is a folder) stops each run before its first frame.
    fs::create_directories(dir / "store-folder");
    const std::string common = " --headless --scenes " + kFixtureScenes + " --store " +
                               (dir / "store-folder").string() + " --record " + recording.string();
    for (const std::string& run :
         {std::string(" --scenario ") + script.string(), std::string(" --frames 3")}) {
        SCOPED_TRACE(run);
        const auto result = scenario_test::runShell(std::string(TRUCKGAME_BINARY) + common + run);
        EXPECT_NE(result.exitCode, 0) << result.output;
        EXPECT_EQ(readFile(recording), "# an earlier session\nload 0\nstep 5\n");
    }
}

}  // namespace
