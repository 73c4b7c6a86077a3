// The scenario runner on a small scene: one scenario of 100,000 frames, run in-process as
// `truckgame --headless --scenario` runs it (read, fresh game, store, engine). The target is at least
// 50,000 frames per second, so that long scenarios (a whole level driven at 60 frames a second) stay
// quick in the test suite.
//
// BM_RealLevelScenario: level 0 of mode 1 from the shipped scenes, driven to its finish through the runner
// by the scenario the test suite runs (tests/scenarios/mode1/drive_level0.scn): the level's scripts, its
// physics and the QA driver, as a player's run would have them, many times faster than real time.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "../tests/support/code_scene_library.h"
#include "platform/components/animator.h"
#include "platform/physics/physics_body.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/testing/runner_probe.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"

namespace {

constexpr long long kFrames = 100000;

// A menu-sized scene: a canvas of buttons and labels, a few scripts with an every-frame step, a gate
// whose animation moves, a camera and a truck.
void buildSmallScene(engine::Scene& s) {
    auto& canvas = s.createRoot("Canvas");
    for (int i = 0; i < 12; ++i) {
        auto& button = canvas.createChild("Button" + std::to_string(i));
        button.addComponent<engine::Button>();
        button.addComponent<engine::Image>();
        button.createChild("Label").addComponent<engine::Text>().text = "Level " + std::to_string(i + 1);
    }
    for (int i = 0; i < 4; ++i)
        s.createRoot("Probe" + std::to_string(i)).addComponent<engine::testing::RunnerProbe>();
    auto& gate = s.createRoot("Gate");
    auto& leaf = gate.createChild("Leaf");
    auto& animator = leaf.addComponent<engine::Animator>();
    animator.parameters = {"DOOROPEN"};
    animator.poseParameter = "DOOROPEN";
    animator.openEuler = {0, 90, 0};
    auto& truck = s.createRoot("Truck");
    truck.setTag("Player");
    truck.addComponent<engine::Rigidbody>().isKinematic = true;
    s.createRoot("Camera").addComponent<engine::ChaseCamera>();
}

void BM_ScenarioFrames(benchmark::State& state) {
    testing_support::CodeSceneLibrary scenes;
    scenes.add("Small", buildSmallScene);
    engine::scenario::ScenarioHost host;
    host.scenes = &scenes;
    host.startProcess =
        engine::scenario::bareProcesses(scenes, [] { return std::make_unique<engine::MemoryStore>(); });
    const std::string script = "load 0\nstep " + std::to_string(kFrames) +
                               "\nexpect field RunnerProbe.frames " + std::to_string(kFrames) + "\n";
    for (auto _ : state) {
        std::ostringstream out;
        if (engine::scenario::runScenario(script, "bench.scn", host, out) != 0) {
            state.SkipWithError(out.str().c_str());
            return;
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ScenarioFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RealLevelScenario(benchmark::State& state) {
    auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
    if (auto* error = std::get_if<std::string>(&opened)) return state.SkipWithError(error->c_str());
    auto& scenes = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);
    std::ifstream file(TRUCKGAME_SOURCE_DIR "/tests/scenarios/mode1/drive_level0.scn");
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().empty()) return state.SkipWithError("the level scenario is missing");
    engine::scenario::ScenarioHost host;
    host.scenes = &scenes;
    host.startProcess =
        engine::scenario::bareProcesses(scenes, [] { return std::make_unique<engine::MemoryStore>(); });
    double gameSeconds = 0;
    long long frames = 0;
    host.engineEnding = [&](engine::Engine& e) {
        gameSeconds += e.time().realtime;
        frames += e.time().frameCount;
    };
    for (auto _ : state) {
        std::ostringstream out;
        if (engine::scenario::runScenario(text.str(), "drive_level0.scn", host, out) != 0)
            return state.SkipWithError(out.str().c_str());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["simulated_seconds"] = gameSeconds / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["realtime_factor"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RealLevelScenario)->Unit(benchmark::kMillisecond);

}  // namespace
