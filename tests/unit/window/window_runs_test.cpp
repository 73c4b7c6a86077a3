// Runs that want the game's window, seen from the command line without one (the test build has no
// SDL or OpenGL) and with a stand-in screen that records what it was asked to show: every frame of a
// scenario is shown, a `screenshot` line goes to the screen, and headless runs refuse both.

#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "platform/core/engine.h"
#include "unit/app/command_line_run.h"
#include "unit/app/environment_override.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using app_test::EnvironmentOverride;
using scenario_test::readFile;
using scenario_test::ScratchFolder;

const std::string kFixtureScenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/runner";
const std::string kShippedScenes = std::string(TRUCKGAME_TEST_DATA) + "/../../scenes";

// What a screen was asked to draw, and the frame count of the engine each time. Owned by the test: the
// program lets go of its screen when the run ends.
struct ScreenRecord {
    // Counts calls to play, not frames: a run of 4 frames adds 1.
    int plays = 0;
    std::vector<long long> shownFrames;
    // Each entry is the file, an @ and the frame count at that moment, such as "first.png@3".
    std::vector<std::string> shots;
};

class RecordingScreen final : public app::Screen {
  public:
    explicit RecordingScreen(ScreenRecord& record) : record_(record) {}
    // Runs the engine itself and never calls show, so played frames do not appear in shownFrames.
    // A limit of zero or less becomes 10 frames, which lets a run without a limit come to an end.
    long long play(engine::Engine& engine, long long maxFrames) override {
        ++record_.plays;
        const long long frames = maxFrames > 0 ? maxFrames : 10;
        for (long long i = 0; i < frames; ++i) engine.runFrame(engine::Engine::kFrameSeconds);
        return frames;
    }
    void show(engine::Engine& engine) override { record_.shownFrames.push_back(engine.time().frameCount); }
    // Only notes the request and writes no image, so tests look at the record and not for a file.
    // The empty optional reports success; a string would be the error.
    std::optional<std::string> screenshot(engine::Engine& engine,
                                          const std::filesystem::path& file) override {
        record_.shots.push_back(file.string() + "@" + std::to_string(engine.time().frameCount));
        return std::nullopt;
    }

  private:
    ScreenRecord& record_;
};

using app_test::CliResult;

// Without an opener the run has no way to get a window, which is how the tests reach the refusal
// messages.
CliResult cli(std::vector<std::string> args, const app::ScreenOpener& opener = {}) {
    return app_test::runTruckgame(std::move(args), opener);
}

// An opener of screens that write into `record`, noting how each was asked for.
app::ScreenOpener openerFor(ScreenRecord& record, std::vector<app::ScreenUse>& uses) {
    // Both arguments are captured by reference, so they must outlive the opener and the run that
    // uses it. Repeated runs with the same pair add to the same lists.
    return [&record, &uses](const app::LaunchOptions&, app::ScreenUse use,
                            std::ostream&) -> std::variant<std::unique_ptr<app::Screen>, std::string> {
        uses.push_back(use);
        // The pointer is converted to the base type to fill the screen side of the variant; the
        // string side stands for a failure to open.
        return std::unique_ptr<app::Screen>(std::make_unique<RecordingScreen>(record));
    };
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each run that wants a window and has none says so in one line, with advice that works without a
// display: headless play alone would only sit in the menus, and a picture is never taken headless.
TEST(WindowRuns, WithoutAWindowEachRunSaysSoInOneLineWithAdviceThatWorks) {
    ScratchFolder dir;
    const std::string scn = dir.write("ok.scn", "load 0\n").string();
    const std::string png = (dir / "shot.png").string();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> advice;
        std::vector<std::string> notAdvised;
    };
    const Case cases[] = {
        {{"--scenes", kFixtureScenes},
         {"--demo", "--headless --autoplay 1:0", "xvfb-run -a", "SDL_VIDEODRIVER=offscreen"},
         {"run with --headless"}},
        {{"--scenes", kFixtureScenes, "--scenario", scn},
         {"--headless", "xvfb-run -a", "SDL_VIDEODRIVER=offscreen"},
         {}},
        {{"--scenes", kFixtureScenes, "--screenshot", png, "--scene", "0"},
         {"xvfb-run -a", "SDL_VIDEODRIVER=offscreen"},
         {"--headless", "--demo"}},
    };
    for (const Case& c : cases) {
        const CliResult r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[2];
        EXPECT_TRUE(has(r.err, "cannot open the game's window")) << r.err;
        for (const auto& advice : c.advice) EXPECT_TRUE(has(r.err, advice)) << advice << "\n" << r.err;
        for (const auto& wrong : c.notAdvised) EXPECT_FALSE(has(r.err, wrong)) << wrong << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A window that cannot open gives its cause in the same line.
    const CliResult r = cli({"--scenes", kFixtureScenes},
                            [](const app::LaunchOptions&, app::ScreenUse,
                               std::ostream&) -> std::variant<std::unique_ptr<app::Screen>, std::string> {
                                return std::string("no display found");
                            });
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.err, "(no display found)")) << r.err;
}

