/*
 * Builds the scenes that the mode 2 tests load, entirely in code. Only the level scene has real
 * content; the others get a single root object. The level scene is put together in dependency
 * order: manager, levels, boats, trucks, UI and camera. Pointers to the per-level objects are
 * collected on the way, because each truck's handler needs them for its lists.
 */
#include "unit/mode2/fixture.h"

#include "mode2/TruckContorl.h"
#include "mode2/dummytruckss.h"
#include "mode2/timers.h"
#include "platform/components/audio_source.h"
#include "platform/vehicle/chase_camera.h"

namespace mode2_test {

using engine::GameObject;

// No level root sits at the origin, not even level 0 at (7, 0, -3), so local and world positions
// differ in every level. Level 2 is at (207, 0, 77).
engine::Vec3 levelRootPosition(int level) {
    return {100.0 * level + 7, 0, 40.0 * level - 3};
}
// Every root is turned as well: 15 degrees of yaw for level 0, 40 for level 1. A marker's world
// rotation includes this.
engine::Vec3 levelRootEuler(int level) {
    return {0, 25.0 * level + 15, 0};
}

// The index is not checked and must lie between 0 and 4.
std::string Mode2Library::nameOf(int index) const {
    static const char* names[] = {"Splash", "Menu", "Levels1", "City", "Levels2"};
    return names[index];
}

// Needs an exact match of the name; an unknown one gives nullopt.
std::optional<int> Mode2Library::indexOf(const std::string& name) const {
    for (int i = 0; i < count(); ++i)
        if (nameOf(i) == name) return i;
    return std::nullopt;
}

engine::SceneBuild Mode2Library::build(int index, engine::Engine& engine) {
    auto scene = std::make_unique<engine::Scene>(engine, nameOf(index), index);
    if (index == kLevelScene) {
        buildLevelScene(*scene);
        // Counts builds of the level scene only, so a test can tell whether it was built again.
        ++levelSceneBuilds;
    } else {
        scene->createRoot(nameOf(index) + "Root");
    }
    return {std::move(scene), {}};
}

namespace {

// Name and tag are set separately: tests find an object by its name, while the tag says what kind
// of marker it is.
GameObject& tagged(GameObject& parent, const std::string& name, const std::string& tag, bool active = true) {
    GameObject& o = parent.createChild(name, active);
    o.setTag(tag);
    return o;
}

// Declares the parameter on a new Animator and returns the same object, so the call can be nested
// where a field is assigned.
GameObject& animated(GameObject& o, const std::string& parameter) {
    o.addComponent<engine::Animator>().parameters.push_back(parameter);
    return o;
}

}  // namespace

void Mode2Library::buildLevelScene(engine::Scene& scene) const {
    GameObject& env = scene.createRoot("Env", false);
    GameObject& managerObject = scene.createRoot("Manager");
    auto& gm = managerObject.addComponent<game::GameManager2>();
    gm.Env2 = &env;
    gm.horn2 = &managerObject.createChild("Horn").addComponent<engine::AudioSource>();

    // Borrowed pointers to objects owned by the scene, kept until the trucks are built. The cargo
    // array has one entry per truck.
    struct PerLevel {
        GameObject *cutCamera, *dummyModel;
        GameObject* cargo[kTrucks];
    };
    std::vector<PerLevel> perLevel;
    std::vector<GameObject*> dummies;
    for (int i = 0; i < kLevels; ++i) {
        GameObject& level = scene.createRoot("Level" + std::to_string(i), false);
        level.setLocalPosition(levelRootPosition(i));
        level.setLocalEulerAngles(levelRootEuler(i));
        gm.Levels2.push_back(&level);
        GameObject& resume = level.createChild("ResumePoint");
        resume.setLocalPosition({3, 0.1, 50.0 + i});
        resume.setLocalEulerAngles({0, -40, 0});
        GameObject& start = tagged(level, "StartingPoint", "StartingPoint");
        // Differs per level in place and heading, on top of the root's own turn: level 2 starts at
        // local x = 3 with yaw 20, which makes 85 degrees in the world.
        start.setLocalPosition({1.0 + i, 0.1, 2});
        start.setLocalEulerAngles({0, 10.0 * i, 0});
        tagged(level, "Joint", "Joint").setLocalPosition({0, 0, 30});
        tagged(level, "Joint2", "joint2");
        tagged(level, "ReverseBay", "ReverseBtn");
        tagged(level, "Boat", "CutSceneboat");
        tagged(level, "Finish", "Finish");
        tagged(level, "FailZone", "G");
        tagged(level, "FailedZone", "LvlFailed");
        tagged(level, "Checkpoint", "Chk_Point");
        PerLevel p{&level.createChild("CutCamera", false), &level.createChild("DummyModel"), {}};
        for (int t = 0; t < kTrucks; ++t) p.cargo[t] = &level.createChild("Cargo" + std::to_string(t), false);
        perLevel.push_back(p);
        GameObject& provider = level.createChild("Dummies");
        auto& dummy = provider.addComponent<game::dummytruckss>();
        // Only level 0 has animated dummies, one per truck; the providers of the other levels keep
        // an empty list.
        if (i == 0) {
            dummy.hasAnimation = true;
            for (int t = 0; t < kTrucks; ++t) {
                GameObject& d =
                    animated(provider.createChild("D" + std::to_string(t), false), "AttachedTruckAnim");
                dummy.trcks2.push_back(&d);
                dummies.push_back(&d);
            }
        }
    }

    // Created once and shared by the handlers of all trucks, not one set per truck.
    GameObject& boat1 = scene.createRoot("Boat1", false);
    GameObject& boat2 = scene.createRoot("Boat2", false);
    GameObject& boatCamera = scene.createRoot("BoatCamera", false);
    for (int t = 0; t < kTrucks; ++t) {
        GameObject& truck = scene.createRoot("Truck" + std::to_string(t), false);
        truck.setTag("Player");
        truck.addComponent<engine::Rigidbody>();
        auto& h = truck.addComponent<game::TRUCKcONTROL>();
        h.camera2 = &truck.createChild("Camera2", false);
        h.fadein = &truck.createChild("Fade", false);
        h.wincamera = &truck.createChild("WinCamera", false);
        h.driveRig = &truck.createChild("Rig");
        // A child of the rig, so hiding the rig also makes the control inactive in the hierarchy,
        // while the control can be switched off alone.
        h.driveControl = &h.driveRig->createChild("Control");
        h.boat1 = &boat1;
        h.boat2 = &boat2;
        h.cameraa2 = &boatCamera;
        GameObject& gates = truck.createChild("Gates");
        for (int n = 1; n <= 30; ++n)
            h.gateField(n - 1) = &animated(gates.createChild("Gate" + std::to_string(n)), "gateopn");
        GameObject& arrows = truck.createChild("Arrows");
        engine::Ref<GameObject>* arrowFields[] = {&h.aroow1,  &h.aroow2,  &h.aroow3,  &h.aroow4,  &h.aroow5,
                                                  &h.aroow6,  &h.aroow7,  &h.aroow8,  &h.aroow9,  &h.aroow10,
                                                  &h.aroow11, &h.aroow12, &h.aroow13, &h.aroow14, &h.aroow15};
        // Slot k holds the object named "aroow" + (k + 1), so tests can use the field's own number
        // in a path.
        for (int k = 0; k < 15; ++k)
            *arrowFields[k] = &arrows.createChild("aroow" + std::to_string(k + 1), false);
        // Fills three lists indexed by level. Configure takes this truck's own cargo: for Truck1,
        // entry 2 is Cargo1 of Level2.
        for (const PerLevel& p : perLevel) {
            h.dummyplayerCamara.push_back(p.cutCamera);
            h.DummyModel.push_back(p.dummyModel);
            h.Configure.push_back(p.cargo[t]);
        }
        // Filled by level 0's provider; empty until then, as the scene may leave them.
        h.trallerAttachanimatoin.resize(kTrucks);
        h.dummplayer.resize(kTrucks);
        gm.Trucks2.push_back(&truck);
    }
    // A second pass, since each handler lists all trucks, itself included, and they must exist
    // first.
    for (auto& truck : gm.Trucks2)
        for (auto& other : gm.Trucks2)
            truck->getComponent<game::TRUCKcONTROL>()->myplayer.push_back(other.get());

    // Just four direct children start active: InstructionPanel, PickOK, Cancel and Score. Any
    // other one seen active in a test was switched on during play.
    GameObject& ui = scene.createRoot("UI");
    gm.Win_Panel2 = &ui.createChild("WinPanel", false);
    gm.Failed_Panel2 = &ui.createChild("FailedPanel", false);
    gm.PausePanal2 = &ui.createChild("PausePanel", false);
    gm.InstructionPanal2 = &ui.createChild("InstructionPanel");
    gm.scroeText = &ui.createChild("ScoreText", false);
    gm.exhast = &ui.createChild("Exhaust1", false);
    gm.exhast2 = &ui.createChild("Exhaust2", false);
    gm.exhast3 = &ui.createChild("Exhaust3", false);
    gm.EngineStartButtonOFF = &ui.createChild("EngineStart", false);
    gm.pickOKButton = &ui.createChild("PickOK");
    gm.DriveButtons = &ui.createChild("DriveButtons", false);
    gm.CANCELBUTTON = &ui.createChild("Cancel");
    gm.trallerbutonon = &ui.createChild("TrailerButton", false);
    gm.trallerattachedbtnon = &ui.createChild("TrailerAttached", false);
    gm.winbutttons = &ui.createChild("WinButtons", false);
    gm.reverbtns = &ui.createChild("ReverseButtons", false);
    gm.reversegareon = &ui.createChild("ReverseGear", false);
    gm.MyText2 = &ui.createChild("Score").addComponent<engine::Text>();
    // Inactive at first, which keeps the countdown below it inactive in the hierarchy until the
    // counter is shown.
    GameObject& counter = ui.createChild("TimeCounter", false);
    GameObject& countdown = counter.createChild("Countdown");
    auto& timer = countdown.addComponent<game::timers>();
    // Copied when the scene is built, so a test has to set countdownSeconds before loading the
    // level.
    timer.timeRemaining = countdownSeconds;
    timer.timeText = &countdown.addComponent<engine::Text>();
    gm.TimeCounrterdisable2 = &counter;

    GameObject& camera = scene.createRoot("Camera");
    camera.addComponent<engine::ChaseCamera>();
    camera.addComponent<game::TruckContorl>();
}

}  // namespace mode2_test
