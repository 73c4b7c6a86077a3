// truckgame --rebuild-paths: every EditorPath's node list rebuilt from the path's active descendants and
// written into its scene file, touching nothing else in it; --check-scenes names the stale lists.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

using CliRun = app_test::CliResult;

// The tests run the real command line over scene files in scratch folders and compare those files
// byte for byte. The full cycle is: the check reports stale lists and exits with 1, the rebuild
// edits the file in place, the check then passes, and a second rebuild changes nothing. Expected
// files are made by replacing pieces of the input text, so any other byte the rebuild touched
// makes the comparison fail. The cases go from a small scene, through a path that comes from a
// template, to a copy of the shipped scenes.
CliRun truckgame(std::vector<std::string> args) {
    return app_test::runTruckgame(std::move(args));
}

CliRun rebuild(const ScratchFolder& dir) {
    return truckgame({"--rebuild-paths", "--scenes", dir.path().string()});
}
CliRun check(const ScratchFolder& dir) {
    return truckgame({"--check-scenes", "--scenes", dir.path().string()});
}

// Replaces the first occurrence only, so the searched text has to be specific enough to hit the
// right place. When it is absent the test is marked as failed and the text comes back unchanged.
// This is an EXPECT because ASSERT cannot be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Calling replace with npos as the position would throw and hide the message above.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const std::string kBuildList = R"({"scenes": [{"index": 0, "name": "Paths", "file": "paths.json"}]})";

// Odd spacing on purpose: only the lists may change, every other byte stays.
const std::string kPaths = R"({
  "objects": [
    {"name": "Level", "active": false, "children": [
      {"name": "Ring",   "components": {"EditorPath": {"path_objs" :  [ "/Level/Ring/B" ,"/Level/Ring/A" ],
                                                     "rayColor": [1, 0, 0, 1]}},
       "children": [
         {"name": "A", "children": [{"name": "A1"}]},
         {"name": "Off", "active": false, "children": [{"name": "Hidden"}]},
         {"name": "B"}
       ]},
      {"name": "Fresh", "components": {"EditorPath": {}}, "children": [{"name": "Only"}]},
      {"name": "Coloured", "components": {"EditorPath": { "rayColor": [0, 1, 0, 1] }},
       "children": [{"name": "X"}, {"name": "Y"}]},
      {"name": "Done", "components": {"EditorPath": {"path_objs": ["/Level/Done/P"]}}, "children": [{"name": "P"}]}
    ]}
  ]
}
)";

// The scene has four paths: Ring holds a wrong list, Fresh and Coloured have none, and Done is
// already right. That gives 3 of 4 changed.
TEST(RebuildPaths, WritesEachStaleListInPlaceAndASecondRunChangesNothing) {
    ScratchFolder dir;
    dir.write("build.json", kBuildList);
    const auto file = dir.write("paths.json", kPaths);

    const CliRun before = check(dir);
    EXPECT_EQ(before.exitCode, 1);
    // Nodes are listed depth first with a parent before its children, hence A, A/A1, B. Off is
    // inactive and drops out together with Hidden below it. Level is inactive too, yet its paths
    // are still checked, so only what lies below the path decides.
    EXPECT_NE(before.out.find(
                  "paths.json: /Level/Ring: EditorPath.path_objs is stale: it holds [/Level/Ring/B, "
                  "/Level/Ring/A], the path's nodes are [/Level/Ring/A, /Level/Ring/A/A1, /Level/Ring/B]"),
              std::string::npos)
        << before.out;
    EXPECT_NE(before.out.find("/Level/Fresh: EditorPath.path_objs is stale"), std::string::npos)
        << before.out;
    EXPECT_EQ(before.out.find("/Level/Done:"), std::string::npos) << before.out;

    const CliRun first = rebuild(dir);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    // An existing list is replaced from bracket to bracket, so its odd spacing goes while the
    // spaces around the colon before it stay.
    std::string want = replaced(kPaths, R"([ "/Level/Ring/B" ,"/Level/Ring/A" ])",
                                R"(["/Level/Ring/A", "/Level/Ring/A/A1", "/Level/Ring/B"])");
    // In an empty component the new list is the only member, so no comma follows it.
    want = replaced(want, R"({"EditorPath": {}})", R"({"EditorPath": {"path_objs": ["/Level/Fresh/Only"]}})");
    // With another member present, the list goes right after the opening brace, followed by a
    // comma and a space. The space that already stood there remains, which is why two spaces come
    // before rayColor.
    want =
        replaced(want, R"({ "rayColor": [0, 1, 0, 1] })",
                 R"({"path_objs": ["/Level/Coloured/X", "/Level/Coloured/Y"],  "rayColor": [0, 1, 0, 1] })");
    EXPECT_EQ(readFile(file), want);
    EXPECT_NE(first.out.find("paths.json: /Level/Ring: EditorPath.path_objs: 2 -> 3 nodes\n"
                             "  was: [/Level/Ring/B, /Level/Ring/A]\n"
                             "  now: [/Level/Ring/A, /Level/Ring/A/A1, /Level/Ring/B]\n"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("paths rebuilt: 3 of 4 paths changed in 1 scene file"), std::string::npos)
        << first.out;
    // Written through a temporary file that is gone again.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // The two entries are build.json and paths.json.
    EXPECT_EQ(entries, 2u);

    const CliRun second = rebuild(dir);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(readFile(file), want);
    EXPECT_NE(second.out.find("paths rebuilt: 0 of 4 paths changed"), std::string::npos) << second.out;
    EXPECT_EQ(check(dir).exitCode, 0);
}

// The placement has no EditorPath text of its own, so there is no spot for its list. The rebuild
// then reports the path on the error stream, exits with 1 and leaves the file as it was.
TEST(RebuildPaths, AStaleListItCannotWriteHereIsReportedAndTheFileLeftAlone) {
    ScratchFolder dir;
    dir.write("build.json", kBuildList);
    const std::string text = R"({
  "templates": {
    "Loop": {"name": "Loop", "components": {"EditorPath": {}}, "children": [{"name": "N0"}, {"name": "N1"}]}
  },
  "objects": [{"template": "Loop", "name": "Loop1"}]
})";
    const auto file = dir.write("paths.json", text);
    const CliRun r = rebuild(dir);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(
        r.err.find("paths.json: /Loop1: EditorPath.path_objs is stale, and not written in this file: its "
                   "EditorPath comes from template \"Loop\""),
        std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(file), text);

    // Named in the placement, the list is written there.
    const std::string named =
        replaced(text, R"("name": "Loop1"})", R"("name": "Loop1", "components": {"EditorPath": {}}})");
    dir.write("paths.json", named);
    EXPECT_EQ(rebuild(dir).exitCode, 0);
    // The searched text ends in three closing braces. In the template a comma follows the second
    // one, so only the placement matches and the template is expected to stay as it is. The paths
    // start with /Loop1, the name of the placement and not that of the template.
    EXPECT_EQ(readFile(file),
              replaced(named, R"("components": {"EditorPath": {}}})",
                       R"("components": {"EditorPath": {"path_objs": ["/Loop1/N0", "/Loop1/N1"]}}})"));
    EXPECT_EQ(check(dir).exitCode, 0);
}

