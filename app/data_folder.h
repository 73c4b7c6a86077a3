#pragma once

// The game's data folder: the folder that holds scenes/ (with its build list, scenes/build.json) and,
// beside scenes/, any other data of the game. Installed, it is share/truckgame; in a checkout, the
// checkout itself. Code that needs a data file other than a scene finds it under this folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the search starts from. thisProgramsDataPlaces() fills it for the running program; tests fill
// it by hand.
struct DataPlaces {
    std::filesystem::path program;           // the running executable; empty when it cannot be told
    std::filesystem::path besideProgram;     // the data folder relative to the program's folder
    std::filesystem::path buildTree;         // the build folder the program was built in
    std::filesystem::path sourceData;        // the checkout's data folder, used only when run from buildTree
    std::optional<std::string> xdgDataDirs;  // $XDG_DATA_DIRS as set
};

DataPlaces thisProgramsDataPlaces();

// The folders that may be the data folder, in the order they are tried: beside the program (so an
// installed tree can be moved as a whole), the checkout when the program runs from its build tree,
// then each absolute entry of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) with truckgame/.
std::vector<std::filesystem::path> dataFolderCandidates(const DataPlaces& places);

// True when `folder` holds the scenes' build list.
bool holdsScenes(const std::filesystem::path& folder);

// The first candidate that holds the scenes.
std::optional<std::filesystem::path> firstDataFolder(const std::vector<std::filesystem::path>& candidates);

// The one line that says, when no candidate holds the scenes, where the game looked.
std::string noDataFolderLine(const std::vector<std::filesystem::path>& candidates);

}  // namespace app
