// Where the game looks for its data folder, in which order, and what it says when the data is nowhere.
// The installed program itself, moved and run, is checked by tests/install/relocated_install.sh.

#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/scene_folder.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using Paths = std::vector<std::filesystem::path>;
using scenario_test::ScratchFolder;

// Describes a game whose binary is at the given path. besideProgram is relative to the binary's
// folder, so /opt/game/bin/truckgame leads to /opt/game/share/truckgame. No value for xdgDataDirs
// stands for an unset variable, which the cases keep apart from an empty one.
app::DataPlaces installedAt(const std::string& program, std::optional<std::string> xdgDataDirs) {
    app::DataPlaces places;
    places.program = program;
    places.besideProgram = "../share/truckgame";
    places.buildTree = "/build/release";
    places.sourceData = "/checkout";
    places.xdgDataDirs = std::move(xdgDataDirs);
    return places;
}

TEST(DataFolder, CandidatesComeBesideTheProgramThenTheBuildTreeThenXdgDataDirs) {
    struct Case {
        const char* what;
        app::DataPlaces places;
        Paths expected;
    };
    // In the third case /b/::share:./x:/a/ splits into /b/, an empty entry, share, ./x and /a/;
    // only the absolute /b/ and /a/ stay, each with truckgame appended. /build/release-old begins
    // with the same characters as /build/release, so the build tree has to be matched by whole
    // path parts. In the sixth, /usr/bin/../share/truckgame and both XDG entries come to one
    // normalised path.
    const Case cases[] = {
        {"installed, XDG_DATA_DIRS unset: its default",
         installedAt("/opt/game/bin/truckgame", std::nullopt),
         {"/opt/game/share/truckgame", "/usr/local/share/truckgame", "/usr/share/truckgame"}},
        {"empty XDG_DATA_DIRS counts as unset",
         installedAt("/opt/game/bin/truckgame", ""),
         {"/opt/game/share/truckgame", "/usr/local/share/truckgame", "/usr/share/truckgame"}},
        {"relative and empty entries are skipped, the rest kept in order",
         installedAt("/opt/game/bin/truckgame", "/b/::share:./x:/a/"),
         {"/opt/game/share/truckgame", "/b/truckgame", "/a/truckgame"}},
        {"run from the build tree: the checkout comes second",
         installedAt("/build/release/app/truckgame", "/data"),
         {"/build/release/share/truckgame", "/checkout", "/data/truckgame"}},
        {"a folder merely named like the build tree is not in it",
         installedAt("/build/release-old/app/truckgame", "/data"),
         {"/build/release-old/share/truckgame", "/data/truckgame"}},
        {"a place met twice is looked at once",
         installedAt("/usr/bin/truckgame", "/usr/share:/usr/share/"),
         {"/usr/share/truckgame"}},
        {"program unknown: XDG_DATA_DIRS alone", installedAt("", "/data"), {"/data/truckgame"}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::dataFolderCandidates(c.places), c.expected) << c.what;
}

TEST(DataFolder, TheFirstFolderWhoseScenesHaveABuildListIsTaken) {
    ScratchFolder dir;
    dir.write("bare/readme.txt", "no scenes here");
    dir.write("noList/scenes/menu.json", "{}");
    // Makes build.json itself a directory, so a check that the name merely exists would accept
    // this folder.
    std::filesystem::create_directories(dir / "listIsAFolder/scenes/build.json");
    dir.write("first/scenes/build.json", "{\"scenes\": []}");
    dir.write("second/scenes/build.json", "{\"scenes\": []}");
    const Paths candidates{dir / "missing",       dir / "bare",  dir / "noList",
                           dir / "listIsAFolder", dir / "first", dir / "second"};
    // The folder second would do as well, so getting first shows that the order of the candidates
    // decides.
    EXPECT_EQ(app::firstDataFolder(candidates), dir / "first");
    // Each of the first four fails in its own way: no folder, no scenes, no build.json, and a
    // build.json that is a directory.
    EXPECT_EQ(app::firstDataFolder(Paths(candidates.begin(), candidates.begin() + 4)), std::nullopt);
}

TEST(DataFolder, WhenNoneHoldsTheScenesOneLineSaysWhereTheGameLooked) {
    const std::string line = app::noDataFolderLine({"/opt/game/share/truckgame", "/usr/share/truckgame"});
    EXPECT_EQ(line,
              "truckgame: the game's data (scenes/build.json) is in none of: /opt/game/share/truckgame, "
              "/usr/share/truckgame; install the game, or give its scenes folder with --scenes DIR");
}

// These tests run from the build tree, so the data folder is the checkout; --scenes replaces only the
// scenes and leaves the data folder to its siblings' users.
TEST(DataFolder, RunFromTheBuildTreeTheCheckoutIsTheDataFolder) {
    // Folds the .. away, so that it can be compared with the canonical form of the folder
    // findGameData fills in.
    const auto checkout =
        std::filesystem::weakly_canonical(std::filesystem::path(TRUCKGAME_SCENES_DIR) / "..");
    std::ostringstream err;
    app::LaunchOptions options;
    ASSERT_TRUE(app::findGameData(options, err));
    EXPECT_EQ(std::filesystem::weakly_canonical(options.dataFolder), checkout);
    EXPECT_EQ(options.scenes, options.dataFolder / "scenes");

    app::LaunchOptions given;
    // A scenes folder set beforehand has to come back unchanged, while dataFolder is still
    // searched for.
    given.scenes = "/somewhere/scenes";
    ASSERT_TRUE(app::findGameData(given, err));
    EXPECT_EQ(given.scenes, "/somewhere/scenes");
    EXPECT_EQ(std::filesystem::weakly_canonical(given.dataFolder), checkout);
    // Both calls wrote to this one stream, so the check covers the two of them.
    EXPECT_EQ(err.str(), "");
}

}  // namespace