TEST(WindowRuns, HeadlessRunsRefuseScreenshotsWithExitTwo) {
    ScratchFolder dir;
    const auto scn = dir.write("shot.scn", "load 0\nstep 2\nscreenshot " + (dir / "a.png").string() + "\n");
    CliResult r = cli({"--headless", "--scenes", kFixtureScenes, "--scenario", scn.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.out, scn.string() + ":3: screenshot needs the game's window")) << r.out;
    EXPECT_TRUE(has(r.out, "xvfb-run -a")) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));

    r = cli(
        {"--headless", "--scenes", kFixtureScenes, "--screenshot", (dir / "b.png").string(), "--scene", "0"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.err, "--screenshot needs the game's window")) << r.err;
    EXPECT_TRUE(has(r.err, "SDL_VIDEODRIVER=offscreen")) << r.err;

    // Malformed lines are still caught before anything runs.
    const auto bare = dir.write("bare.scn", "load 0\nscreenshot\n");
    r = cli({"--headless", "--scenes", kFixtureScenes, "--scenario", bare.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.out, bare.string() + ":2: ")) << r.out;
    EXPECT_TRUE(has(r.out, "usage: screenshot FILE")) << r.out;

    r = cli({"--scenes", kFixtureScenes, "--screenshot", (dir / "c.png").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.err, "--scene")) << r.err;
}

