// A valid file comes through whole: every kind of field, the engine's own components, forward references
// and click bindings, and nothing of the scene runs until the engine starts it.

#include <gtest/gtest.h>

#include "platform/components/animator.h"
#include "platform/components/audio_source.h"
#include "platform/physics/physics_body.h"
#include "scene_file_probe.h"
#include "scene_file_support.h"

namespace scenefile_test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Compares each component on its own with an absolute tolerance of 1e-9, so a position or angle
// that went through a rotation still matches despite rounding. EXPECT rather than ASSERT lets one
// failure show all the components that differ.
void expectVec(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// One probe holds a field of each kind, and a second object gives its references something to
// point at. The same path "/B" is written for both "target" and "caption": the type of the field
// decides whether it resolves to the object or to a component on it.
TEST_F(SceneFileTest, EveryFieldKindIsRead) {
    // "ratio" is written as the whole number 3 although the field is a float, so an integer in the
    // file must be accepted for a fractional field.
    auto scene = loadOk(R"({"objects": [
      {"name": "A", "components": {"SceneFileProbe": {
        "count": -7, "small": 32767, "speed": 2.5, "ratio": 3, "flag": true, "label": "Pause",
        "offset": [1, -2, 0.5], "target": "/B", "caption": "/B", "peer": "/A",
        "numbers": [1, 2, 3], "weights": [0.5, 2], "switches": [true, false, true],
        "names": ["DOOROPEN", "OpenRod"], "points": [[1, 2, 3], [4, 5, 6]],
        "objects": ["/B", null, "/A"], "captions": [null, "/B"]}}},
      {"name": "B", "components": {"Text": {"text": "Score", "fontSize": 30}}}
    ]})");
    // Fatal, because the lines below dereference the scene.
    ASSERT_TRUE(scene);
    auto& probe = componentAt<SceneFileProbe>(*scene, "/A");
    GameObject* a = scene->findPath("/A");
    GameObject* b = scene->findPath("/B");
    EXPECT_EQ(probe.count, -7);
    // 32767 is the largest value of a signed 16-bit integer, so the upper bound itself has to be
    // accepted.
    EXPECT_EQ(probe.small, 32767);
    EXPECT_DOUBLE_EQ(probe.speed, 2.5);
    EXPECT_FLOAT_EQ(probe.ratio, 3.0f);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.label, "Pause");
    expectVec(probe.offset, {1, -2, 0.5});
    EXPECT_EQ(probe.target.get(), b);
    // Same path as "target", yet the field ends up holding B's Text component instead of B.
    EXPECT_EQ(probe.caption.get(), b->getComponent<engine::Text>());
    // "/A" is the probe's own object, so a reference may lead back to the component that holds it.
    EXPECT_EQ(probe.peer.get(), &probe);
    EXPECT_EQ(probe.numbers.items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe.weights.items(), (std::vector<double>{0.5, 2}));
    EXPECT_EQ(probe.switches.items(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(probe.names.items(), (std::vector<std::string>{"DOOROPEN", "OpenRod"}));
    // The size is asserted before indexing, since a short list would make points[1] an
    // out-of-range access.
    ASSERT_EQ(probe.points.size(), 2u);
    expectVec(probe.points[1], {4, 5, 6});
    ASSERT_EQ(probe.objects.size(), 3u);
    EXPECT_EQ(probe.objects[0].get(), b);
    // A null inside a list keeps its slot: from ["/B", null, "/A"] the list has three entries and
    // A stays at index 2 instead of moving up to 1.
    EXPECT_EQ(probe.objects[1].get(), nullptr);
    EXPECT_EQ(probe.objects[2].get(), a);
    ASSERT_EQ(probe.captions.size(), 2u);
    EXPECT_EQ(probe.captions[0].get(), nullptr);
    EXPECT_EQ(probe.captions[1].get(), b->getComponent<engine::Text>());
    EXPECT_EQ(componentAt<engine::Text>(*scene, "/B").text, "Score");
}

// Writes just two fields. The ones left out, such as "count" and "label", must read as 0 and an
// empty text, while an explicit null and an empty list must be accepted as values and not refused.
TEST_F(SceneFileTest, FieldsNotWrittenKeepTheirDefaultsAndNullClearsAReference) {
    auto scene = loadOk(R"({"objects": [
      {"name": "A", "components": {"SceneFileProbe": {"target": null, "objects": []}}}]})");
    ASSERT_TRUE(scene);
    auto& probe = componentAt<SceneFileProbe>(*scene, "/A");
    EXPECT_EQ(probe.count, 0);
    EXPECT_EQ(probe.label, "");
    EXPECT_FALSE(probe.target);
    EXPECT_TRUE(probe.objects.empty());
}

