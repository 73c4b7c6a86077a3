#pragma once

// The mode 2 level scene, built in code, and a test fixture that loads it into an engine with a memory
// store and no physics (contacts are raised by hand). The layout follows the shipped level scene:
//
//   /Env                     inactive, shown by the manager on creation
//   /Manager                 GameManager2; /Manager/Horn AudioSource
//   /Level0 .. /Level2       inactive level roots, rotated and moved, each with
//       ResumePoint            child 0: the re-placement point, itself turned
//       StartingPoint          tag "StartingPoint"
//       Joint, ReverseBay      tags "Joint", "ReverseBtn", facing the level's own +Z
//       Joint2, Boat, Finish, FailZone, FailedZone, Checkpoint   tags "joint2", "CutSceneboat", "Finish",
//                              "G", "LvlFailed", "Chk_Point"
//       CutCamera              inactive
//       DummyModel             the cargo waiting alone
//       Cargo0, Cargo1         inactive: the cargo coupled on, one per truck
//       Dummies                dummytruckss (level 0: hasAnimation, two dummy trucks D0, D1 with
//                              "AttachedTruckAnim"; the others: no animation, no dummies)
//   /Truck0, /Truck1         inactive, Rigidbody + TRUCKcONTROL, each with its own cameras, fade, rig,
//                            control, 15 arrows and 30 gates (Gate1..Gate30, animating "gateopn")
//   /Boat1, /Boat2, /BoatCamera   inactive
//   /UI/...                  panels and buttons of the manager; /UI/TimeCounter/Countdown: timers
//   /Camera                  ChaseCamera + TruckContorl

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/menumanager2.h"
#include "mode2/GameManager2.h"
#include "mode2/TRUCKcONTROL.h"
#include "platform/components/animator.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace mode2_test {

constexpr int kMenuScene = 1;
constexpr int kLevelScene = 4;
constexpr int kLevels = 3;
constexpr int kTrucks = 2;

// Where the level roots stand: each is moved and turned, so local and world values differ.
engine::Vec3 levelRootPosition(int level);
engine::Vec3 levelRootEuler(int level);

class Mode2Library final : public engine::SceneLibrary {
  public:
    float countdownSeconds = 1000;  // out of the way unless a test is about the countdown
    int levelSceneBuilds = 0;

    int count() const override { return 5; }
    std::string nameOf(int index) const override;
    std::optional<int> indexOf(const std::string& name) const override;
    engine::SceneBuild build(int index, engine::Engine& engine) override;

  private:
    void buildLevelScene(engine::Scene& scene) const;
};

class Mode2Test : public ::testing::Test {
  protected:
    Mode2Test() { engine.setPhysicsFactory({}); }
    void SetUp() override { engine::Registry::instance().resetStatics(); }
    void TearDown() override { engine::Registry::instance().resetStatics(); }

    // Loads the level scene with `level` chosen; creation steps have run, the first frame has not.
    void loadLevel(int level) {
        game::menumanager2::LevelSelectionNo2 = level;
        auto error = engine.loadSceneNow(kLevelScene);
        ASSERT_FALSE(error) << *error;
    }
    // Loads it and runs two frames, so every script has had its first frame.
    void startLevel(int level) {
        loadLevel(level);
        engine.runFrame();
        engine.runFrame();
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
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
    bool kinematic(const std::string& path) const { return component<engine::Rigidbody>(path).isKinematic; }
    game::GameManager2& manager() const { return game::GameManager2::Insts.require(); }
    game::TRUCKcONTROL& handler(int truck) const {
        return component<game::TRUCKcONTROL>("/Truck" + std::to_string(truck));
    }

    void enter(const std::string& receiver, engine::GameObject& other) {
        engine.deliverTriggerEnter(at(receiver), other);
    }
    void enter(const std::string& receiver, const std::string& other) { enter(receiver, at(other)); }
    void leave(const std::string& receiver, engine::GameObject& other) {
        engine.deliverTriggerExit(at(receiver), other);
    }
    // A bare object with that tag, for the tag rules.
    engine::GameObject& taggedObject(const std::string& tag) {
        engine::GameObject& o = engine.activeScene()->createRoot("Tagged " + tag);
        o.setTag(tag);
        return o;
    }

    long long logged(const std::string& line) { return engine.log().count(line); }
    std::vector<std::string> faults() {
        std::vector<std::string> out;
        for (auto& line : engine.log().lines())
            if (line.rfind("data fault", 0) == 0) out.push_back(line);
        return out;
    }

    engine::MemoryStore store;
    Mode2Library library;
    engine::Engine engine{store, library};

  private:
    double mark_ = 0;
};

}  // namespace mode2_test
