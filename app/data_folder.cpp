/*
 * Works out where the game's data may lie and picks the first place that has it. The starting
 * points come from the running system and the build's macros, are turned into an ordered list of
 * distinct folders, and that list is then either searched or printed in the error line. Apart from
 * gathering the starting points, the functions work only on what they are given, so a hand-filled
 * DataPlaces takes the same path.
 */
#include "app/data_folder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

// Compares whole path components: /opt/build2/x relative to /opt/build is ../build2/x, so it is
// outside, though a plain prefix test would match. A path that cannot be resolved counts as
// outside.
bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path canonicalFile = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const fs::path canonicalFolder = fs::weakly_canonical(folder, ec);
    if (ec || canonicalFolder.empty()) return false;
    const fs::path relative = canonicalFile.lexically_relative(canonicalFolder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

DataPlaces thisProgramsDataPlaces() {
    DataPlaces places;
    // The kernel's link names the program's real file, with every symlink on the way resolved, which is
    // what "beside the program" has to be relative to.
    std::error_code ec;
    places.program = fs::read_symlink("/proc/self/exe", ec);
    // An empty program path makes dataFolderCandidates skip both places that depend on it.
    if (ec) places.program.clear();
    places.besideProgram = TRUCKGAME_DATA_BESIDE_PROGRAM;
    places.buildTree = TRUCKGAME_BUILD_TREE;
    places.sourceData = TRUCKGAME_SOURCE_DATA;
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) places.xdgDataDirs = dirs;
    return places;
}

std::vector<fs::path> dataFolderCandidates(const DataPlaces& places) {
    std::vector<fs::path> candidates;
    auto add = [&candidates](const fs::path& folder) {
        // Normalising first lets one folder reached by two routes compare equal:
        // /usr/bin/../share/truckgame and /usr/share/truckgame become one entry, kept at its
        // earlier position.
        const fs::path normal = folder.lexically_normal();
        if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end())
            candidates.push_back(normal);
    };
    if (!places.program.empty()) {
        add(places.program.parent_path() / places.besideProgram);
        if (isInside(places.program, places.buildTree)) add(places.sourceData);
    }
    std::string dirs = places.xdgDataDirs.value_or("");
    // A variable set to nothing is treated like an unset one.
    if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
    std::size_t start = 0;
    // For "/a:/b" (size 5) the entries start at 0 and 3, and the next start, 6, ends the loop. An
    // empty entry, as after a trailing colon, is not absolute and is dropped below.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path entry = dirs.substr(start, end - start);
        // Relative entries are invalid there and would make the data depend on the working folder.
        if (entry.is_absolute()) add(entry / "truckgame");
        start = end + 1;
    }
    return candidates;
}

bool holdsScenes(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "build.json", ec);
}

std::optional<fs::path> firstDataFolder(const std::vector<fs::path>& candidates) {
    for (const fs::path& folder : candidates)
        if (holdsScenes(folder)) return folder;
    return std::nullopt;
}

std::string noDataFolderLine(const std::vector<fs::path>& candidates) {
    std::string line = "truckgame: the game's data (scenes/build.json) is in none of: ";
    for (std::size_t i = 0; i < candidates.size(); ++i) line += (i ? ", " : "") + candidates[i].string();
    return line + "; install the game, or give its scenes folder with --scenes DIR";
}

}  // namespace app
