// Templates: a piece written once and placed many times, each copy with its own name, transform, flags and
// chosen field values, with relative references that stay inside the copy.

#include <gtest/gtest.h>

#include "platform/components/animator.h"
#include "scene_file_probe.h"
#include "scene_file_support.h"

namespace scenefile_test {
namespace {

using engine::GameObject;

// One template and three placements of it. Gate1 sets its name and position, Gate3 its name alone,
// so both show what the template gives. Gate2 changes something of each kind: transform, tag,
// active flag, component fields and, through "overrides", the Rod below it. Canvas stands outside
// the template as the target of absolute paths.
const std::string kGates = R"({
  "templates": {
    "Gate": {
      "name": "Gate", "tag": "gate",
      "components": {"SceneFileProbe": {"target": "./Rod", "peer": ".", "count": 1,
                                        "names": ["a", "b", "c"], "objects": [".", "./Rod"],
                                        "caption": "/Canvas/Label"}},
      "children": [
        {"name": "Rod", "components": {"Animator": {"parameters": ["OpenRod"], "poseSeconds": 1}}}
      ]
    }
  },
  "objects": [
    {"name": "Canvas", "children": [{"name": "Label", "components": {"Text": {}}}]},
    {"name": "Level0", "children": [
      {"template": "Gate", "name": "Gate1", "position": [0, 0, 40]},
      {"template": "Gate", "name": "Gate2", "position": [0, 0, 80], "rotation": [0, 90, 0], "tag": "GATE2",
       "active": false,
       "components": {"SceneFileProbe": {"count": 2, "names": ["x"], "objects": ["/Canvas"], "caption": null}},
       "overrides": {"./Rod": {"active": false, "tag": "policerod",
                               "components": {"Animator": {"poseSeconds": 0.25}}}}},
      {"template": "Gate", "name": "Gate3"}
    ]}
  ]
})";

TEST_F(SceneFileTest, EachPlacementIsAFullCopyWithItsOwnChanges) {
    auto scene = loadOk(kGates);
    ASSERT_TRUE(scene);
    GameObject* level = scene->findPath("/Level0");
    // Placements become ordinary children, in the order the file lists them.
    ASSERT_EQ(level->childCount(), 3u);
    EXPECT_EQ(level->child(0).name(), "Gate1");
    EXPECT_EQ(level->child(2).name(), "Gate3");

    GameObject* gate1 = scene->findPath("/Level0/Gate1");
    GameObject* gate2 = scene->findPath("/Level0/Gate2");
    // Gate1 gives no tag and so keeps the template's; Gate2 gives one, which wins.
    EXPECT_EQ(gate1->tag(), "gate");
    EXPECT_EQ(gate2->tag(), "GATE2");
    EXPECT_TRUE(gate1->activeSelf());
    EXPECT_FALSE(gate2->activeSelf());
    EXPECT_DOUBLE_EQ(gate1->localPosition().z, 40);
    // An angle read back may carry rounding from the rotation, so it gets a tolerance.
    EXPECT_NEAR(gate2->localEulerAngles().y, 90, 1e-9);

    // The placement changed its copy only.
    auto& probe1 = componentAt<SceneFileProbe>(*scene, "/Level0/Gate1");
    auto& probe2 = componentAt<SceneFileProbe>(*scene, "/Level0/Gate2");
    EXPECT_EQ(probe1.count, 1);
    EXPECT_EQ(probe2.count, 2);
    EXPECT_EQ(probe1.names.size(), 3u);
    // A list in a placement takes the place of the template's list: ["a", "b", "c"] becomes ["x"],
    // not four names.
    EXPECT_EQ(probe2.names.items(), std::vector<std::string>{"x"});
    EXPECT_TRUE(scene->findPath("/Level0/Gate1/Rod")->activeSelf());
    // Gate2's override is keyed by "./Rod", a path from the root of the copy, and reaches the
    // child without touching Gate1's Rod.
    EXPECT_FALSE(scene->findPath("/Level0/Gate2/Rod")->activeSelf());
    EXPECT_EQ(scene->findPath("/Level0/Gate2/Rod")->tag(), "policerod");
    EXPECT_DOUBLE_EQ(componentAt<engine::Animator>(*scene, "/Level0/Gate1/Rod").poseSeconds, 1);
    // The override names one Animator field, 0.25 in place of 1, without repeating the component's
    // other fields.
    EXPECT_DOUBLE_EQ(componentAt<engine::Animator>(*scene, "/Level0/Gate2/Rod").poseSeconds, 0.25);
}

