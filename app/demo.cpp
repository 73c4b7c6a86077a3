#include "app/demo.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/demo_narrator.h"
#include "app/log_file.h"
#include "app/session.h"
#include "frontend/MenuManager.h"
#include "mode1/GameManager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/interruption.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicle/pure_pursuit.h"
#include "platform/vehicle/vehicle_controller.h"
#include "progress/keys.h"

namespace app {

namespace {

constexpr int kLevelScene = 2;  // the mode 1 levels, all in one scene
constexpr int kDemoLevel = 0;
// The autopilot's notion of having reached a point, as in scenario `autodrive`.
constexpr double kArrivedMetres = 2.0;
constexpr double kStoppedSpeed = 0.05;  // m/s
// After the result the level goes on behind the panel; the truck is brought to a stop for at most this.
constexpr double kLongestStopSeconds = 5;
// The level's countdown fails it long before this; the cap is for a countdown the data made endless.
constexpr double kLongestDemoSeconds = 900;

// Whether build index 2 is a mode 1 level scene. It is built, not started: no script runs.
enum class LevelScene { Present, Absent, Broken };

LevelScene findLevelScene(engine::SceneLibrary& scenes, std::string& error) {
    if (scenes.count() <= kLevelScene) return LevelScene::Absent;
    engine::MemoryStore scratch;
    engine::Engine probe(scratch, scenes);
    engine::SceneBuild built = scenes.build(kLevelScene, probe);
    if (!built.scene) {
        error = built.error;
        return LevelScene::Broken;
    }
    bool managed = false;
    built.scene->forEachObject([&](engine::GameObject& o) {
        managed = o.getComponent<game::GameManager>() != nullptr;
        return !managed;
    });
    return managed ? LevelScene::Present : LevelScene::Absent;
}

// One frame of the autopilot: toward the point, braking once there (the finish zone is won before its
// middle is reached, so this is seldom needed).
engine::VehicleInput steerToward(const engine::VehicleController& truck, const engine::GameObject& point,
                                 engine::PursuitState& state) {
    const engine::GameObject& body = truck.gameObject();
    if (engine::groundDistance(body.position(), point.position()) <= kArrivedMetres)
        return engine::VehicleInput{0, 0, true, false};
    const engine::PursuitTruck seen{body.position(),   body.forward(),      truck.speed(),
                                    truck.wheelbase(), truck.maxSteerAngle, truck.topSpeedKmh};
    return engine::pursue(seen, point.position(), state);
}

enum class DriveEnd { Result, NoResult, NothingToDrive, Interrupted };

// Drives until the level shows a result.
DriveEnd driveToResult(engine::Engine& engine, DemoNarrator& narrator, std::ostream& err) {
    engine::PursuitState state;
    const engine::GameObject* chased = nullptr;
    while (!narrator.won() && !narrator.failed()) {
        if (engine::interruptingSignal()) return DriveEnd::Interrupted;
        if (narrator.secondsSinceStart() > kLongestDemoSeconds) {
            narrator.say("no result after " + std::to_string(static_cast<int>(kLongestDemoSeconds)) +
                         " s: the demo stops");
            return DriveEnd::NoResult;
        }
        engine::VehicleController* truck = engine::activeTruck(*engine.activeScene());
        const engine::GameObject* target = narrator.arrowTarget();
        if (!truck || !target) {
            err << "truckgame: the demo has " << (truck ? "no guide-arrow target" : "no truck to drive")
                << " in level " << kDemoLevel << "\n";
            return DriveEnd::NothingToDrive;
        }
        // A new point to chase: the backing-up memory of the last one does not apply.
        if (target != chased) state = {};
        chased = target;
        truck->input = steerToward(*truck, *target, state);
        engine.runFrame(engine::Engine::kFrameSeconds);
        narrator.afterFrame();
    }
    return DriveEnd::Result;
}

void bringToStop(engine::Engine& engine, DemoNarrator& narrator) {
    const auto frames = std::llround(kLongestStopSeconds / engine::Engine::kFrameSeconds);
    for (long long i = 0; i < frames && !engine::interruptingSignal(); ++i) {
        engine::VehicleController* truck = engine::activeTruck(*engine.activeScene());
        if (!truck || std::abs(truck->speed()) < kStoppedSpeed) break;
        truck->input = engine::VehicleInput{0, 0, true, false};
        engine.runFrame(engine::Engine::kFrameSeconds);
        narrator.afterFrame();
    }
    if (engine::VehicleController* truck = engine::activeTruck(*engine.activeScene())) truck->input = {};
}

}  // namespace

std::optional<int> playDemo(const LaunchOptions& options, engine::SceneLibrary& scenes, std::ostream& out,
                            std::ostream& err) {
    std::string error;
    switch (findLevelScene(scenes, error)) {
        case LevelScene::Absent:
            return std::nullopt;
        case LevelScene::Broken:
            err << "truckgame: the mode 1 level scene cannot be loaded: " << error << "\n";
            return kDemoCannotStart;
        case LevelScene::Present:
            break;
    }

    DemoNarrator narrator(out);
    std::optional<StorePlace> place;
    std::optional<LogFile> logFile;
    std::unique_ptr<engine::GameProcess> session;
    try {
        if (options.log) logFile.emplace(*options.log);
        place.emplace(options.store, std::nullopt, "demo.db");
        SessionPlan plan;
        plan.scenes = &scenes;
        plan.storePath = place->path();
        // The game's own debug-log lines ("yes", "Win", ...) as they come, stamped like the rest.
        plan.listeners.push_back([&narrator](const std::string& line) { narrator.say(line); });
        plan.logFile = logFile ? &*logFile : nullptr;
        session = buildSession(plan, err);
    } catch (const std::exception& e) {
        err << "truckgame: " << e.what() << "\n";
        return kDemoCannotStart;
    }
    engine::Engine& engine = session->engine();
    // The store's last lines, once the engine is gone, are stamped without it.
    narrator.watch(&engine);
    struct Unwatch {
        DemoNarrator& narrator;
        ~Unwatch() { narrator.watch(nullptr); }
    } unwatch{narrator};

    game::MenuManager::LevelSelectionNo = kDemoLevel;
    if (auto failure = engine.loadSceneNow(kLevelScene)) {
        err << "truckgame: the mode 1 level scene cannot be loaded: " << *failure << "\n";
        return kDemoCannotStart;
    }
    // The level manager starts the level and puts the truck on its start on the first frame.
    engine.runFrame(engine::Engine::kFrameSeconds);
    narrator.levelStarted();

    const DriveEnd end = driveToResult(engine, narrator, err);
    if (end == DriveEnd::NothingToDrive) return kDemoCannotStart;
    if (end == DriveEnd::Interrupted) {
        const int signal = engine::interruptingSignal();
        narrator.say(std::string("interrupted by ") + engine::signalName(signal));
        return engine::interruptedExitStatus(signal);
    }
    bringToStop(engine, narrator);
    const bool won = end == DriveEnd::Result && narrator.won();
    const auto& keys = engine.store();
    narrator.say(std::string("result: ") + (won ? "Win" : "Failed") + ", score " +
                 std::to_string(keys.ReadInt(game::keys::score)) + ", levels unlocked " +
                 std::to_string(keys.ReadInt(game::keys::LevelsUnlocked)));
    char summary[96];
    std::snprintf(summary, sizeof summary, "demo over after %.1f s of game time: %s\n",
                  narrator.secondsSinceStart(), won ? "Win" : "Failed");
    out << summary;
    return won ? kDemoWon : kDemoFailed;
}

}  // namespace app
