// --record: a session written as a scenario script replays to the very same truck. The recorder's
// lines (screen scaling, finger numbers, key names, frame counts), a scripted drive on the mode 1
// level recorded and replayed with the truck compared bit for bit, and the path checked before
// anything runs.

#include "app/session_recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input_recorder.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using engine::input::InputEvent;
using engine::input::InputRecorder;
using scenario_test::readFile;
using scenario_test::ScratchFolder;
using Kind = InputEvent::Kind;

std::string script(const InputRecorder& recorder) {
    return recorder.script({"/Trucks/Truck1"});
}

TEST(InputRecorder, WritesTheFramesEventsInScenarioTerms) {
    InputRecorder recorder;
    const engine::ui::ScreenSize window{1920, 1080};
    recorder.sceneLoaded(2);
    recorder.frameTookIn({}, window);
    recorder.frameTookIn({}, window);
    // A window half as big again: positions come back to the 1280x720 screen of the lines.
    recorder.frameTookIn({InputEvent::pointer(Kind::PointerDown, 0, 1830, 84), InputEvent::keyDown("Up")},
                         window);
    recorder.frameTookIn(
        {InputEvent::pointer(Kind::PointerMove, 2, 3000, 90.75),
         InputEvent::pointer(Kind::PointerUp, 2, 0, 0), InputEvent::keyDown("Left Shift"),
         InputEvent::keyDown("Keypad 7"), InputEvent::pointer(Kind::PointerDown, 12, 10, 10)},
        window);
    recorder.frameTookIn({}, window);
    recorder.frameTookIn({InputEvent::padAxis(3, engine::input::PadAxis::TriggerRight, 0.25),
                          InputEvent::padButton(3, engine::input::PadButton::Start, true),
                          InputEvent::padPlugged(3, false), InputEvent::focusLost()},
                         window);
    recorder.restarted();
    recorder.frameTookIn({}, window);
    EXPECT_EQ(script(recorder),
              "# A recorded session: truckgame --headless --scenario FILE plays it again.\n"
              "load 2\n"
              "step 2\n"
              "pointerdown 1220 56\n"
              "keydown Up\n"
              "step 1\n"
              // Off the screen's edge: clamped to it. An unknown key and an eleventh finger have no line.
              "pointermove 1280 60.5 2\n"
              "pointerup 2\n"
              "keydown \"Left Shift\"\n"
              "step 2\n"
              "pad triggerright 0.25\n"
              "pad start 1\n"
              "# the window lost focus here (a running level pauses); the replay does not\n"
              "step 1\n"
              "restart\n"
              "step 1\n"
              "print /Trucks/Truck1\n");
}

// The truck's exact state at the end of a run, and what the run printed.
struct EndOfRun {
    int exitCode = -1;
    std::string printed;
    engine::Vec3 position;
    engine::Quat rotation;
    bool hadTruck = false;
};

EndOfRun run(const std::string& text, app::SessionRecording* recording) {
    auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
    if (auto* error = std::get_if<std::string>(&opened)) throw std::runtime_error(*error);
    auto scenes = std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
    engine::MemoryStore store;
    int opens = 0;
    EndOfRun end;
    engine::scenario::ScenarioHost host;
    host.scenes = scenes.get();
    const auto bare = engine::scenario::bareProcesses(
        *scenes, [&] { return std::make_unique<scenario_test::StoreView>(store, opens); });
    host.startProcess = [&](const engine::DebugLog::Sink& listener) {
        auto process = bare(listener);
        if (recording) recording->attach(process->engine());
        return process;
    };
    host.engineEnding = [&](engine::Engine& e) {
        if (recording) recording->engineEnding(e);
        if (!e.activeScene()) return;
        if (const auto* truck = engine::activeTruck(*e.activeScene())) {
            end.hadTruck = true;
            end.position = truck->gameObject().position();
            end.rotation = truck->gameObject().rotation();
        }
    };
    std::ostringstream out;
    end.exitCode = engine::scenario::runScenario(text, "session.scn", host, out);
    // From the first printed object on: the objects as the run left them.
    const std::string all = "\n" + out.str();
    const auto first = all.find("\n/");
    end.printed = first == std::string::npos ? "" : all.substr(first, all.rfind("scenario passed") - first);
    return end;
}