TEST(WindowRuns, AScenarioInTheWindowShowsEveryFrameAndTakesItsScreenshots) {
    ScratchFolder dir;
    // Three steps bring the count to 3 for the first picture, and the wait of 0.05 seconds adds
    // three more frames, giving 6 for the second. Loading the scene must not add a frame, or each
    // number would shift.
    const auto scn = dir.write("shots.scn",
                               "load 0\nstep 3\nscreenshot first.png\nwait 0.05\nscreenshot second.png\n"
                               "expect field RunnerProbe.frames 6\n");
    ScreenRecord screen;
    std::vector<app::ScreenUse> uses;
    const CliResult r =
        cli({"--scenes", kFixtureScenes, "--scenario", scn.string()}, openerFor(screen, uses));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "scenario passed: 1 expectations\n");
    // One entry shows that the screen is opened once for the whole script, and as Scripted rather
    // than Play.
    EXPECT_EQ(uses, std::vector<app::ScreenUse>{app::ScreenUse::Scripted});
    // The list also fixes the order: each frame is shown once, after it has been counted, with
    // none skipped during the wait.
    EXPECT_EQ(screen.shownFrames, (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(screen.shots, (std::vector<std::string>{"first.png@3", "second.png@6"}));
}

// The window changes nothing of the run: the same script passes with the same output either way.
TEST(WindowRuns, AScenarioGivesTheSameResultWithAndWithoutTheWindow) {
    ScratchFolder dir;
    const auto scn = dir.write("same.scn",
                               "load 0\nstep 5\npress Play\nstep 2\nprint /Canvas/Label\n"
                               "expect field RunnerProbe.count 2\n");
    ScreenRecord screen;
    std::vector<app::ScreenUse> uses;
    const CliResult windowed =
        cli({"--scenes", kFixtureScenes, "--scenario", scn.string()}, openerFor(screen, uses));
    const CliResult headless = cli({"--headless", "--scenes", kFixtureScenes, "--scenario", scn.string()});
    // Checking for 0 first matters, because two runs that failed in the same way would also
    // compare equal.
    EXPECT_EQ(windowed.exitCode, 0) << windowed.out;
    EXPECT_EQ(windowed.out, headless.out);
    EXPECT_EQ(windowed.exitCode, headless.exitCode);
}

TEST(WindowRuns, PlayOpensTheWindowAtTheFirstSceneOrTheOneAskedFor) {
    ScratchFolder dir;
    const auto store = (dir / "progress.db").string();
    ScreenRecord screen;
    std::vector<app::ScreenUse> uses;
    CliResult r =
        cli({"--scenes", kFixtureScenes, "--store", store, "--frames", "4"}, openerFor(screen, uses));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "played 4 frames; scene 0 \"Lab\"\n");
    EXPECT_EQ(screen.plays, 1);
    EXPECT_EQ(uses, std::vector<app::ScreenUse>{app::ScreenUse::Play});

    r = cli({"--scenes", kFixtureScenes, "--store", store, "--scene", "3", "--frames", "2"},
            openerFor(screen, uses));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "played 2 frames; scene 3 \"Yard\"\n");

    r = cli({"--scenes", kFixtureScenes, "--store", store, "--scene", "9"}, openerFor(screen, uses));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.err, "--scene 9: the build list of " + kFixtureScenes + " has scenes 0 to 3")) << r.err;
}

TEST(WindowRuns, TheScreenshotOptionRunsTheFramesThenTakesThePicture) {
    ScratchFolder dir;
    ScreenRecord screen;
    std::vector<app::ScreenUse> uses;
    const std::string png = (dir / "lab.png").string();
    // The seven frames go through show, one call each, and the picture is taken after the last, so
    // it is recorded at frame 7.
    CliResult r = cli({"--scenes", kFixtureScenes, "--screenshot", png, "--scene", "0", "--frames", "7"},
                      openerFor(screen, uses));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "screenshot " + png + ": scene 0 \"Lab\" after 7 frames\n");
    EXPECT_EQ(screen.shots, std::vector<std::string>{png + "@7"});
    EXPECT_EQ(screen.shownFrames.size(), 7u);

    // Assigning a fresh record clears the first run's entries while keeping the same object, so
    // the next comparison sees one picture only.
    screen = ScreenRecord{};
    r = cli({"--scenes", kFixtureScenes, "--screenshot", png, "--scene", "1"}, openerFor(screen, uses));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With no --frames option, the picture is taken after 120 frames.
    EXPECT_EQ(screen.shots, std::vector<std::string>{png + "@120"});
}