TEST_F(SceneFileTest, RelativeReferencesInATemplateStayInsideEachCopy) {
    auto scene = loadOk(kGates);
    ASSERT_TRUE(scene);
    // Gate2 is left out because its placement replaces the objects and the caption that are
    // checked here.
    for (const char* gate : {"/Level0/Gate1", "/Level0/Gate3"}) {
        SCOPED_TRACE(gate);
        auto& probe = componentAt<SceneFileProbe>(*scene, gate);
        EXPECT_EQ(probe.target.get(), scene->findPath(std::string(gate) + "/Rod"));
        // "." depends on the type of the field: for a component field it is the component on the
        // copy's root, here the probe itself, and in a list of objects it is the root object.
        EXPECT_EQ(probe.peer.get(), &probe);
        ASSERT_EQ(probe.objects.size(), 2u);
        EXPECT_EQ(probe.objects[0].get(), scene->findPath(gate));
        EXPECT_EQ(probe.objects[1].get(), scene->findPath(std::string(gate) + "/Rod"));
        // A path that starts with a slash is looked up from the top of the scene, so both copies
        // share one label.
        EXPECT_EQ(probe.caption.get(), &componentAt<engine::Text>(*scene, "/Canvas/Label"));
    }
}

// A placement's reference replaces the template's whole: a shorter list, or null, leaves nothing of the
// template's entries behind.
TEST_F(SceneFileTest, PlacementReferencesReplaceTheTemplates) {
    auto scene = loadOk(kGates);
    ASSERT_TRUE(scene);
    auto& probe2 = componentAt<SceneFileProbe>(*scene, "/Level0/Gate2");
    // The template lists two objects and Gate2 one. Laying the lists over each other entry by
    // entry would have left "./Rod" in second place.
    ASSERT_EQ(probe2.objects.size(), 1u);
    EXPECT_EQ(probe2.objects[0].get(), scene->findPath("/Canvas"));
    // The null in the placement clears the reference; leaving the key out would have kept the
    // template's label.
    EXPECT_FALSE(probe2.caption);
    EXPECT_EQ(probe2.target.get(), scene->findPath("/Level0/Gate2/Rod"));  // not overridden: the template's
}

// Template files, templates placing templates, and ".." to the copy that placed this one.
TEST_F(SceneFileTest, TemplateFilesMayPlaceOtherTemplates) {
    // The scene comes from the test data folder, as its templates are files of their own beside
    // it.
    const fs::path dir = fs::path(TRUCKGAME_TEST_DATA) / "scenes" / "scenefile";
    // The first word is the namespace and the argument is the fixture's engine.
    auto built = engine::loadSceneFile(engine, dir, "trucks.json", "Trucks", 0);
    ASSERT_TRUE(built.scene) << built.error;
    engine::Scene& scene = *built.scene;
    for (const char* truck : {"/Trucks/Truck1", "/Trucks/Truck2"}) {
        SCOPED_TRACE(truck);
        const std::string t = truck;
        auto& body = componentAt<SceneFileProbe>(scene, t);
        auto& left = componentAt<SceneFileProbe>(scene, t + "/FrontLeft");
        auto& right = componentAt<SceneFileProbe>(scene, t + "/FrontRight");
        EXPECT_EQ(body.label, "truck");
        ASSERT_EQ(body.objects.size(), 3u);
        // The references keep their order and may reach into a copy placed by another template, as
        // far down as its Hub.
        EXPECT_EQ(body.objects[0].get(), scene.findPath(t + "/FrontLeft"));
        EXPECT_EQ(body.objects[1].get(), scene.findPath(t + "/FrontRight"));
        EXPECT_EQ(body.objects[2].get(), scene.findPath(t + "/FrontLeft/Hub"));
        EXPECT_EQ(left.target.get(), scene.findPath(t + "/FrontLeft"));
        // The wheel's reference climbs out of its own copy and ends at the probe of the truck that
        // placed it, not at the other truck's.
        EXPECT_EQ(left.peer.get(), &body);
        EXPECT_EQ(left.label, "wheel");
        // One wheel has its label changed where it is placed; the left one keeps the wheel
        // template's own.
        EXPECT_EQ(right.label, "right wheel");
        EXPECT_EQ(scene.findPath(t + "/FrontRight")->tag(), "Wheel");
    }
    // The changes made to one truck must not show in the other, so the same values are read from
    // both.
    EXPECT_EQ(scene.findPath("/Trucks/Truck1")->tag(), "Player");
    EXPECT_EQ(scene.findPath("/Trucks/Truck2")->tag(), "Untagged");
    EXPECT_FALSE(scene.findPath("/Trucks/Truck2/FrontLeft")->activeSelf());
    EXPECT_EQ(componentAt<SceneFileProbe>(scene, "/Trucks/Truck2/FrontLeft").count, 2);
    EXPECT_EQ(componentAt<SceneFileProbe>(scene, "/Trucks/Truck1/FrontLeft").count, 0);
    EXPECT_DOUBLE_EQ(scene.findPath("/Trucks/Truck2/FrontRight")->position().x, 11);
}

