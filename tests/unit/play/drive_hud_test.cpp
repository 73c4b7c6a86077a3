// The driving HUD's map: roads come from the marks under its map root, a mark of a kind the HUD does
// not know is left off the map with one data fault for that kind, and the rest of the map goes on.

#include "play/DriveHud.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_body.h"
#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/hud_widgets.h"
#include "support/code_scene_library.h"

namespace {

TEST(DriveHudMap, AMarkOfAnUnknownKindIsLeftOutWithOneFaultForItsKind) {
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    scenes.add("level", [](engine::Scene& s) {
        engine::GameObject& roads = s.createRoot("Roads");
        for (const char* kind : {"road", "rod", "rod", "road"}) {
            engine::GameObject& road = roads.createChild(std::string(kind) + "Segment");
            road.addComponent<engine::MapMark>().kind = kind;
            road.addComponent<engine::BoxCollider>().size = {12, 0.5, 40};
        }
        engine::GameObject& hud = s.createRoot("Hud");
        hud.addComponent<engine::Minimap>();
        auto& script = hud.addComponent<game::DriveHud>();
        script.minimap = &hud;
        script.mapRoot = &roads;
    });
    engine::Engine engine{store, scenes};
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.log().clear();
    for (int i = 0; i < 70; ++i) engine.runFrame();  // the marks are looked for more than once
    const auto& map = *engine.activeScene()->findPath("/Hud")->getComponent<engine::Minimap>();
    ASSERT_EQ(map.roads.size(), 2u);
    EXPECT_EQ(map.roads[0].halfWidth, 6);
    EXPECT_EQ(map.roads[0].halfLength, 20);
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_NE(engine.log().lines()[0].find("MapMark.kind of /Roads/rodSegment"), std::string::npos)
        << engine.log().lines()[0];
    EXPECT_NE(engine.log().lines()[0].find("\"rod\""), std::string::npos) << engine.log().lines()[0];
}

}  // namespace
