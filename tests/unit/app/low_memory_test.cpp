// Too little memory ends the game with a message, never a crash: the real binary loads a level under an
// address-space limit stepped through the whole range where the load runs out part of the way (the
// libraries' own start, the game's tables, the scene build, the physics world, the first frames). No
// run crashes, and each that fails says it had too little memory (a library that gives up in its own
// start says so in its words and aborts: that is not the game's to catch).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

#if !defined(__SANITIZE_ADDRESS__)
struct LimitedRun {
    int status = 0;
    std::string err;
};

// The binary loading level scene 2 for a few frames, its address space held to `kilobytes`.
// Unused where the sanitizers skip the test.
[[maybe_unused]] LimitedRun loadALevelWithin(long kilobytes, const ScratchFolder& dir) {
    const std::string errFile = (dir / "err.txt").string();
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen(errFile.c_str(), "w", stderr);
        const rlimit limit{static_cast<rlim_t>(kilobytes) * 1024, static_cast<rlim_t>(kilobytes) * 1024};
        ::setrlimit(RLIMIT_AS, &limit);
        std::string binary = TRUCKGAME_BINARY;
        std::vector<std::string> args = {binary,    "--headless", "--store",  (dir / "progress.db").string(),
                                         "--scene", "2",          "--frames", "3"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    LimitedRun run;
    ::waitpid(child, &run.status, 0);
    run.err = readFile(errFile);
    return run;
}

#endif

TEST(LowMemory, ALevelThatDoesNotFitEndsWithAMessageNeverACrash) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no address-space limit lets it start";
#else
    ScratchFolder dir;
    // The least memory the level loads in, to a megabyte.
    long fits = 0;
    for (long mb = 16; mb <= 512 && !fits; ++mb) {
        const LimitedRun run = loadALevelWithin(mb * 1024, dir);
        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) fits = mb * 1024;
    }
    ASSERT_GT(fits, 0) << "the level never loaded";
    int refusals = 0;
    for (long kb = fits - 12 * 1024; kb <= fits; kb += 200) {
        SCOPED_TRACE("limit " + std::to_string(kb) + " KiB");
        const LimitedRun run = loadALevelWithin(kb, dir);
        if (WIFSIGNALED(run.status)) {
            ASSERT_EQ(WTERMSIG(run.status), SIGABRT) << "crashed\n" << run.err;
            // The C++ runtime's own start, before the game's first line: where not even its first
            // heap page can be had, its emergency pool is empty too and it aborts without a word.
            if (run.err.empty()) continue;
        } else {
            const int code = WEXITSTATUS(run.status);
            if (code == 0 || code == 127) continue;  // it fitted; or the system could not load the binary
            ++refusals;
        }
        EXPECT_TRUE(run.err.find("memory") != std::string::npos ||
                    run.err.find("bad_alloc") != std::string::npos)
            << run.err;
    }
    EXPECT_GT(refusals, 0) << "no limit ran the load out of memory";
#endif
}

}  // namespace