// A template may be a placement of another with changes; the outer placement still has the last word.
TEST_F(SceneFileTest, AVariantLaysItsChangesOverItsBaseTemplate) {
    // The count passes through three layers: Gate says 1, PoliceGate makes it 5, and the placement
    // P2 makes it 9. P1 changes nothing but its name and stops at 5.
    auto scene = loadOk(R"({
      "templates": {
        "Gate": {"name": "Gate", "tag": "gate", "components": {"SceneFileProbe": {"count": 1, "label": "plain"}},
                 "children": [{"name": "Rod"}]},
        "PoliceGate": {"template": "Gate", "name": "PoliceGate", "tag": "policerod",
                       "components": {"SceneFileProbe": {"count": 5, "target": "./Rod"}}}
      },
      "objects": [
        {"template": "PoliceGate", "name": "P1"},
        {"template": "PoliceGate", "name": "P2", "components": {"SceneFileProbe": {"count": 9}}}
      ]})");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->findPath("/P1")->tag(), "policerod");
    auto& p1 = componentAt<SceneFileProbe>(*scene, "/P1");
    EXPECT_EQ(p1.count, 5);
    // The variant does not mention the label, so the base template's value comes through.
    EXPECT_EQ(p1.label, "plain");
    // The variant writes "./Rod" although the base template supplies that child: the path is
    // resolved in the finished copy.
    EXPECT_EQ(p1.target.get(), scene->findPath("/P1/Rod"));
    EXPECT_EQ(componentAt<SceneFileProbe>(*scene, "/P2").count, 9);
}

TEST_F(SceneFileTest, AFaultInATemplateFileNamesThatFileAndThePlacedCopy) {
    ScenesFolder folder;
    folder.write("templates/Wheel.json",
                 "{\"name\": \"Wheel\",\n \"components\": {\"SceneFileProbe\": {\"radius\": 1}}}");
    auto built = load(
        R"({"objects": [{"name": "Truck", "children": [{"template": "Wheel", "name": "FL"}]}]})", &folder);
    EXPECT_FALSE(built.scene);
    // The file and line say where to mend the fault, and the object path says which placement met
    // it: FL under Truck, not the template's own name Wheel.
    const std::string expected = (folder.path() / "templates" / "Wheel.json").generic_string() +
                                 ": line 2: /Truck/FL: SceneFileProbe.radius: unknown field";
    EXPECT_NE(built.error.find(expected), std::string::npos) << built.error;
}

TEST_F(SceneFileTest, ABrokenTemplateFileFailsTheSceneThatPlacesIt) {
    ScenesFolder folder;
    folder.write("templates/Gate.json", "{\"name\": \"Gate\",\n \"children\": [}");
    auto built = load(R"({"objects": [{"template": "Gate"}]})", &folder);
    EXPECT_FALSE(built.scene);
    EXPECT_NE(built.error.find("templates/Gate.json: line 2, column"), std::string::npos) << built.error;
}

TEST_F(SceneFileTest, ATemplateDefinedInTheFileAndAsAFileIsAmbiguous) {
    ScenesFolder folder;
    folder.write("templates/Gate.json", R"({"name": "Gate"})");
    // Neither definition takes precedence, even though both say the same. The scene passed as text
    // goes by the name test.json in messages.
    auto built =
        load(R"({"templates": {"Gate": {"name": "Gate"}}, "objects": [{"template": "Gate"}]})", &folder);
    EXPECT_FALSE(built.scene);
    EXPECT_NE(built.error.find("the template \"Gate\" is defined both in test.json and in"),
              std::string::npos)
        << built.error;
}

}  // namespace
}  // namespace scenefile_test
