/*
 * Builds in code the three scenes a test engine can load. The engine asks for a scene by index:
 * the level scene is assembled in full, the other two are a single root. Assembly runs from what
 * is pointed at to what points at it: level roots come first and leave their checkpoints and
 * barrier objects in local lists, then the trucks and arrows are wired to those lists, then the
 * panels and the countdown to the manager. The options are read while building, so a test has to
 * set them before it loads the level.
 */
#include "unit/mode1/fixture.h"

#include "mode1/BoxGrdLevlFailed.h"
#include "mode1/CheckPointCollect.h"
#include "mode1/Control.h"
#include "mode1/aroowfunction.h"
#include "mode1/timers2.h"
#include "props/LevelcompleScript.h"
#include "props/levelcomads.h"

namespace mode1_test {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// Gives each level its own spot, so a truck placed from the wrong level shows up in a comparison.
// Level 2 gives (21, 0.5, 3).
engine::Vec3 startingPointPosition(int level) {
    return {10.0 * level + 1, 0.5, 5.0 - level};
}
engine::Vec3 startingPointEuler(int level) {
    return {0, 30.0 * level + 10, 0};
}
// Level 1, index 2 gives (140, 0, 64). Neighbouring checkpoints lie 20 apart in x and 7 in z, so
// no two of a level coincide.
engine::Vec3 checkpointPosition(int level, int index) {
    return {100.0 * level + 20.0 * index, 0, 50.0 + 7.0 * index};
}

// The index must be 0 to 2, in the order of the scene constants in the header.
std::string Mode1Library::nameOf(int index) const {
    static const char* names[] = {"Splash", "Menu", "Mode1Levels"};
    return names[index];
}

// Compares names exactly; an unknown name gives an empty result, not an index.
std::optional<int> Mode1Library::indexOf(const std::string& name) const {
    for (int i = 0; i < count(); ++i)
        if (nameOf(i) == name) return i;
    return std::nullopt;
}

engine::SceneBuild Mode1Library::build(int index, engine::Engine& engine) {
    auto scene = std::make_unique<engine::Scene>(engine, nameOf(index), index);
    if (index == kLevelScene) {
        buildLevelScene(*scene);
        // Counts builds so that a test can tell a reloaded level from one that merely stayed open:
        // the scene index is the same in both cases.
        ++levelSceneBuilds;
    } else {
        // The other scenes need only exist as targets of a scene change; the menu, for example,
        // holds nothing but "MenuRoot".
        scene->createRoot(nameOf(index) + "Root");
    }
    return {std::move(scene), {}};
}

namespace {

GameObject& tagged(GameObject& parent, const std::string& name, const std::string& tag, bool active = true) {
    GameObject& o = parent.createChild(name, active);
    o.setTag(tag);
    return o;
}

engine::Animator& animatorWith(GameObject& o, const std::string& parameter) {
    auto& animator = o.addComponent<engine::Animator>();
    animator.parameters.push_back(parameter);
    return animator;
}

}  // namespace

void Mode1Library::buildLevelScene(engine::Scene& scene) const {
    const int levels = options.levels;

    GameObject& env = scene.createRoot("Env", false);
    GameObject& managerObject = scene.createRoot("Manager");
    auto& gm = managerObject.addComponent<game::GameManager>();
    gm.Env = &env;

    std::vector<GameObject*> firstCheckpoints;
    struct Police {
        GameObject *rod = nullptr, *endRod = nullptr, *camera = nullptr, *officer = nullptr,
                   *cameraEnd = nullptr, *officerEnd = nullptr;
    };
    // One entry per level, all pointers null at first. A level without barriers keeps its nulls,
    // which holds the place for its number in the truck lists below.
    std::vector<Police> police(static_cast<std::size_t>(levels));

    for (int i = 0; i < levels; ++i) {
        GameObject& level = scene.createRoot("Level" + std::to_string(i), false);
        gm.Levels.push_back(&level);

        GameObject& start = tagged(level, "StartingPoint", "StartingPoint");
        start.setLocalPosition(startingPointPosition(i));
        start.setLocalEulerAngles(startingPointEuler(i));

        GameObject& finish = tagged(level, "Finish", "Finish");
        std::vector<GameObject*> chain;
        for (int k = 0; k < 3; ++k) {
            GameObject& chk = tagged(level, "Checkpoint" + std::to_string(k), "Untagged", k == 0);
            chk.setLocalPosition(checkpointPosition(i, k));
            chk.addComponent<engine::BoxCollider>().isTrigger = true;
            chk.addComponent<game::CheckPointCollect>();
            chain.push_back(&chk);
        }
        // Links in a second pass, since a checkpoint can only point to its successor once that
        // exists. The chain runs 0 to 1, 1 to 2, and 2 to Finish, because k + 1 < 3 fails for k =
        // 2.
        for (int k = 0; k < 3; ++k)
            chain[static_cast<std::size_t>(k)]->getComponent<game::CheckPointCollect>()->NextCheckPoint =
                k + 1 < 3 ? chain[static_cast<std::size_t>(k + 1)] : &finish;
        firstCheckpoints.push_back(chain.front());

        tagged(level, "FailZone", "G");
        animatorWith(tagged(level, "Gate", "gate"), "DOOROPEN");
        tagged(level, "PoliceMan", "policeMan");
        tagged(level, "CompleteZone", "LvlComplete");
        tagged(level, "FailedZone", "LvlFailed");

        // Skips the rest of the loop body, so anything that every level needs must be created
        // above this line. With the default options this applies to level 1.
        if (options.levelsWithoutBarriers.count(i)) continue;
        tagged(level, "PoliceRod", "policerod");
        tagged(level, "RodEnd", "RodEnd");
        Police& p = police[static_cast<std::size_t>(i)];
        p.rod = &level.createChild("StartRod");
        animatorWith(*p.rod, "OpenRod");
        p.endRod = &level.createChild("EndRod");
        animatorWith(*p.endRod, "OpenRod");
        p.camera = &level.createChild("PoliceCamera", false);
        p.officer = &level.createChild("Officer", false);
        p.cameraEnd = &level.createChild("PoliceCameraEnd", false);
        p.officerEnd = &level.createChild("OfficerEnd", false);
    }

    GameObject& ui = scene.createRoot("UI");
    GameObject& zoneComplete = ui.createChild("ZoneCompletePanel", false);
    GameObject& zoneFailed = ui.createChild("ZoneFailedPanel", false);

    for (int t = 0; t < 2; ++t) {
        GameObject& truck = scene.createRoot("Truck" + std::to_string(t), false);
        truck.setTag("Player");
        truck.addComponent<engine::Rigidbody>();
        auto& control = truck.addComponent<game::Control>();
        // Every list gets one entry per level, null or not, so that index i means level i in all
        // of them. Leaving out the nulls of level 1 would move level 2's rod to index 1.
        for (int i = 0; i < levels; ++i) {
            control.Items.push_back(&truck.createChild("Item" + std::to_string(i), false));
            const Police& p = police[static_cast<std::size_t>(i)];
            control.StartRod.push_back(p.rod);
            control.EndRod.push_back(p.endRod);
            control.PoliecCamera.push_back(p.camera);
            control.walkingpoicetrue.push_back(p.officer);
            control.PoliecCameraEND.push_back(p.cameraEnd);
            control.walkingpoicetrueEND.push_back(p.officerEnd);
        }
        auto& zones = truck.addComponent<game::LevelcompleScript>();
        zones.levelcompletpanel = &zoneComplete;
        zones.LevelFailedPanel = &zoneFailed;
        truck.createChild("CargoBox").addComponent<game::BoxGrdLevlFailed>();
        gm.Trucks.push_back(&truck);
    }

    // Each truck carries its own guide arrow, so only the arrow of the truck in play turns.
    for (int a = 0; a < 2; ++a) {
        GameObject& arrow = gm.Trucks[a]->createChild("Arrow");
        arrow.setLocalPosition({0, 2, 0});
        auto& fn = arrow.addComponent<game::aroowfunction>();
        // Pushed in level order, so the index into target is the level number here too.
        for (GameObject* first : firstCheckpoints) fn.target.push_back(first);
        (a == 0 ? gm.Truck1aroows : gm.Truck2Aroows) = &arrow;
    }

    gm.MyText = &ui.createChild("Score").addComponent<engine::Text>();
    GameObject& winPanel = ui.createChild("WinPanel", false);
    winPanel.addComponent<game::levelcomads>();
    GameObject& failedPanel = ui.createChild("FailedPanel", false);
    failedPanel.addComponent<game::levelcomads>();
    gm.Win_Panel = &winPanel;
    gm.Failed_Panel = &failedPanel;
    gm.PausePanal = &ui.createChild("PausePanel", false);
    gm.InstructionPanal = &ui.createChild("InstructionPanel");
    gm.EngineStartButtonOFF = &ui.createChild("EngineStartButtonOFF");

    // Only the parent is inactive. Activating it is enough to bring the countdown child to life,
    // and deactivating it stops the child without touching the child's own flag.
    GameObject& counter = ui.createChild("TimeCounter", false);
    GameObject& countdown = counter.createChild("Countdown");
    auto& timer = countdown.addComponent<game::timers2>();
    // Copied at build time: changing the option after loading has no effect on the running level.
    timer.timeRemaining = options.countdownSeconds;
    timer.timeText = &countdown.addComponent<engine::Text>();
    gm.TimeCounrterdisable = &counter;

    gm.horn = &scene.createRoot("Horn").addComponent<engine::AudioSource>();
}

}  // namespace mode1_test
