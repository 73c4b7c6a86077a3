// SIGINT and SIGTERM end a run as the player's quit does: the real binary, in a child process, stops
// between two frames, closes its store, removes a throwaway store with its folder, and exits with
// 128 + the signal's number.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/interruption.h"
#include "platform/store/sqlite_store.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;
namespace fs = std::filesystem;

const std::string kFixtureScenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/runner";

struct Child {
    pid_t pid = -1;
    int output = -1;  // the child's stdout and stderr
};

// Starts the game binary with these arguments and TMPDIR set to `tmp`.
Child start(const std::vector<std::string>& args, const fs::path& tmp) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) std::abort();
    Child child;
    child.pid = ::fork();
    if (child.pid < 0) std::abort();
    if (child.pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        std::vector<char*> argv;
        std::string binary = TRUCKGAME_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    child.output = pipeFds[0];
    return child;
}

// Waits (a few seconds at most) until `file` holds `text`, then a moment more: the line that says
// "ready" is the one before the long line, and a signal that lands between the two names the wrong line.
bool waitFor(const fs::path& file, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (readFile(file).find(text) != std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct Ended {
    int status = 0;
    std::string output;
};

Ended stop(Child& child, int signal) {
    ::kill(child.pid, signal);
    Ended ended;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(child.output, buffer, sizeof buffer)) > 0)
        ended.output.append(buffer, static_cast<size_t>(got));
    ::close(child.output);
    ::waitpid(child.pid, &ended.status, 0);
    return ended;
}

// A scenario that logs "ready" and then waits a day of frames: it only ends early.
const char* const kLongScenario = "store kept 5\nload 0\ncall RunnerProbe.Say \"ready\"\nwait 86400\n";

TEST(Interruption, SigintEndsAScenarioAndRemovesItsThrowawayStore) {
    ScratchFolder dir;
    ScratchFolder tmp;
    const auto script = dir.write("long.scn", kLongScenario);
    const auto log = dir / "run.log";
    Child child = start(
        {"--headless", "--scenes", kFixtureScenes, "--scenario", script.string(), "--log", log.string()},
        tmp.path());
    ASSERT_TRUE(waitFor(log, "ready\n"));
    EXPECT_FALSE(fs::is_empty(tmp.path())) << "the throwaway store is there while the run goes on";
    const Ended ended = stop(child, SIGINT);
    ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by the signal itself: " << ended.output;
    EXPECT_EQ(WEXITSTATUS(ended.status), 128 + SIGINT) << ended.output;
    EXPECT_EQ(ended.output, script.string() + ":4: interrupted by SIGINT\n");
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "the throwaway store and its folder are gone";
}

TEST(Interruption, SigtermEndsAScenarioWithItsStoreClosed) {
    ScratchFolder dir;
    const auto script = dir.write("long.scn", kLongScenario);
    const auto log = dir / "run.log";
    const auto store = dir / "progress.db";
    Child child = start({"--headless", "--scenes", kFixtureScenes, "--scenario", script.string(), "--store",
                         store.string(), "--log", log.string()},
                        dir.path());
    ASSERT_TRUE(waitFor(log, "ready\n"));
    const Ended ended = stop(child, SIGTERM);
    ASSERT_TRUE(WIFEXITED(ended.status)) << ended.output;
    EXPECT_EQ(WEXITSTATUS(ended.status), 128 + SIGTERM) << ended.output;
    EXPECT_EQ(ended.output, script.string() + ":4: interrupted by SIGTERM\n");
    // Closed, not killed: the connection's close folded the WAL into the file and removed it.
    EXPECT_FALSE(fs::exists(dir / "progress.db-wal"));
    auto reopened = engine::SqliteStore::open(store);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.warning, "");
    EXPECT_EQ(reopened.store->ReadInt("kept"), 5);
}

TEST(Interruption, SigtermEndsHeadlessPlayWithItsStoreClosed) {
    ScratchFolder dir;
    const auto store = dir / "progress.db";
    const auto log = dir / "run.log";
    const auto script = dir.write("first.scn", "store kept 9\n");
    // The store exists first, so the child's own lock file tells that it has opened it.
    ASSERT_EQ(
        scenario_test::runShell(std::string(TRUCKGAME_BINARY) + " --headless --scenes " + kFixtureScenes +
                                " --scenario " + script.string() + " --store " + store.string())
            .exitCode,
        0);
    Child child = start({"--headless", "--scenes", kFixtureScenes, "--store", store.string(), "--frames",
                         "100000000", "--log", log.string()},
                        dir.path());
    // The fixture's scene 0 says nothing; the play loop runs once the store is open and locked.
    for (int i = 0; i < 1000 && !fs::exists(dir / "progress.db-wal"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Ended ended = stop(child, SIGTERM);
    ASSERT_TRUE(WIFEXITED(ended.status)) << ended.output;
    EXPECT_EQ(WEXITSTATUS(ended.status), 128 + SIGTERM) << ended.output;
    EXPECT_NE(ended.output.find("interrupted by SIGTERM after "), std::string::npos) << ended.output;
    EXPECT_FALSE(fs::exists(dir / "progress.db-wal"));
    auto reopened = engine::SqliteStore::open(store);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->ReadInt("kept"), 9);
}

}  // namespace

namespace {

// A modal message box runs an event loop of its own, which never asks for the noted signal: while the
// game waits on one, SIGTERM and SIGINT end the process at once, with the status the orderly end gives.
TEST(Interruption, ASignalWhileTheGameWaitsOnAMessageBoxEndsItAtOnce) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(engine::signalName(signal));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::catchInterruptions();
            engine::WaitOutsideTheFrameLoop modal;
            ::kill(::getpid(), signal);
            // A box the player has not clicked away: five seconds of it, then an exit that says the
            // signal was only noted.
            for (int i = 0; i < 50; ++i) ::usleep(100000);
            ::_exit(0);
        }
        const auto began = std::chrono::steady_clock::now();
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
    }
}

}  // namespace