TEST(RebuildPaths, OnACopyOfTheShippedScenesOnlyTheChangedPathIsRewritten) {
    // The copy keeps the checkout's layout, the models beside the scenes, as its scene check reads them.
    ScratchFolder root;
    const std::filesystem::path shippedScenes(TRUCKGAME_SCENES_DIR);
    const auto dir = root.path() / "scenes";
    std::filesystem::copy(shippedScenes, dir, std::filesystem::copy_options::recursive);
    // The recursive copy below creates the models folder but not its parent, so assets has to be
    // made first.
    std::filesystem::create_directories(root.path() / "assets");
    std::filesystem::copy(shippedScenes.parent_path() / "assets" / "models",
                          root.path() / "assets" / "models", std::filesystem::copy_options::recursive);
    // These two lambdas hide the helpers of the same names, which pass the root of the scratch
    // folder; here the scenes lie one level down.
    const auto rebuild = [&dir] { return truckgame({"--rebuild-paths", "--scenes", dir.string()}); };
    const auto check = [&dir] { return truckgame({"--check-scenes", "--scenes", dir.string()}); };
    const auto levels = dir / "levels1.json";
    const std::string shipped = readFile(levels);

    // The shipped lists are current: nothing to write.
    const CliRun clean = rebuild();
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(readFile(levels), shipped);

    // A designer switches a node of the boat's route off.
    const std::string edited = replaced(shipped, R"({"name": "N2", "position": [62, 0, 200]})",
                                        R"({"name": "N2", "active": false, "position": [62, 0, 200]})");
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the check reads it. Binary mode keeps the line endings as they were.
    std::ofstream(levels, std::ios::binary) << edited;
    const CliRun stale = check();
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_NE(stale.out.find("levels1.json: /Levels/Level0/BoatRoute: EditorPath.path_objs is stale"),
              std::string::npos)
        << stale.out;

    const CliRun first = rebuild();
    EXPECT_EQ(first.exitCode, 0) << first.err;
    // BoatRoute has the nodes N0 to N4; with N2 switched off, four are left.
    EXPECT_NE(first.out.find("/Levels/Level0/BoatRoute: EditorPath.path_objs: 5 -> 4 nodes"),
              std::string::npos)
        << first.out;
    const std::string oldList = R"([
                    "/Levels/Level0/BoatRoute/N0", "/Levels/Level0/BoatRoute/N1", "/Levels/Level0/BoatRoute/N2",
                    "/Levels/Level0/BoatRoute/N3", "/Levels/Level0/BoatRoute/N4"
                  ])";
    const std::string newList =
        R"(["/Levels/Level0/BoatRoute/N0", "/Levels/Level0/BoatRoute/N1", "/Levels/Level0/BoatRoute/N3", )"
        R"("/Levels/Level0/BoatRoute/N4"])";
    // The shipped list spans several lines and comes back on a single one. The expected text
    // starts from the edited file, so the change to N2 must survive the rebuild.
    EXPECT_EQ(readFile(levels), replaced(edited, oldList, newList));
    EXPECT_EQ(check().exitCode, 0);

    const CliRun second = rebuild();
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(readFile(levels), replaced(edited, oldList, newList));
    // The total is left out of the searched text, so adding paths to the shipped scenes does not
    // break this test.
    EXPECT_NE(second.out.find("paths rebuilt: 0 of"), std::string::npos) << second.out;
}

}  // namespace