// The design's debug-log lines (the splash's "textssssss") are for the developer: the game in its window
// keeps them in its own log file, which holds the last session, and prints nothing of them on the
// terminal; --log takes them instead; headless play prints them where QA reads them.
TEST(WindowRuns, TheWindowKeepsTheDebugLogInItsFileAndHeadlessPlayPrintsIt) {
    ScratchFolder dir;
    const EnvironmentOverride state("XDG_STATE_HOME", (dir / "state").c_str());
    const EnvironmentOverride config("XDG_CONFIG_HOME", (dir / "config").c_str());
    const auto windowLog = dir / "state" / "truckgame" / "truckgame.log";
    const std::vector<std::string> splash{
        "--scenes", kShippedScenes, "--store", (dir / "p.db").string(), "--scene", "0", "--frames", "300"};
    auto with = [&](std::vector<std::string> extra) {
        extra.insert(extra.begin(), splash.begin(), splash.end());
        return extra;
    };
    ScreenRecord screen;
    std::vector<app::ScreenUse> uses;
    for (int run = 0; run < 2; ++run) {
        const CliResult r = cli(splash, openerFor(screen, uses));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "played 300 frames; scene 1 \"Menu\"\n");
        EXPECT_EQ(readFile(windowLog), "textssssss\n") << "run " << run;
    }

    std::filesystem::remove(windowLog);
    const auto given = dir / "given.log";
    CliResult r = cli(with({"--log", given.string()}), openerFor(screen, uses));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "played 300 frames; scene 1 \"Menu\"\n");
    EXPECT_EQ(readFile(given), "textssssss\n");
    EXPECT_FALSE(std::filesystem::exists(windowLog));

    r = cli(with({"--headless"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "textssssss\nplayed 300 frames; scene 1 \"Menu\"\n");
    EXPECT_FALSE(std::filesystem::exists(windowLog));
}

// A settings file named but not there yet is made by the game in its window, with the shipped links to
// edit; headless runs and scenarios read it as empty and leave it absent.
TEST(WindowRuns, ASettingsFileThatIsNotThereYetIsCreatedByTheWindow) {
    ScratchFolder dir;
    const EnvironmentOverride state("XDG_STATE_HOME", (dir / "state").c_str());
    const auto settings = dir / "mine.json";
    const std::vector<std::string> common{
        "--scenes",   kFixtureScenes,    "--store",  (dir / "p.db").string(),
        "--settings", settings.string(), "--frames", "2"};
    const std::string scn = dir.write("links.scn", "load 0\nexpect scene 0\n").string();
    EXPECT_EQ(
        cli({"--headless", "--frames", "2", "--scenes", kFixtureScenes, "--settings", settings.string()})
            .exitCode,
        0);
    CliResult r =
        cli({"--headless", "--scenes", kFixtureScenes, "--settings", settings.string(), "--scenario", scn});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_FALSE(std::filesystem::exists(settings));

    ScreenRecord screen;
    std::vector<app::ScreenUse> uses;
    r = cli(common, openerFor(screen, uses));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(settings)) << r.err;
    EXPECT_NE(readFile(settings).find("\"links\""), std::string::npos) << readFile(settings);
    EXPECT_NE(readFile(settings).find("\"storePage\""), std::string::npos) << readFile(settings);

    // A folder is no settings file.
    r = cli({"--headless", "--scenes", kFixtureScenes, "--settings", dir.path().string(), "--frames", "2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.err, "--settings")) << r.err;
}

TEST(WindowRuns, TheDemoIsAskedForByName) {
    // The fixture folder does not satisfy the demo's need for a mode 1 level scene. No opener is
    // given either, yet the error must name the scene.
    const CliResult r = cli({"--demo", "--scenes", kFixtureScenes});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(has(r.err, "the demo needs the mode 1 level scene")) << r.err;
}

}  // namespace

// Without a folder for the player's store (HOME unset, empty or relative, and no XDG_DATA_HOME), play
// says so and gives exit status 2, in the window and headless, before the window opens.
TEST(WindowRuns, PlayWithoutAHomeForTheStoreSaysSoAndExitsTwo) {
    app_test::EnvironmentOverride noData("XDG_DATA_HOME", nullptr);
    const char* homes[] = {nullptr, "", "relative/home"};
    for (const char* home : homes) {
        SCOPED_TRACE(home ? "HOME=\"" + std::string(home) + "\"" : "no HOME");
        app_test::EnvironmentOverride homeVariable("HOME", home);
        for (bool headless : {true, false}) {
            SCOPED_TRACE(headless ? "headless" : "in the window");
            ScreenRecord screen;
            std::vector<app::ScreenUse> uses;
            std::vector<std::string> args = {"--scenes", kFixtureScenes, "--frames", "2"};
            if (headless) args.push_back("--headless");
            const CliResult r = cli(args, openerFor(screen, uses));
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(
                r.err,
                "truckgame: cannot tell where to keep the progress store: neither XDG_DATA_HOME nor HOME is "
                "set to an absolute folder; pass --store PATH\n");
            EXPECT_TRUE(uses.empty()) << "no window opens";
        }
    }
}