TEST(SessionRecording, AScriptedDriveReplaysToTheSameTruck) {
    ScratchFolder dir;
    const auto file = dir / "session.scn";
    // The instructions skipped and the engine started, keys drive the truck on level 0 of mode 1, the
    // pause button at the top right pauses, the pause panel's button resumes, the right trigger drives on.
    const std::string session =
        "load 2\n"
        "step 2\n"
        "tap 640 476\n"
        "tap 640 660\n"
        "keydown Up\n"
        "step 60\n"
        "keydown Right\n"
        "step 40\n"
        "keyup Right\n"
        "key Down 0.3\n"
        "step 30\n"
        "keyup Up\n"
        "tap 1220 98\n"
        "expect visible /Canvas/PausePanal yes\n"
        "tap 640 320\n"
        "expect visible /Canvas/PausePanal no\n"
        "pad triggerright 0.75\n"
        "step 20\n"
        "pad triggerright 0\n"
        "step 5\n"
        "print script:GameManager\n"
        "print /Trucks/Truck1\n";
    app::SessionRecording recording(file);
    const EndOfRun original = run(session, &recording);
    ASSERT_EQ(original.exitCode, 0);
    std::ostringstream err;
    ASSERT_TRUE(recording.write(err)) << err.str();

    const std::string recorded = readFile(file);
    for (const char* line :
         {"\nload 2\nstep 2\npointerdown 640 476\nstep 1\npointerup\nstep 1\npointerdown 640 660\n",
          "\nkeydown Up\nstep 60\nkeydown Right\nstep 40\nkeyup Right\n",
          "\npointerdown 1220 98\nstep 1\npointerup\nstep 1\npointerdown 640 320\n",
          "\npad triggerright 0.75\nstep 20\npad triggerright 0\nstep 5\n",
          "\nprint script:GameManager\nprint /Trucks/Truck1\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\nin:\n" << recorded;

    const EndOfRun replay = run(recorded, nullptr);
    ASSERT_EQ(replay.exitCode, 0);
    ASSERT_TRUE(original.hadTruck && replay.hadTruck);
    // The truck went somewhere, and the replay put it at the very same place and heading.
    EXPECT_GT(original.position.z, 3);
    EXPECT_GT(original.position.x, 0.5);
    EXPECT_EQ(replay.position.x, original.position.x);
    EXPECT_EQ(replay.position.y, original.position.y);
    EXPECT_EQ(replay.position.z, original.position.z);
    EXPECT_EQ(replay.rotation.w, original.rotation.w);
    EXPECT_EQ(replay.rotation.x, original.rotation.x);
    EXPECT_EQ(replay.rotation.y, original.rotation.y);
    EXPECT_EQ(replay.rotation.z, original.rotation.z);
    ASSERT_NE(original.printed.find("/GameManager"), std::string::npos);
    EXPECT_EQ(replay.printed, original.printed);
}

using app_test::CliResult;

CliResult truckgame(std::vector<std::string> args) {
    return app_test::runTruckgame(std::move(args));
}

const std::string kFixtureScenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/runner";

TEST(SessionRecording, APathThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    ScratchFolder dir;
    const auto scenario = dir.write("a.scn", "load 0\nkeydown Up\nstep 3\nkeyup Up\nstep\n");
    struct Case {
        std::string record;
        std::string cause;
    };
    for (const Case& c : {Case{(dir / "missing" / "out.scn").string(), "there is no folder"},
                          Case{dir.path().string(), "is a folder"}}) {
        const CliResult r = truckgame({"--headless", "--scenes", kFixtureScenes, "--scenario",
                                       scenario.string(), "--record", c.record});
        EXPECT_EQ(r.exitCode, 2) << c.record;
        EXPECT_NE(r.err.find("--record " + c.record + ": " + c.cause), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("scenario passed"), std::string::npos) << "it ran: " << r.out;
    }
    const CliResult two =
        truckgame({"--headless", "--scenes", kFixtureScenes, "--scenario", scenario.string(), "--scenario",
                   scenario.string(), "--record", (dir / "r.scn").string()});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_NE(two.err.find("at most one --scenario"), std::string::npos) << two.err;

    // A writable path: the scenario runs and its inputs are written, with no file left beside it.
    const auto out = dir / "r.scn";
    const CliResult ok = truckgame({"--headless", "--scenes", kFixtureScenes, "--scenario", scenario.string(),
                                    "--record", out.string()});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(readFile(out).find("\nload 0\nkeydown Up\nstep 3\nkeyup Up\nstep 1\n"), std::string::npos)
        << readFile(out);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2);
    EXPECT_NE(truckgame({"--help"}).out.find("--record"), std::string::npos);
}

}  // namespace