// Uses two roots and three levels of nesting, so that order is checked among roots as well as
// among children. The positions in the file are local to the parent, which is why the world
// position of the innermost object is checked too.
TEST_F(SceneFileTest, ObjectTreeKeepsNamesTagsFlagsTransformsAndOrder) {
    auto scene = loadOk(R"({"objects": [
      {"name": "Levels", "children": [
        {"name": "Level0", "tag": "Level", "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [
          {"name": "Start", "tag": "StartingPoint", "position": [0, 0, 10]}]},
        {"name": "Level1", "active": false},
        {"name": "Level1"}]},
      {"name": "Canvas"}
    ]})");
    ASSERT_TRUE(scene);
    // Fatal, because roots are then read by index.
    ASSERT_EQ(scene->roots().size(), 2u);
    EXPECT_EQ(scene->roots()[1]->name(), "Canvas");
    GameObject& levels = *scene->roots()[0];
    ASSERT_EQ(levels.childCount(), 3u);
    EXPECT_EQ(levels.child(0).name(), "Level0");
    // The two siblings named "Level1" differ only in this flag. Finding false at index 1 and true
    // at index 2 shows that they stay separate objects in file order, and that an object without
    // "active" starts active.
    EXPECT_FALSE(levels.child(1).activeSelf());
    EXPECT_TRUE(levels.child(2).activeSelf());  // repeated names are allowed until a path passes them
    GameObject& level0 = levels.child(0);
    EXPECT_EQ(level0.tag(), "Level");
    // "Levels" has no "tag" in the file, so it gets the default one, and its child's tag does not
    // affect it.
    EXPECT_EQ(levels.tag(), "Untagged");
    expectVec(level0.localEulerAngles(), {0, 90, 0});
    // Yaw 90 turns +Z to +X: the start, 10 ahead of the level, lies 10 to its right in the world.
    expectVec(level0.child(0).position(), {11, 2, 3});
    EXPECT_EQ(level0.child(0).tag(), "StartingPoint");
}

// Puts four engine components on one object, each keyed by its class name, and samples one or more
// fields of each.
TEST_F(SceneFileTest, EngineComponentsAreReadByTheirClassNames) {
    auto scene = loadOk(R"({"objects": [
      {"name": "Gate", "components": {
        "Animator": {"parameters": ["DOOROPEN", "gateopn"], "poseParameter": "DOOROPEN",
                     "openEuler": [0, 90, 0], "poseSeconds": 0.5},
        "BoxCollider": {"isTrigger": true, "center": [0, 1, 0], "size": [4, 2, 1]},
        "Rigidbody": {"isKinematic": true, "mass": 1200},
        "AudioSource": {"clip": "gate", "loop": true}}}]})");
    ASSERT_TRUE(scene);
    auto& animator = componentAt<engine::Animator>(*scene, "/Gate");
    // "gateopn" is listed under "parameters" but is not the "poseParameter", so being listed is
    // enough to be known. The spelling is matched exactly as the file has it.
    EXPECT_TRUE(animator.knows("gateopn"));
    EXPECT_DOUBLE_EQ(animator.poseSeconds, 0.5);
    auto& box = componentAt<engine::BoxCollider>(*scene, "/Gate");
    EXPECT_TRUE(box.isTrigger);
    expectVec(box.size, {4, 2, 1});
    EXPECT_TRUE(componentAt<engine::Rigidbody>(*scene, "/Gate").isKinematic);
    EXPECT_TRUE(componentAt<engine::AudioSource>(*scene, "/Gate").loop);
    // In the file's order: the order decides whose steps run first.
    const auto& components = scene->findPath("/Gate")->components();
    // Asserted before the indexed checks, because components[3] exists only if all four were
    // added.
    ASSERT_EQ(components.size(), 4u);
    EXPECT_EQ(components[0]->className(), "Animator");
    EXPECT_EQ(components[3]->className(), "AudioSource");
}

