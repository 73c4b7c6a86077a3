/*
 * Builds small scenes object by object in code and registers their builders in a library that the
 * tests hand to the parser or the engine. The order of registration gives the build index: Lab is
 * 0, Menu 1, Empty 2, and a scene that a test adds afterwards gets 3. The Lab builder holds
 * references to its objects while it adds more, so it needs a scene that keeps objects at fixed
 * addresses. It fills the probe's fields last, once their targets exist.
 */
#include "unit/scenario/lab_scenes.h"

#include "platform/components/animator.h"
#include "platform/components/mesh_renderer.h"
#include "platform/physics/physics_body.h"
#include "platform/scenario/testing/runner_probe.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"

namespace scenario_test {

using engine::testing::RunnerMark;
using engine::testing::RunnerProbe;

namespace {
// Stores a click binding without calling anything. The class and the operation are plain strings,
// so the compiler does not catch a misspelt one.
void bindClick(engine::Button& button, engine::GameObject& target, const std::string& op,
               engine::OpArg arg = {}) {
    button.onClick.target = &target;
    button.onClick.className = "RunnerProbe";
    button.onClick.op = op;
    button.onClick.arg = std::move(arg);
}
}  // namespace

void buildLab(engine::Scene& scene) {
    auto& lab = scene.createRoot("Lab");
    auto& probe = lab.addComponent<RunnerProbe>();
    auto& sleeper = lab.createChild("Sleeper", false);
    // 99 differs from the 1 on Lab, so a lookup that lands on the wrong probe shows in the value
    // it reads.
    sleeper.addComponent<RunnerProbe>().count = 99;

    auto& canvas = scene.createRoot("Canvas");
    auto& play = canvas.createChild("Play");
    bindClick(play.addComponent<engine::Button>(), lab, "Bump");
    play.addComponent<engine::Image>();
    auto& say = canvas.createChild("Say");
    bindClick(say.addComponent<engine::Button>(), lab, "Say", {engine::ArgKind::Text, 0, "clicked"});
    auto& locked = canvas.createChild("Locked");
    locked.addComponent<engine::Button>().interactable = false;
    auto& hidden = canvas.createChild("Hidden", false);
    bindClick(hidden.addComponent<engine::Button>(), lab, "Bump");
    auto& label = canvas.createChild("Label");
    label.addComponent<engine::Text>().text = "hello";

    auto& truck = scene.createRoot("Truck");
    truck.setTag("Player");
    truck.setPosition({1, 0, 2});
    truck.addComponent<engine::Rigidbody>();
    truck.addComponent<engine::Animator>().parameters = {"DOOROPEN"};

    auto& camera = scene.createRoot("Camera");
    camera.addComponent<engine::ChaseCamera>();

    // The bare name Twin matches both objects and is refused as ambiguous; /Twin and /Other/Twin
    // each match one.
    scene.createRoot("Twin");
    scene.createRoot("Other").createChild("Twin");

    auto& marks = scene.createRoot("Marks");
    marks.createChild("A", false).addComponent<RunnerMark>().value = 1;
    auto& b = marks.createChild("B").addComponent<RunnerMark>();
    b.value = 2;
    b.next = &truck;
    marks.createChild("C").addComponent<RunnerMark>().value = 3;

    scene.createRoot("Odd.Name");

    // A turned sign on a turned post (for world rotations) over a pond whose texture has scrolled.
    auto& post = scene.createRoot("Post");
    post.setLocalEulerAngles({0, 90, 0});
    post.createChild("Sign").setLocalEulerAngles({0, 45, 10});
    scene.createRoot("Pond").addComponent<engine::MeshRenderer>().textureOffset = {0.25, -0.5, 0};

    probe.count = 1;
    probe.speed = 2.5;
    probe.label = "lab";
    probe.numbers = {1.5, 2.5};
    probe.counts = {4, 5};
    probe.target = &truck;
    // caption refers to the Text component; used as an object reference it resolves to
    // /Canvas/Label, which carries it.
    probe.caption = label.getComponent<engine::Text>();
    // The third entry exists but is unset, so targets[2] refers to nothing, while targets[7] fails
    // differently, as an entry beyond the three.
    probe.targets = {engine::Ref<engine::GameObject>(&truck), engine::Ref<engine::GameObject>(&camera),
                     engine::Ref<engine::GameObject>()};
}

void buildMenu(engine::Scene& scene) {
    scene.createRoot("Menu").addComponent<RunnerProbe>().label = "menu";
}

CodeSceneLibrary labLibrary() {
    CodeSceneLibrary library;
    library.add("Lab", buildLab);
    library.add("Menu", buildMenu);
    library.add("Empty", [](engine::Scene&) {});
    return library;
}

}  // namespace scenario_test
