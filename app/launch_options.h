#pragma once

// What the command line asked for. Filled by command_line.cpp, read by the modes of the program
// (play, scenarios, scene check).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LaunchOptions {
    // Headless play stops after this many frames when the game does not quit first (a minute of play).
    static constexpr long long kDefaultPlayFrames = 3600;

    bool headless = false;
    bool checkScenes = false;
    bool demo = false;  // the headless mode 1 demo
    // --screenshot FILE --scene I: the picture of scene I after `frames` frames (kDefaultScreenshotFrames
    // unless --frames is given).
    static constexpr long long kDefaultScreenshotFrames = 120;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> scene;   // the build index to start at (the window, headless play) or to photograph
    bool rebuildPaths = false;  // --rebuild-paths: write every path's node list into its scene file
    std::vector<std::filesystem::path> scenarios;
    std::optional<std::filesystem::path>
        store;  // empty: the player's store (play), a throwaway one (scenarios)
    std::optional<std::filesystem::path> settings;  // the game's settings file (outbound links), when given
    std::filesystem::path scenes;                   // --scenes, or else the data folder's scenes/
    std::filesystem::path dataFolder;  // the game's data folder (data_folder.h); empty when none was found
    std::optional<std::filesystem::path> log;  // every debug-log line is appended here
    long long frames = kDefaultPlayFrames;
    bool framesGiven = false;             // --frames was on the command line (the QA bot has its own default)
    std::optional<std::string> autoplay;  // --autoplay MODE:LEVEL, as given (the QA bot reads it)

    // --record FILE: the session written as a scenario script (app/session_recording.h).
    std::optional<std::filesystem::path> record;
};

}  // namespace app
