// truckgame --check-scenes reads every model the scenes show: a file that is missing or broken, or a
// node name the model lacks, is a problem that names the scene file, the object and the model.

#include <gtest/gtest.h>

#include <filesystem>

#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::ScratchFolder;

// Each test builds a scratch scenes folder, runs the scene check over it and judges the run by its
// exit code and printed text. The folder helper writes a build list with one scene, puts the given
// objects into that scene and lays a good and a broken model beside it. Another helper makes the
// JSON of one object, so a test is mostly a list of such objects. The folder must be complete
// before the check runs, since the command reads everything from disk.
const std::filesystem::path kCart =
    std::string(TRUCKGAME_TEST_DATA) + "/scenes/assets/models/fixture_cart.glb";

// A scenes folder with its models beside it, as the game's data has them.
void writeFolder(const ScratchFolder& dir, const std::string& objects) {
    dir.write("scenes/build.json", R"({"scenes": [{"index": 0, "name": "Yard", "file": "yard.json"}]})");
    // The objects go between the brackets as they are, so the caller supplies the commas that
    // separate them.
    dir.write("scenes/yard.json", "{\"objects\": [" + objects + "]}");
    // copy_file does not create missing parent folders, so the models folder has to exist first.
    std::filesystem::create_directories(dir / "assets/models");
    std::filesystem::copy_file(kCart, dir / "assets/models/cart.glb");
    // A binary glTF file starts with the four bytes glTF; glTX fails on that magic, before any
    // content matters.
    dir.write("assets/models/broken.glb", "glTX not a model at all");
}

app_test::CliResult check(const ScratchFolder& dir) {
    return app_test::runTruckgame({"--check-scenes", "--scenes", (dir / "scenes").string()});
}

// The fields are pasted in unquoted, so they must already be valid JSON members. The three closing
// braces end MeshRenderer, components and the object: name Missing with a model field gives
// {"name": "Missing", "components": {"MeshRenderer": {"model": "lorry.glb"}}}.
std::string renderer(const std::string& name, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "components": {"MeshRenderer": {)" + fields + "}}}";
}

TEST(ModelCheck, ModelsThatCannotBeDrawnAreProblemsNamingSceneObjectAndFile) {
    ScratchFolder dir;
    // Good and Wheel are the counterexamples: a hideNodes pattern that matches and an exact node
    // name that exists. The other five objects carry one fault each, which is where the count of 5
    // problems comes from.
    writeFolder(dir, renderer("Good", R"("model": "cart.glb", "hideNodes": ["wheel_*"])") + "," +
                         renderer("Wheel", R"("model": "cart.glb", "node": "wheel_fl")") + "," +
                         renderer("Missing", R"("model": "lorry.glb")") + "," +
                         renderer("Broken", R"("model": "broken.glb")") + "," +
                         renderer("NoSuchNode", R"("model": "cart.glb", "node": "wheel_fx")") + "," +
                         renderer("NoSuchHidden", R"("model": "cart.glb", "hideNodes": ["door_*"])") + "," +
                         renderer("NodeWithoutModel", R"("mesh": "box", "node": "wheel_fl")"));
    const auto run = check(dir);
    EXPECT_EQ(run.exitCode, 1);
    // Each line is searched for separately, so the order in which the problems are printed is not
    // tested.
    for (const char* line : {
             "yard.json: /Missing: MeshRenderer.model assets/models/lorry.glb: no such model file",
             "yard.json: /Broken: MeshRenderer.model assets/models/broken.glb: wrong magic: not a glTF "
             "binary",
             "yard.json: /NoSuchNode: MeshRenderer.model assets/models/cart.glb: the model has no node "
             "\"wheel_fx\"",
             "yard.json: /NoSuchHidden: MeshRenderer.model assets/models/cart.glb: hideNodes: the model has "
             "no "
             "node \"door_*\"",
             "yard.json: /NodeWithoutModel: MeshRenderer names nodes (node, hideNodes) but no model",
             "scene check failed: 5 problems",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("/Good"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("/Wheel:"), std::string::npos) << run.out;
}

TEST(ModelCheck, AFolderWhoseModelsAllFitPasses) {
    ScratchFolder dir;
    writeFolder(dir,
                renderer("Cart", R"("model": "cart.glb", "hideNodes": ["wheel_*"], "color": [1, 0, 0])"));
    const auto run = check(dir);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("scenes ok: 1 scenes"), std::string::npos) << run.out;
}

}  // namespace
