/*
 * Turns the program's arguments into LaunchOptions and runs the one mode they ask for.
 * runCommandLine declares the options with the rules on which go together, parses them, and
 * answers help, version and parse errors itself. Everything else goes to dispatch, which checks
 * what the parser cannot, then tries the modes in a fixed order, with ordinary play as the last.
 * Modes that need a window get it from openWindow, which has already printed the reason when it
 * returns null, so callers only add the exit code.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "app/app_version.h"
#include "app/autoplay.h"
#include "app/demo.h"
#include "app/launch_options.h"
#include "app/named_folders.h"
#include "app/path_rebuild.h"
#include "app/play.h"
#include "app/printable_stream.h"
#include "app/scenario_mode.h"
#include "app/scene_check.h"
#include "app/scene_folder.h"
#include "app/session_recording.h"
#include "platform/store/store_location.h"

namespace app {

namespace {

constexpr int kBadArguments = 2;

// The library's checks with their descriptions left out of the help: the help names the kinds already.
CLI::Validator quiet(CLI::Validator check) {
    // The check was passed by value, so the library's shared validators, such as
    // CLI::ExistingFile, keep their own descriptions.
    check.description("");
    return check;
}

// For the library an empty string means the text is valid and anything else is the error message.
const CLI::Validator kBuildIndex(
    [](std::string& text) {
        try {
            std::size_t used = 0;
            // The used length catches trailing text: "3x" parses as 3 but uses one character of
            // two. "-1" parses whole and fails the range test; letters alone or a number too large
            // for int throw and end in the same message.
            if (std::stoi(text, &used) >= 0 && used == text.size()) return std::string();
        } catch (const std::exception&) {
        }
        return "must be a build index, a whole number from 0 (scenes/build.json lists the scenes), not " +
               text;
    },
    "");

const CLI::Validator kAtLeastOne(
    [](std::string& text) {
        try {
            std::size_t used = 0;
            // The same test as for a build index, but from 1 and in long long, so a frame count
            // may exceed the range of int.
            if (std::stoll(text, &used) >= 1 && used == text.size()) return std::string();
        } catch (const std::exception&) {
        }
        return "must be a whole number from 1, not " + text;
    },
    "");

// A run in the window: opens it, or says in one line why not.
std::unique_ptr<Screen> openWindow(const LaunchOptions& options, WindowRun run,
                                   const ScreenOpener& openScreen, std::ostream& err) {
    // An empty opener is a valid argument and stands for a build without a window; calling it
    // would throw.
    if (!openScreen) {
        err << noWindowMessage("this build of the game has no window", run) << "\n";
        return nullptr;
    }
    // Screenshots and scenarios both open the window as Scripted; only play asks for
    // ScreenUse::Play. The result holds either the screen or the text of why there is none.
    auto opened = openScreen(options, run == WindowRun::Play ? ScreenUse::Play : ScreenUse::Scripted, err);
    if (auto* why = std::get_if<std::string>(&opened)) {
        err << noWindowMessage(*why, run) << "\n";
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Screen>>(opened));
}

int playTheDemo(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    auto scenes = openScenes(options, err);
    if (!scenes) return kDemoCannotStart;
    // No value means that the level scene is missing, which the message below reports; any value
    // is the demo's own exit code.
    if (auto result = playDemo(options, *scenes, out, err)) return *result;
    err << "truckgame: the demo needs the mode 1 level scene (build index 2), which "
        << options.scenes.string() << " does not have\n";
    return kDemoCannotStart;
}

// The order of the branches decides which mode runs when several options are set, so a new mode
// has to be placed with care. Checks that can refuse the run come before a window opens.
int dispatch(LaunchOptions& options, const ScreenOpener& openScreen, std::ostream& out, std::ostream& err) {
    if (!findGameData(options, err)) return kBadArguments;
    if (options.record) {
        if (options.scenarios.size() > 1) {
            err << "truckgame: --record writes one session: give it at most one --scenario\n";
            return kBadArguments;
        }
        // Checked up front, so that a bad recording path is reported before a session is played
        // rather than at its end.
        if (auto problem = recordingPathProblem(*options.record)) {
            err << "truckgame: " << *problem << "\n";
            return kBadArguments;
        }
    }
    // These two modes return before the folders for --store and --log are made, so they leave no
    // new folders behind for them.
    if (options.checkScenes) return checkScenes(options, out, err);
    if (options.rebuildPaths) return rebuildPaths(options, out, err);
    if (!makeFoldersFor(options.store, "--store", err) || !makeFoldersFor(options.log, "--log", err))
        return kBadArguments;
    if (options.demo) return playTheDemo(options, out, err);
    if (options.screenshot) {
        // The parser accepts this pair, so it is refused here, where the message can say how to
        // run without a display.
        if (options.headless) {
            err << "truckgame: --screenshot needs the game's window; leave out --headless (without a "
                   "display, "
                   "run it under xvfb-run -a or with SDL_VIDEODRIVER=offscreen)\n";
            return kBadArguments;
        }
        auto screen = openWindow(options, WindowRun::Screenshot, openScreen, err);
        return screen ? takeScreenshot(options, *screen, out, err) : kBadArguments;
    }
    if (!options.scenarios.empty()) {
        // A null screen tells runScenarios to run without a window; play is called the same way
        // further down.
        if (options.headless) return runScenarios(options, nullptr, out, err);
        auto screen = openWindow(options, WindowRun::Scenario, openScreen, err);
        return screen ? runScenarios(options, screen.get(), out, err) : kBadArguments;
    }
    if (options.autoplay) return autoplay(options, out, err);
    // Play keeps the player's own store: without a folder for it, say so before any window opens.
    if (!options.store) {
        try {
            // Called only for the exception it throws when there is no place for the store; the
            // path itself is not needed here.
            engine::defaultStorePath();
        } catch (const std::exception& e) {
            err << "truckgame: " << e.what() << "\n";
            return kBadArguments;
        }
    }
    if (options.headless) return play(options, nullptr, out, err);
    auto screen = openWindow(options, WindowRun::Play, openScreen, err);
    return screen ? play(options, screen.get(), out, err) : kBadArguments;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errStream,
                   const ScreenOpener& openScreen) {
    // Arguments, paths and names from files are echoed in the messages: never a raw control character.
    PrintableStream printableErr(errStream);
    std::ostream& err = printableErr.stream();
    // Declared before the parser, which keeps references to these fields and writes into them
    // while parsing.
    LaunchOptions options;
    CLI::App cli{"Truck Game: drive trucks from the start of a level to its finish, against the clock.",
                 "truckgame"};
    cli.set_version_flag("--version", std::string("truckgame ") + version());
    auto* headless = cli.add_flag(
        "--headless", options.headless,
        "Run without a window, sound device or real clock: for --scenario and --autoplay (alone, "
        "the game only sits in its menus; --demo shows it played)");
    cli.add_option(
           "--scenario", options.scenarios,
           "Run a scenario script (repeatable; each in a fresh game) and exit with its result; in the "
           "window unless --headless")
        ->check(quiet(CLI::ExistingFile))
        ->type_name("FILE");
    cli.add_option("--store", options.store,
                   "Progress store file (created when absent); default: the player's store, or a throwaway "
                   "one for scenarios")
        ->type_name("PATH");
    // The inverted check refuses a folder but accepts a file that does not exist yet, since the
    // window's run creates it.
    cli.add_option("--settings", options.settings,
                   "Settings file of the game (the window's run creates it when absent); default: "
                   "~/.config/truckgame/settings.json")
        ->check(quiet(!CLI::ExistingDirectory))
        ->type_name("PATH");
    cli.add_option("--scenes", options.scenes, "Scenes folder to run on instead of the installed one")
        ->check(quiet(CLI::ExistingDirectory))
        ->type_name("DIR");
    cli.add_option("--log", options.log,
                   "Also append every debug-log line to this file; in the window, instead of "
                   "~/.local/state/truckgame/truckgame.log")
        ->type_name("PATH");
    auto* check =
        cli.add_flag("--check-scenes", options.checkScenes,
                     "Build every scene of the build list, print what is wrong, exit non-zero if any");
    // An exclusion holds in both directions, so stating it on one of the two options is enough.
    // Naming an option by its text works only once that option has been added, which fixes the
    // order of these declarations.
    check->excludes("--scenario");
    cli.add_flag("--rebuild-paths", options.rebuildPaths,
                 "Rebuild every path's node list from its child objects and write the scene files back")
        ->excludes("--scenario")
        ->excludes(check);
    // The pointer is kept for the exclusion from --demo and to ask, after parsing, whether the
    // option was given.
    auto* frames =
        cli.add_option("--frames", options.frames,
                       "Play: stop after this many frames (in the window only when given); --screenshot: "
                       "frames before the picture (default 120)")
            ->check(kAtLeastOne)
            ->type_name("N")
            ->capture_default_str();
    // The window, the picture and the demo.
    auto* demo =
        cli.add_flag("--demo", options.demo,
                     "Watch the headless demo: the autopilot drives level 0 of mode 1 to the finish");
    demo->excludes("--scenario")->excludes(check);
    auto* screenshot = cli.add_option("--screenshot", options.screenshot,
                                      "Write the picture of --scene I after --frames frames as a PNG file")
                           ->type_name("FILE");
    screenshot->excludes("--scenario")->excludes(check)->excludes(demo);
    auto* scene = cli.add_option("--scene", options.scene, "Build index of the scene to start at")
                      ->check(kBuildIndex)
                      ->type_name("I");
    // This goes one way: --screenshot cannot do without --scene, while --scene may be given
    // without a screenshot.
    screenshot->needs(scene);
    // The demo is one fixed drive of level 0 to its finish: neither its scene nor its length can be chosen.
    demo->excludes(scene)->excludes(frames);
    // The QA bot (docs/autoplay.md).
    cli.add_option("--autoplay", options.autoplay,
                   "Play level LEVEL of mode MODE (1 or 2) along its drive line as a player would, on a "
                   "throwaway store unless --store; print each step and the result (exit 0: won, 1: not won, "
                   "2: bad arguments); --frames caps it (default " +
                       std::to_string(kAutoplayFrames) + ")")
        ->needs(headless)
        ->excludes("--scenario")
        ->excludes(check)
        ->type_name("MODE:LEVEL");
    // Replays (docs/scenarios.md): the session's scene loads and inputs as a scenario script.
    cli.add_option("--record", options.record,
                   "Write the session (scene loads and every input, frame by frame) as a scenario file that "
                   "--scenario plays again; with --scenario, the inputs of its lines")
        ->excludes(check)
        ->excludes(demo)
        ->excludes(screenshot)
        ->excludes("--autoplay")
        ->excludes("--rebuild-paths")
        ->type_name("FILE");

    // The library reports help and version by throwing too, and those types derive from
    // ParseError. Their handlers have to stand before the general one, or --help would end as an
    // error with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& v) {
        out << v.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "truckgame: " << e.what() << "\n"
            << "Run truckgame --help for the options.\n";
        return kBadArguments;
    }
    // The frame count has a default, so its value cannot show whether the player set it. The
    // option's count can, and only after parsing.
    options.framesGiven = frames->count() > 0;
    return dispatch(options, openScreen, out, err);
}

}  // namespace app
