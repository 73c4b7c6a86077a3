// The prop templates of scenes/templates, as the lead drops them into a scene: each one loads, and does
// in a running scene what it is there for.

#include <gtest/gtest.h>

#include "platform/components/call_on_enable.h"
#include "platform/components/mesh_renderer.h"
#include "platform/scenefile/scene_loader.h"
#include "props/MovePathScript.h"
#include "props/policewalking.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

using engine::Vec3;

// Each entry names a template and places it under a name of its own. An entry can also override
// component values, as the pond does with its size, or start switched off, as the officer does.
const std::string kPlacements = R"({
  "objects": [
    {"template": "Windmill", "name": "Windmill", "position": [-20, 0, 0], "rotation": [0, 90, 0]},
    {"template": "TurningSign", "name": "Sign", "position": [9, 0, 0], "rotation": [0, 180, 0]},
    {"template": "RunningWater", "name": "Pond", "position": [0, -0.04, 40],
     "components": {"MeshRenderer": {"size": [30, 0.02, 30]}}},
    {"template": "LoopedTraveller", "name": "Tractor", "position": [40, 0, 0]},
    {"template": "WalkingOfficer", "name": "Officer", "active": false, "position": [8.3, 0, 21]}
  ]
})";

// Loads all the placements into one scene and gives the tests access by path. Every test gets its
// own freshly loaded scene, already one frame old.
class PropTemplatesTest : public PropSceneTest {
  protected:
    void SetUp() override {
        const engine::SceneFileSource source{"props.json", TRUCKGAME_SCENES_DIR, "scenes"};
        auto built = engine::loadSceneText(engine, kPlacements, source, "Props", 0);
        // A failed load ends SetUp here with the loader's message, before the missing scene could
        // be used.
        ASSERT_TRUE(built.scene) << built.error;
        // The raw pointer is taken before the move hands the scene to the engine. It is good only
        // while that scene exists.
        scene_ = built.scene.get();
        engine.startScene(std::move(built.scene));
        // This frame counts: by the time a test begins, the clock has moved and the props have had
        // their first update.
        engine.runFrame();
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = scene_->findPath(path);
        // A wrong path throws with its name, so callers can use the reference without a null
        // check.
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(PropTemplatesTest, WindmillAndSignTurnAboutTheAxisFacingTheirViewer) {
    // A turn about the forward axis leaves forward alone and swings up around it, so forward is
    // checked for staying put and up for the angle.
    const Vec3 rotorForward = at("/Windmill/Rotor").forward();
    const Vec3 bladeUp = at("/Windmill/Rotor").rotation().up();
    const Vec3 signUp = at("/Sign/Sign").rotation().up();
    runRealSeconds(1);
    EXPECT_LT(engine::distance(at("/Windmill/Rotor").forward(), rotorForward), 1e-9);
    EXPECT_LT(engine::distance(rotorForward, {1, 0, 0}), 1e-9);  // toward a road east of it
    // One second gives 30 degrees for the rotor and 45 for the sign. Both are under 180, beyond
    // which the angle between two directions would no longer show the whole turn.
    EXPECT_NEAR(engine::angleBetween(at("/Windmill/Rotor").rotation().up(), bladeUp), 30, 1e-6);
    EXPECT_NEAR(engine::angleBetween(at("/Sign/Sign").rotation().up(), signUp), 45, 1e-6);
    EXPECT_LT(engine::distance(at("/Sign/Sign").forward(), {0, 0, -1}), 1e-9);  // toward oncoming traffic
}

TEST_F(PropTemplatesTest, WaterScrollsWithTheClock) {
    runRealSeconds(2);
    // The offset is compared with the engine's clock and not with 2 s, because SetUp has already
    // run a frame.
    EXPECT_DOUBLE_EQ(at("/Pond").getComponent<engine::MeshRenderer>()->textureOffset.x,
                     engine.time().time * 0.5);
}

TEST_F(PropTemplatesTest, TravellerGoesRoundItsStoredLoop) {
    auto& route = *at("/Tractor/Route").getComponent<game::EditorPath>();
    // The list is current without any rebuild here, so it came with the template.
    EXPECT_TRUE(route.listIsCurrent());
    ASSERT_EQ(route.path_objs.size(), 4u);
    auto& traveller = *at("/Tractor/Traveller").getComponent<game::MovePathScript>();
    // It starts on node 0, so its first frame already headed for node 1.
    std::vector<int> visited{traveller.currentWayPointID};
    // The cap of 2400 frames, 40 s, ends the loop if the traveller stops advancing.
    for (int frame = 0; frame < 60 * 40 && visited.size() < 6; ++frame) {
        engine.runFrame();
        if (traveller.currentWayPointID != visited.back()) visited.push_back(traveller.currentWayPointID);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST_F(PropTemplatesTest, OfficerWalksWhenSwitchedOnAndEndsFacingThePointBeforeHim) {
    auto& walker = *at("/Officer/Walker").getComponent<game::policewalking>();
    EXPECT_FALSE(at("/Officer/Walker").getComponent<engine::CallOnEnable>()->problem());
    // Time spent switched off must not start the walk or use up its delay.
    runRealSeconds(3);
    EXPECT_FALSE(walker.TrueFalseAmimation);
    at("/Officer").SetActive(true);
    // The walk is still off after 0.4 s and on after 0.6 s, so the delay runs from the moment the
    // officer is switched on.
    runRealSeconds(0.4);
    EXPECT_FALSE(walker.TrueFalseAmimation);
    runRealSeconds(0.2);
    EXPECT_TRUE(walker.TrueFalseAmimation);
    runRealSeconds(10);
    EXPECT_LT(engine::distance(at("/Officer/Walker").position(), {7.5, 0, 4}), 1e-6);
    EXPECT_FALSE(at("/Officer/Walker/WalkingMan").activeSelf());
    EXPECT_TRUE(at("/Officer/Walker/DummyModel").activeSelf());
    // (-7.5, 0, -4) is the direction from where he stops, (7.5, 0, 4), to the world origin.
    EXPECT_LT(engine::distance(at("/Officer/Walker").forward(), Vec3(-7.5, 0, -4).normalized()), 1e-6);
}

}  // namespace
}  // namespace props_test
