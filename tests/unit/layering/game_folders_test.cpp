// The game's own folders depend on each other in one direction only: the modes on the front end, the
// shared drive helpers, the props and the progress rules; the front end on the drive helpers and the
// progress rules; the props and the drive helpers on the progress rules alone. An include against that
// order (a prop reaching up into a mode's manager, mode 1 reading mode 2) fails here, naming the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The folder named by a quoted include ("mode1/GameManager.h" gives "mode1"), or nothing. Parsed by
// hand: std::regex trips g++ 12's uninitialised-use warning under the sanitizers.
std::string includedFolder(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const std::size_t slash = line.find('/', at + 1);
    if (slash == std::string::npos) return {};
    const std::string folder = line.substr(at + 1, slash - at - 1);
    const bool plainName =
        !folder.empty() &&
        folder.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
            std::string::npos;
    return plainName ? folder : std::string{};
}

const std::filesystem::path kSourceRoot = std::filesystem::path(TRUCKGAME_TEST_DATA) / ".." / "..";

// Each game folder and the other game folders it may include.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"progress", {}},
    {"props", {"progress"}},
    {"play", {"progress"}},
    {"frontend", {"play", "progress"}},
    {"mode1", {"frontend", "play", "progress", "props"}},
    {"mode2", {"frontend", "play", "progress", "props"}},
};

TEST(GameFolders, IncludeEachOtherInOneDirectionOnly) {
    int filesRead = 0;
    for (const auto& [folder, allowed] : kMayInclude) {
        for (const auto& entry : std::filesystem::directory_iterator(kSourceRoot / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++filesRead;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                const std::string target = includedFolder(line);
                if (target.empty()) continue;
                if (target == folder || !kMayInclude.count(target)) continue;  // its own, or the engine
                EXPECT_TRUE(allowed.count(target))
                    << folder << "/" << entry.path().filename().string() << ":" << number << " includes "
                    << target << "/, which " << folder << "/ may not depend on";
            }
        }
    }
    EXPECT_GT(filesRead, 30) << "the game's folders were not found under " << kSourceRoot;
}

}  // namespace
