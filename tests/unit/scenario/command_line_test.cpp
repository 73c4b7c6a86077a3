// The truckgame command line: help, argument errors, headless scenario runs on a scenes folder with
// their stores and logs, the scene check and headless play; in-process through the entry point, and a
// few runs of the real binary.

#include "app/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "platform/store/sqlite_store.h"
#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::RunResult;
using scenario_test::ScratchFolder;

// The expected texts depend on this folder: it holds four scenes, and scene 0 is called Lab. In
// that scene RunnerProbe.count starts at 1. Changing the fixture means changing those tests too.
const std::string kFixtureScenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/runner";

using app_test::CliResult;

CliResult cli(std::vector<std::string> args) {
    return app_test::runTruckgame(std::move(args));
}

// Scenario runs on the fixture scenes.
CliResult scenarios(const std::vector<std::filesystem::path>& files, std::vector<std::string> extra = {}) {
    // The fixed options come first, then one --scenario pair for each file in the order given,
    // then the extras. Two files therefore give "--scenario a --scenario b", and the game runs a
    // before b.
    std::vector<std::string> args{"--headless", "--scenes", kFixtureScenes};
    for (auto& f : files) args.insert(args.end(), {"--scenario", f.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return cli(args);
}

TEST(CommandLine, HelpListsEveryOption) {
    // Help is a success, not an error: the text goes to stdout, stderr stays empty and the exit
    // code is 0.
    const CliResult r = cli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--scenario", "--store", "--settings", "--scenes", "--log",
                               "--check-scenes", "--frames"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_EQ(r.err, "");
}

// Exit 2, with a message that names the argument at fault.
TEST(CommandLine, BadArgumentsExitTwoNamingTheArgument) {
    ScratchFolder dir;
    // An empty scenario file that does exist, so that in the rows using it the scenario argument
    // is not the one at fault.
    const std::string scn = dir.write("ok.scn", "").string();
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // Each row pairs a command line with the argument that stderr has to name. The rows cover
    // unknown options, a missing value, paths that do not exist or are of the wrong kind, values
    // that are not usable numbers, and options that do not go together, such as --demo with
    // --frames.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--scenario"}, "--scenario"},
        {{"--headless", "--scenario", (dir / "missing.scn").string()}, "--scenario"},
        {{"--headless", "--scenes", (dir / "nowhere").string(), "--scenario", scn}, "--scenes"},
        {{"--headless", "--settings", dir.path().string(), "--scenario", scn}, "--settings"},
        {{"--headless", "--scene", "abc"}, "--scene"},
        {{"--demo", "--frames", "10"}, "--frames"},
        {{"--demo", "--scene", "2"}, "--scene"},
        {{"--check-scenes", "--headless", "--scenario", scn}, "--check-scenes"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--frames", "many"}, "--frames"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        const CliResult r = cli(c.args);
        // Only for the failure message, to tell which row went wrong.
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.exitCode, 2) << joined << "\n" << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << joined << "\n  got: " << r.err;
    }
}

TEST(CommandLine, AScenarioRunReportsItsResultAndExitCode) {
    ScratchFolder dir;
    // The count is 1 when Lab loads and the Play button raises it to 2.
    const auto pass = dir.write("pass.scn", "load \"Lab\"\npress Play\nexpect field RunnerProbe.count 2\n");
    const auto fail = dir.write("fail.scn", "load 0\n\nexpect text Label \"bye\"\n");
    const auto bad = dir.write("bad.scn", "load 0\nstep\npress Locked\n");

    CliResult r = scenarios({pass});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // Only expect lines are counted; load and press are steps, so three lines give one
    // expectation.
    EXPECT_EQ(r.out, "scenario passed: 1 expectations\n");

    r = scenarios({fail});
    // Exit 1 means that the scenario ran and an expectation was not met. Exit 2, in the next case,
    // means that a line could not be carried out at all.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, fail.string() + ":3: expected text Label \"bye\", got \"hello\" (/Canvas/Label)\n");

    r = scenarios({bad});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, bad.string() + ":3: the button on /Canvas/Locked is not interactable\n");
}

