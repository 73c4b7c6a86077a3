// truckgame --check-scenes names a collider whose surface kind is none the game knows, with the scene
// file and the object, and passes the kinds it knows.

#include <gtest/gtest.h>

#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::ScratchFolder;

app_test::CliResult checkGround(const std::string& surface) {
    ScratchFolder dir;
    dir.write("build.json", R"({"scenes": [{"index": 0, "name": "Yard", "file": "yard.json"}]})");
    dir.write("yard.json",
              R"({"objects": [{"name": "Ground", "components": {"BoxCollider": {"size": [40, 1, 40], )"
              R"("surface": ")" +
                  surface + R"("}}}]})");
    return app_test::runTruckgame({"--check-scenes", "--scenes", dir.path().string()});
}

TEST(SurfaceCheck, AnUnknownSurfaceKindIsAProblemNamingFileObjectAndTheKinds) {
    const auto run = checkGround("tarmac");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(
        run.out.find("yard.json: /Ground: BoxCollider.surface \"tarmac\" is not a surface kind: it takes "
                     "one of \"road\", \"grass\""),
        std::string::npos)
        << run.out;
    const auto good = checkGround("gravel");
    EXPECT_EQ(good.exitCode, 0) << good.out;
}

}  // namespace
