// truckgame --check-scenes names a terrain that cannot be made: the scene file, the object and the
// field, with the range it wants.

#include <gtest/gtest.h>

#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::ScratchFolder;

// Puts one scene of four terrain objects in a scratch folder, runs the command-line check over it
// and searches the captured output for each expected line. ground() pastes its terrain text
// unescaped between the braces, so callers pass the inside of a JSON object, and the same box
// collider goes with each one, leaving the name and the terrain fields as the only differences.
std::string ground(const std::string& name, const std::string& terrain) {
    return R"({"name": ")" + name +
           R"(", "components": {"BoxCollider": {"size": [600, 1, 600]}, "Terrain": {)" + terrain + "}}}";
}

TEST(TerrainCheck, FaultySettingsAreProblemsNamingFileObjectAndField) {
    ScratchFolder dir;
    dir.write("scenes/build.json", R"({"scenes": [{"index": 0, "name": "Hills", "file": "hills.json"}]})");
    // One object is the control and three have one fault each, hence "3 problems" below; TooFine
    // asks for 8000 / 2 = 4000 cells along a side.
    dir.write("scenes/hills.json",
              "{\"objects\": [" + ground("Sound", R"("extent": 500, "seed": 2, "reliefHeight": 20)") + "," +
                  ground("NoExtent", R"("seed": 2)") + "," + ground("NoSeed", R"("extent": 500)") + "," +
                  ground("TooFine", R"("extent": 8000, "seed": 1, "cellSize": 2)") + "]}");
    const auto run = app_test::runTruckgame({"--check-scenes", "--scenes", (dir / "scenes").string()});
    EXPECT_EQ(run.exitCode, 1);
    for (const char* line : {
             "hills.json: /NoExtent: Terrain.extent is 0: expects 50 to 20000 metres",
             "hills.json: /NoSeed: Terrain.seed is missing: write a whole number, 0 or more",
             "hills.json: /TooFine: Terrain.cellSize is 2: 8000 metres of extent want cells of at least",
             "scene check failed: 3 problems",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    // The control must not be named at all.
    EXPECT_EQ(run.out.find("/Sound"), std::string::npos) << run.out;
}

}  // namespace
