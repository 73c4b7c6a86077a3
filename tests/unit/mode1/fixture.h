#pragma once

// The mode 1 level scene, built in code, and a test fixture that loads it into an engine with a memory
// store and no physics (contacts are raised by hand). The layout follows the shipped level scene:
//
//   /Env                       inactive, shown by the manager on creation
//   /Manager                   GameManager
//   /Level0 .. /LevelN-1       inactive level roots, each with
//       StartingPoint            tag "StartingPoint"
//       Checkpoint0..2           CheckPointCollect + trigger box; only the first is active
//       Finish, FailZone, Gate, PoliceMan, CompleteZone, FailedZone   tagged zones
//       PoliceRod, RodEnd, StartRod, EndRod, PoliceCamera, Officer, PoliceCameraEnd, OfficerEnd
//                                (not in levels listed as barrier-free; their list entries stay empty)
//   /Truck0, /Truck1           inactive, tag "Player": Rigidbody, Control, LevelcompleScript,
//       Item0..N-1               per-level objects of the truck, inactive
//       CargoBox                 BoxGrdLevlFailed
//       Arrow                    aroowfunction (Truck1aroows on Truck0, Truck2Aroows on Truck1),
//                                targets: the first checkpoint of each level
//   /UI/Score                  Text (MyText)
//   /UI/WinPanel, /UI/FailedPanel   inactive, levelcomads
//   /UI/PausePanel (inactive), /UI/InstructionPanel, /UI/EngineStartButtonOFF
//   /UI/TimeCounter            inactive; /UI/TimeCounter/Countdown: timers2 + Text
//   /UI/ZoneCompletePanel, /UI/ZoneFailedPanel   inactive, opened by LevelcompleScript
//   /Horn                      AudioSource

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/MenuManager.h"
#include "mode1/GameManager.h"
#include "platform/components/animator.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace mode1_test {

// The game's build list.
constexpr int kSplashScene = 0;
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;

struct LevelSceneOptions {
    int levels = 3;
    float countdownSeconds = 1000;  // out of the way unless a test is about the countdown
    std::set<int> levelsWithoutBarriers{1};
};

engine::Vec3 startingPointPosition(int level);
engine::Vec3 startingPointEuler(int level);
engine::Vec3 checkpointPosition(int level, int index);

class Mode1Library final : public engine::SceneLibrary {
  public:
    LevelSceneOptions options;
    int levelSceneBuilds = 0;

    int count() const override { return 3; }
    std::string nameOf(int index) const override;
    std::optional<int> indexOf(const std::string& name) const override;
    engine::SceneBuild build(int index, engine::Engine& engine) override;

  private:
    void buildLevelScene(engine::Scene& scene) const;
};

class Mode1Test : public ::testing::Test {
  protected:
    Mode1Test() { engine.setPhysicsFactory({}); }
    void SetUp() override { engine::Registry::instance().resetStatics(); }
    void TearDown() override { engine::Registry::instance().resetStatics(); }

    // Loads the level scene with `level` chosen in the level select; creation steps have run, the first
    // frame has not.
    void loadLevel(int level) {
        game::MenuManager::LevelSelectionNo = level;
        auto error = engine.loadSceneNow(kLevelScene);
        ASSERT_FALSE(error) << *error;
    }
    // Loads it and runs its first frame (and the next, so every script has had its first frame).
    void startLevel(int level) {
        loadLevel(level);
        engine.runFrame();
        engine.runFrame();
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    // Game time passed since `mark()`.
    void mark() { mark_ = engine.time().time; }
    double sinceMark() const { return engine.time().time - mark_; }
    // Runs 1/60 s frames until `seconds` of game time have passed since the mark.
    void runToMark(double seconds) {
        while (sinceMark() < seconds - 1e-9) engine.runFrame();
    }

    engine::GameObject& at(const std::string& path) const {
        engine::GameObject* object = engine.activeScene() ? engine.activeScene()->findPath(path) : nullptr;
        if (!object) throw std::runtime_error("the fixture scene has no " + path);
        return *object;
    }
    template <class T>
    T& component(const std::string& path) const {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    bool active(const std::string& path) const { return at(path).activeInHierarchy(); }
    game::GameManager& manager() const { return game::GameManager::Inst.require(); }
    std::string truckPath() const { return "/Truck" + std::to_string(manager().Truckno); }

    // What a level button sends.
    void command(const std::string& btn) {
        engine::OpArg arg;
        arg.kind = engine::ArgKind::Text;
        arg.text = btn;
        auto error =
            engine.invokeOperation(&at("/Manager"), "GameManager", "GamePlayFunc", arg, "test button");
        ASSERT_FALSE(error) << *error;
    }

    void enter(const std::string& receiver, const std::string& other) {
        engine.deliverTriggerEnter(at(receiver), at(other));
    }
    void leave(const std::string& receiver, const std::string& other) {
        engine.deliverTriggerExit(at(receiver), at(other));
    }
    void collide(const std::string& receiver, const std::string& other) {
        engine.deliverCollision(at(receiver), at(other));
    }

    long long logged(const std::string& line) { return engine.log().count(line); }
    // Data-fault lines of the log (none expected in a well-formed scene).
    std::vector<std::string> faults() {
        std::vector<std::string> out;
        for (auto& line : engine.log().lines())
            if (line.rfind("data fault", 0) == 0) out.push_back(line);
        return out;
    }

    engine::MemoryStore store;
    Mode1Library library;
    engine::Engine engine{store, library};

  private:
    double mark_ = 0;
};

}  // namespace mode1_test