TEST(CommandLine, EveryScenarioFileRunsInAFreshGame) {
    ScratchFolder dir;
    // Leaves a mark in three places: a stored key, RunnerProbe.Calls, which is set before a scene
    // is loaded, and a field of the loaded scene. The second file then looks for each of them.
    const auto first =
        dir.write("first.scn", "store kept 1\nset RunnerProbe.Calls 3\nload 0\nset RunnerProbe.count 5\n");
    const auto second =
        dir.write("second.scn",
                  "expect key kept absent\nexpect field RunnerProbe.Calls 0\nexpect scene -1\n"
                  "load 0\nexpect field RunnerProbe.count 1\n");
    const CliResult r = scenarios({first, second});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // A file without expectations passes as well. The four in the second file are the absent key,
    // Calls back at 0, scene -1 because nothing is loaded yet, and the count at its starting value
    // of 1.
    EXPECT_EQ(r.out, "scenario passed: 0 expectations\nscenario passed: 4 expectations\n");
}

TEST(CommandLine, WithStoreEveryFileRunsOnThatStoreAndItStays) {
    ScratchFolder dir;
    // The saves folder does not exist yet; the run has to make it.
    const auto store = dir / "saves" / "progress.db";
    const auto first = dir.write("first.scn", "store kept 7\n");
    // The first check shows that the key crossed from one file to the next, the second that it
    // also survives a restart within a file.
    const auto second =
        dir.write("second.scn", "expect key kept 7\nrestart\nexpect key kept 7\nstore more 1\n");
    const CliResult r = scenarios({first, second}, {"--store", store.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // Opened again only after the run has ended, so the values are read from the file on disk and
    // not from the run's own connection.
    auto reopened = engine::SqliteStore::open(store);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->ReadInt("kept"), 7);
    EXPECT_EQ(reopened.store->ReadInt("more"), 1);
}

TEST(CommandLine, AStoreThatCannotBeOpenedStopsTheRunWithExitTwo) {
    ScratchFolder dir;
    const auto file = dir.write("s.scn", "store ran 1\n");
    const CliResult r = scenarios({file}, {"--store", dir.path().string()});  // a folder, not a file
    EXPECT_EQ(r.exitCode, 2);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The same idiom serves further down wherever the rest of a text varies. The message
    // carries the scenario's path but no line number, since no line has run.
    EXPECT_EQ(r.out.rfind(file.string() + ": the store cannot be opened: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(dir.path().string() + " is a folder, not a store file"), std::string::npos) << r.out;
    // The refusal leaves nothing beside the path: no lock file in the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path().string() + ".lock"));
}

// A player who starts the game from a desktop icon sees no stderr: the moved-aside store reaches the
// debug log (so the --log file), with the path of the kept file, and the game's notices for the player.
TEST(CommandLine, AStoreMovedAsideIsToldInTheLogFile) {
    ScratchFolder dir;
    const auto store = dir / "progress.db";
    const auto log = dir / "run.log";
    // 4096 bytes of plain text, which do not begin with SQLite's header, so the file cannot be
    // taken for a database.
    dir.write("progress.db", std::string(4096, 'x'));
    const auto file = dir.write("s.scn", "store ran 1\n");
    const CliResult r = scenarios({file}, {"--store", store.string(), "--log", log.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

    // The end of the kept file's name is not known in advance, so the folder is searched for the
    // fixed part of it. The full path found here is then expected in the log and on stderr.
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0)
            kept = entry.path().string();
    ASSERT_FALSE(kept.empty()) << "the damaged file is kept";
    const std::string logged = readFile(log);
    // The notice must be the very first thing in the log, ahead of anything the scenario might
    // write.
    EXPECT_EQ(logged.rfind("store " + store.string() +
                               " could not be used (it is not a SQLite database); moved it to " + kept +
                               " and started a fresh store\n",
                           0),
              0u)
        << logged;
    EXPECT_NE(r.err.find("moved it to " + kept), std::string::npos) << r.err;

    // Told once: the next run finds a sound store.
    ASSERT_EQ(scenarios({file}, {"--store", store.string(), "--log", log.string()}).exitCode, 0);
    // The log is appended to, never started anew, so an unchanged text proves that the second run
    // wrote nothing.
    EXPECT_EQ(readFile(log), logged);
}

TEST(CommandLine, AStoreMovedAsideInPlayIsToldInTheLogFile) {
    ScratchFolder dir;
    const auto store = dir / "progress.db";
    const auto log = dir / "play.log";
    // These 15 characters are how a SQLite file begins, but the closing zero byte of the header
    // and everything after it are absent. The file looks like a database at first and still cannot
    // be used.
    dir.write("progress.db", "SQLite format 3");
    // No --scenario here, so the game plays from its first scene; two frames are enough, as the
    // store is opened before play.
    const CliResult r = cli({"--headless", "--scenes", kFixtureScenes, "--store", store.string(), "--frames",
                             "2", "--log", log.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string logged = readFile(log);
    // The reason in the brackets is left open; only the fixed words around it are checked.
    EXPECT_EQ(logged.rfind("store " + store.string() + " could not be used (", 0), 0u) << logged;
    EXPECT_NE(logged.find("moved it to " + store.string() + ".damaged-"), std::string::npos) << logged;
}

TEST(CommandLine, RunsStopAtTheFirstFileThatDoesNotPass) {
    ScratchFolder dir;
    const auto fail = dir.write("fail.scn", "expect quit yes\n");
    const auto pass = dir.write("pass.scn", "expect quit no\n");
    const CliResult r = scenarios({fail, pass});
    EXPECT_EQ(r.exitCode, 1);
    // The whole output is compared: had the second file run, its "scenario passed" line would
    // follow.
    EXPECT_EQ(r.out, fail.string() + ":1: expected quit yes, got no\n");
}

// Without --store the run gets an empty store in a temporary folder, and leaves nothing behind.
TEST(CommandLine, TheThrowawayStoreIsRemovedAfterTheRun) {
    ScratchFolder dir;
    // Separate from the folder with the scenario file, so that anything found in it afterwards
    // comes from the run.
    ScratchFolder tmp;
    const auto file = dir.write("s.scn", "store score 3\nrestart\nexpect key score 3\n");
    const char* before = std::getenv("TMPDIR");
    // Copied because the later setenv may invalidate the pointer that getenv returned. From then
    // on the pointer only tells whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    const CliResult r = scenarios({file});
    // Looked at right after the run, while the folder has been used by nothing else.
    bool leftovers = !std::filesystem::is_empty(tmp.path());
    // A variable that was not set has to be removed again; setting it to an empty text would not
    // be the same for the tests that follow.
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_FALSE(leftovers);
}

TEST(CommandLine, LogAppendsEveryDebugLogLine) {
    ScratchFolder dir;
    const auto log = dir / "run.log";
    // One line comes from the button and one from a direct call after a restart, which shows that
    // the log goes on across restarts.
    const auto file =
        dir.write("s.scn", "load 0\npress Say\nrestart\nload 0\ncall RunnerProbe.Say \"second\"\n");
    ASSERT_EQ(scenarios({file}, {"--log", log.string()}).exitCode, 0);
    EXPECT_EQ(readFile(log), "clicked\nsecond\n");
    ASSERT_EQ(scenarios({file}, {"--log", log.string()}).exitCode, 0);
    // The second run adds its two lines below those of the first and does not truncate the file.
    EXPECT_EQ(readFile(log), "clicked\nsecond\nclicked\nsecond\n");
}

// A store or log file in a folder that is not there yet: the folder is made and the run says so (a
// mistyped path shows at once); one that cannot be made stops the run before it starts.
TEST(CommandLine, StoreAndLogFoldersThatAreMissingAreMadeAndTold) {
    ScratchFolder dir;
    // Two levels are missing here, so the folder has to be made together with its parent.
    const auto store = dir / "saves" / "deep" / "progress.db";
    const auto log = dir / "logs" / "run.log";
    const auto file = dir.write("s.scn", "store kept 1\nload 0\ncall RunnerProbe.Say \"hi\"\n");
    CliResult r = scenarios({file}, {"--store", store.string(), "--log", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // Compared in full: the notice for the store comes before the one for the log, each names the
    // folder and not the file, and nothing else is on stderr.
    EXPECT_EQ(r.err, "truckgame: --store " + store.string() + ": made the folder " +
                         store.parent_path().string() + ", which did not exist\n" + "truckgame: --log " +
                         log.string() + ": made the folder " + log.parent_path().string() +
                         ", which did not exist\n");
    EXPECT_TRUE(std::filesystem::exists(store));
    EXPECT_EQ(readFile(log), "hi\n");

    // Told once: the folders are there now.
    r = scenarios({file}, {"--store", store.string(), "--log", log.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");

    // A plain file stands where a folder is needed, so the folder below it cannot be made,
    // whatever the permissions are.
    const auto blocker = dir.write("plain-file", "x");
    for (const char* option : {"--store", "--log"}) {
        r = scenarios({file}, {option, (blocker / "sub" / "x").string()});
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_EQ(
            r.err.rfind(std::string("truckgame: ") + option + " " + (blocker / "sub" / "x").string(), 0), 0u)
            << r.err;
        // No scenario result was printed, so the run stopped before the first file.
        EXPECT_EQ(r.out, "") << option;
    }
}

TEST(CommandLine, CheckScenesPassesSoundScenesAndNamesBrokenOnes) {
    CliResult r = cli({"--check-scenes", "--scenes", kFixtureScenes});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("scenes ok: 4 scenes"), std::string::npos) << r.out;

    ScratchFolder dir;
    // Works on a copy, so the shared fixture stays intact for the other tests.
    std::filesystem::copy(kFixtureScenes, dir.path(), std::filesystem::copy_options::recursive);
    // The field is written "cout" where the probe has "count"; the check must name both the file
    // and the unknown field.
    dir.write("menu.json", R"({"objects": [{"name": "Menu", "components": {"RunnerProbe": {"cout": 1}}}]})");
    r = cli({"--check-scenes", "--scenes", dir.path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("menu.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cout"), std::string::npos) << r.out;

    // JSON cut off in the middle. A fault in the scene list is reported on stderr, whereas the
    // faulty scene above was reported on stdout; both give exit 1.
    dir.write("build.json", "{\"scenes\": [");
    r = cli({"--check-scenes", "--scenes", dir.path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("build.json"), std::string::npos) << r.err;
}

TEST(CommandLine, HeadlessPlayRunsFromSceneZeroUntilQuitOrTheFrameLimit) {
    ScratchFolder dir;
    const auto store = (dir / "progress.db").string();
    CliResult r = cli({"--headless", "--scenes", kFixtureScenes, "--store", store, "--frames", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "played 5 frames; scene 0 \"Lab\"\n");

    ScratchFolder scenes;
    // A scenes folder with a single scene, whose probe quits as soon as it starts.
    scenes.write("build.json", R"({"scenes": [{"index": 0, "name": "Quitter", "file": "q.json"}]})");
    scenes.write("q.json",
                 R"({"objects": [{"name": "Q", "components": {"RunnerProbe": {"quitOnStart": true}}}]})");
    // This run's own settings file keeps the player's settings out of it.
    const auto settings = dir.write("settings.json", "{}");
    // No --frames here: it is the quit that ends the run, after a single frame, and the summary
    // says so.
    r = cli({"--headless", "--scenes", scenes.path().string(), "--store", store, "--settings",
             settings.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "played 1 frames, the game quit; scene 0 \"Quitter\"\n");
}

// The real binary, as QA and CTest run it.
TEST(CommandLine, TheBinaryRunsScenariosWithTheirExitCodes) {
    ScratchFolder dir;
    // Pasted together as shell text without quotes, so these paths must not contain spaces.
    const std::string binary = std::string(TRUCKGAME_BINARY) + " --headless --scenes " + kFixtureScenes;
    // Three steps bring the probe's frame counter to 3. Loading alone leaves it at 0, which is
    // what the failing file below gets.
    const auto pass = dir.write("pass.scn", "load 0\nstep 3\nexpect field RunnerProbe.frames 3\n");
    const auto fail = dir.write("fail.scn", "load 0\nexpect field RunnerProbe.frames 3\n");
    // The probe has "frames" but no "frame". An unknown field is an error in the scenario, exit 2,
    // and not an unmet expectation.
    const auto bad = dir.write("bad.scn", "load 0\nexpect field RunnerProbe.frame 3\n");

    RunResult r = scenario_test::runShell(binary + " --scenario " + pass.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "scenario passed: 1 expectations\n");

    r = scenario_test::runShell(binary + " --scenario " + fail.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(r.output, fail.string() + ":2: expected field RunnerProbe.frames 3, got 0\n");

    r = scenario_test::runShell(binary + " --scenario " + bad.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Only the start is compared, so fields can be added to the probe without touching this test.
    EXPECT_EQ(r.output.rfind(bad.string() + ":2: RunnerProbe has no field frame (it has count", 0), 0u)
        << r.output;

    r = scenario_test::runShell(std::string(TRUCKGAME_BINARY) + " --headless --scenario");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--scenario"), std::string::npos) << r.output;
}

}  // namespace
