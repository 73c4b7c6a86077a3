// truckgame --check-scenes lays out every road network as the game will: a road piece it cannot lay
// (tilted, without a box, of no size) is a problem naming the scene file, the network and the piece.

#include <gtest/gtest.h>

#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::ScratchFolder;

std::string piece(const std::string& name, const std::string& placeAndSize) {
    return R"({"name": ")" + name + R"(", )" + placeAndSize +
           R"(, "components": {"RoadPiece": {}, "BoxCollider": {"center": [0, -0.25, 0], "size": )";
}

TEST(RoadCheck, PiecesTheNetworkCannotLayAreProblemsNamingSceneNetworkAndPiece) {
    ScratchFolder dir;
    dir.write("scenes/build.json", R"({"scenes": [{"index": 0, "name": "Yard", "file": "yard.json"}]})");
    dir.write("scenes/yard.json",
              R"({"objects": [{"name": "Level", "components": {"RoadNetwork": {}}, "children": [)" +
                  piece("Good", R"("position": [0, 0, 10])") + R"([12, 0.5, 20]}}},)" +
                  piece("Ramp", R"("position": [0, 1, 60], "rotation": [4, 0, 0])") + R"([12, 0.5, 20]}}},)" +
                  piece("Flat", R"("position": [0, 0, 90])") + R"([12, 0.5, 0]}}}]}]})");
    const auto run = app_test::runTruckgame({"--check-scenes", "--scenes", (dir / "scenes").string()});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    for (const char* line : {
             "yard.json: /Level: RoadNetwork: /Level/Ramp is tilted; it is drawn as a box of its own",
             "yard.json: /Level: RoadNetwork: /Level/Flat: a road piece without a usable size or place",
             "scene check failed: 2 problems",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out << run.err;
    EXPECT_EQ(run.out.find("/Level/Good"), std::string::npos) << run.out;
}

}  // namespace