// References are resolved once the whole tree exists: a field may name an object written further down.
TEST_F(SceneFileTest, ReferencesMayPointForward) {
    // References run both ways here: Manager comes first and names objects in later roots, while
    // Level3, the last object, names Manager. Together they form a cycle, which cannot be resolved
    // by reading objects in any single order.
    auto scene = loadOk(R"({"objects": [
      {"name": "Manager", "components": {"SceneFileProbe": {
        "target": "/World/Levels/Level3", "caption": "/Canvas/Score", "objects": ["/Canvas", "/World"]}}},
      {"name": "Canvas", "children": [
        {"name": "Pause", "components": {"Button": {
          "onClick": {"target": "/World/Levels/Level3", "class": "SceneFileProbe", "op": "Choose", "arg": 3}}}},
        {"name": "Score", "components": {"Text": {"text": "0"}}}]},
      {"name": "World", "children": [{"name": "Levels", "children": [
        {"name": "Level3", "components": {"SceneFileProbe": {"peer": "/Manager"}}}]}]}
    ]})");
    ASSERT_TRUE(scene);
    auto& manager = componentAt<SceneFileProbe>(*scene, "/Manager");
    auto& level3 = componentAt<SceneFileProbe>(*scene, "/World/Levels/Level3");
    EXPECT_EQ(manager.target.get(), scene->findPath("/World/Levels/Level3"));
    EXPECT_EQ(manager.caption.get(), &componentAt<engine::Text>(*scene, "/Canvas/Score"));
    EXPECT_EQ(manager.objects[1].get(), scene->findPath("/World"));
    EXPECT_EQ(level3.peer.get(), &manager);
    auto& button = componentAt<engine::Button>(*scene, "/Canvas/Pause");
    // A click binding's target is resolved like an ordinary reference, and Level3 is written after
    // the button. Whether the binding calls its operation is checked in the next test.
    EXPECT_EQ(button.onClick.target.get(), scene->findPath("/World/Levels/Level3"));
}

// Each button calls a different operation with a different kind of argument: a text, a number and
// null. Each operation leaves its own trace on the probe, so a mixed-up binding shows in the
// values checked at the end.
TEST_F(SceneFileTest, ButtonBindingsCallTheirOperationWithTheirArgument) {
    auto scene = loadOk(R"({"objects": [
      {"name": "GameManager", "components": {"SceneFileProbe": {}}},
      {"name": "Canvas", "children": [
        {"name": "Pause", "components": {"Button": {"interactable": true,
          "onClick": {"target": "/GameManager", "class": "SceneFileProbe", "op": "Say", "arg": "Pause"}}}},
        {"name": "Level2", "components": {"Button": {
          "onClick": {"target": "/GameManager", "class": "SceneFileProbe", "op": "Choose", "arg": 2}}}},
        {"name": "Quit", "components": {"Button": {
          "onClick": {"target": "/GameManager", "class": "SceneFileProbe", "op": "Press", "arg": null}}}},
        {"name": "Blank", "components": {"Button": {"interactable": false, "onClick": null}}}]}
    ]})");
    ASSERT_TRUE(scene);
    // Ownership passes to the engine here, so from now on the scene must be reached through
    // activeScene() and not through the moved-from variable.
    engine.startScene(std::move(scene));
    engine::Scene& live = *engine.activeScene();
    auto& manager = componentAt<SceneFileProbe>(live, "/GameManager");
    componentAt<engine::Button>(live, "/Canvas/Pause").press();
    componentAt<engine::Button>(live, "/Canvas/Level2").press();
    componentAt<engine::Button>(live, "/Canvas/Quit").press();
    EXPECT_EQ(manager.said, "Pause");
    EXPECT_EQ(manager.chosen, 2);
    // Exactly one press is counted although three buttons were pressed: only Quit is bound to
    // "Press".
    EXPECT_EQ(manager.presses, 1);
    auto& blank = componentAt<engine::Button>(live, "/Canvas/Blank");
    // A null "onClick" is valid and leaves the button without a binding.
    EXPECT_FALSE(blank.onClick.bound());
    EXPECT_FALSE(blank.pressable());
}

