// A session ended by SIGTERM or SIGINT still leaves its recording: the real binary, in a child
// process, is stopped in the middle of a long scenario and the file holds what its lines gave so far.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

TEST(RecordInterruption, ASignalledSessionIsWrittenBeforeTheWayOut) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ScratchFolder dir;
        const auto script = dir.write("long.scn",
                                      "load 0\nkeydown Up\nstep 2\nkeyup Up\ncall RunnerProbe.Say \"ready\"\n"
                                      "wait 86400\n");
        const auto log = dir / "run.log";
        const auto recording = dir / "session.scn";
        const pid_t child = start({"--headless", "--scenes", kFixtureScenes, "--scenario", script.string(),
                                   "--log", log.string(), "--record", recording.string()});
        ASSERT_TRUE(waitFor(log, "ready\n"));
        EXPECT_FALSE(fs::exists(recording)) << "written at the end, not before";
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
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

}  // namespace
