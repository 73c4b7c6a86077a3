// The chase camera's view in the shared settings file: read at start, a value the game does not know
// named once and the chase view used, the player's next choice written back with every other section
// kept, and a file that does not parse never written over.

#include "app/camera_setting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/vehicle/chase_camera.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using engine::ChaseCamera;
using scenario_test::readFile;
using scenario_test::ScratchFolder;

// These tests check how the chase camera's view is loaded from a settings file and how later
// choices are saved to it. Each writes a small file in a scratch folder and loads it with a flag
// that says whether choices may be written back. Stepping a camera with nextView then changes the
// file or leaves it alone, and the test reads it again. The starting view is static and outlasts a
// test, so the fixture loads with no file and no writing after each one.
class CameraSetting : public ::testing::Test {
  protected:
    void TearDown() override { app::loadCameraView(std::nullopt, false, err); }
    std::ostringstream err;
};

TEST_F(CameraSetting, TheStoredViewIsWhereNewCamerasStart) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        ChaseCamera::View view;
        bool notice;
    };
    // A missing section is normal and stays silent, while an unknown name and a value of the wrong
    // type both fall back to chase with a notice.
    const Case cases[] = {
        {R"({"camera": {"view": "cab"}})", ChaseCamera::View::Cab, false},
        {R"({"camera": {"view": "far"}})", ChaseCamera::View::Far, false},
        {R"({"links": {}})", ChaseCamera::View::Chase, false},
        {R"({"camera": {"view": "sideways"}})", ChaseCamera::View::Chase, true},
        {R"({"camera": {"view": 3}})", ChaseCamera::View::Chase, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is shared by all the cases, so it is emptied to keep the count of notices to
        // this one.
        err.str("");
        // No case expects Near, so a load that failed to set the view would show up even where
        // chase is the answer.
        ChaseCamera::startView = ChaseCamera::View::Near;
        const auto file = dir.write("s.json", c.text);
        app::loadCameraView(file, false, err);
        EXPECT_EQ(ChaseCamera::startView, c.view);
        const std::string said = err.str();
        if (c.notice) {
            EXPECT_NE(said.find(file.string()), std::string::npos) << said;
            EXPECT_NE(said.find("view"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one notice: " << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

TEST_F(CameraSetting, ThePlayersChoiceIsKeptBesideTheOtherSections) {
    ScratchFolder dir;
    const auto file = dir.write("s.json", R"({"links": {"rate": "https://example.org"}})");
    app::loadCameraView(file, true, err);
    ChaseCamera camera;
    // The file holds no view, so the camera starts from chase and one step gives near. Two more
    // steps below end on cab.
    camera.nextView();
    auto doc = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(doc["camera"]["view"], "near");
    EXPECT_EQ(doc["links"]["rate"], "https://example.org");
    camera.nextView();
    camera.nextView();
    EXPECT_EQ(nlohmann::json::parse(readFile(file))["camera"]["view"], "cab");
    EXPECT_EQ(ChaseCamera::startView, ChaseCamera::View::Cab) << "the next level's camera starts there";

    // Read again at the next start.
    app::loadCameraView(file, false, err);
    EXPECT_EQ(ChaseCamera::startView, ChaseCamera::View::Cab);
    // The camera's view changes here, but the load above switched writing off, so the file must
    // still say cab.
    camera.nextView();
    EXPECT_EQ(nlohmann::json::parse(readFile(file))["camera"]["view"], "cab") << "a scenario never writes";
}

TEST_F(CameraSetting, AFileThatDoesNotParseIsNeverWrittenOver) {
    ScratchFolder dir;
    // Both closing braces are missing. The readable "cab" inside must not be picked out, so the
    // view falls back to chase.
    const auto file = dir.write("s.json", "{\"camera\": {\"view\": \"cab\"");
    app::loadCameraView(file, true, err);
    EXPECT_EQ(ChaseCamera::startView, ChaseCamera::View::Chase);
    ChaseCamera camera;
    camera.nextView();
    EXPECT_EQ(readFile(file), "{\"camera\": {\"view\": \"cab\"");
}

}  // namespace