// Texts come through byte for byte: escapes, characters beyond ASCII, a byte-order mark before the file.
TEST_F(SceneFileTest, TextsKeepEscapesAndUnicode) {
    // An ordinary literal instead of a raw one, because the byte-order mark and the UTF-8 bytes
    // are written as \x escapes. The doubled backslashes leave single ones for the JSON reader to
    // decode, among them a surrogate pair and an escaped zero character.
    auto scene = loadOk(
        "\xEF\xBB\xBF{\"objects\": [{\"name\": \"Caf\xC3\xA9\", \"components\": {\"SceneFileProbe\": "
        "{\"label\": \"a\\\"b\\\\c\\/d\\n\\u00e9\\ud83d\\ude9a\\u0000!\"}}}]}");
    ASSERT_TRUE(scene);
    auto& probe = componentAt<SceneFileProbe>(*scene, "/Caf\xC3\xA9");
    // The length is given because construction from a plain literal would stop at the zero byte.
    // It counts 8 bytes up to the line feed, 2 for the accented letter, 4 for the character from
    // the surrogate pair, then the zero and "!", 16 in all.
    EXPECT_EQ(probe.label, std::string("a\"b\\c/d\n\xC3\xA9\xF0\x9F\x9A\x9A\0!", 16));
}

// Takes values at the limits of the integer fields, and numbers that an integer type or a double
// cannot hold. 1e-400 lies below the smallest positive double and must become zero, not an error.
TEST_F(SceneFileTest, NumbersAtTheEdgesOfTheirRanges) {
    auto scene = loadOk(R"({"objects": [{"name": "A", "components": {"SceneFileProbe": {
        "count": -2147483648, "small": -32768, "speed": -0.0, "ratio": 1e-400,
        "weights": [1E2, 2.5e-3, -7, 9223372036854775807, 18446744073709551616]}}}]})");
    ASSERT_TRUE(scene);
    auto& probe = componentAt<SceneFileProbe>(*scene, "/A");
    // 2147483648 does not fit a 32-bit int, so the literal has a wider type and the comparison is
    // made in that type.
    EXPECT_EQ(probe.count, -2147483648);
    EXPECT_EQ(probe.small, -32768);
    EXPECT_EQ(probe.ratio, 0.0f);
    ASSERT_EQ(probe.weights.size(), 5u);
    EXPECT_DOUBLE_EQ(probe.weights[0], 100);
    EXPECT_DOUBLE_EQ(probe.weights[1], 0.0025);
    EXPECT_DOUBLE_EQ(probe.weights[2], -7);
    // This is 2 to the power 64, one more than the largest unsigned 64-bit integer, so it can only
    // arrive as a floating-point number. A double holds it exactly.
    EXPECT_DOUBLE_EQ(probe.weights[4], 18446744073709551616.0);
}

// Building runs no step of any script: creation and enable steps belong to the engine starting the scene.
TEST_F(SceneFileTest, LoadingRunsNoScriptStepUntilTheEngineStartsTheScene) {
    auto scene = loadOk(R"({"objects": [{"name": "A", "components": {"SceneFileProbe": {}}}]})");
    ASSERT_TRUE(scene);
    // The reference is taken before the scene is handed over and is read again afterwards: the
    // move changes the owner, while the probe itself stays where it is.
    auto& probe = componentAt<SceneFileProbe>(*scene, "/A");
    EXPECT_EQ(probe.steps, 0);
    EXPECT_FALSE(scene->live());
    engine.startScene(std::move(scene));
    EXPECT_EQ(probe.steps, 2);  // Awake and OnEnable
}

}  // namespace
}  // namespace scenefile_test
