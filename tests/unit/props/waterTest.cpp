/*
 * Checks that the water's horizontal texture offset is the engine's game time multiplied by
 * scrollSpeed, with no start time of its own. The tests put a renderer and the water script on one
 * object, run frames and read the offset back from the renderer. Because the game clock obeys the
 * time scale, the offset has to obey it too.
 */
#include <gtest/gtest.h>

#include "platform/components/mesh_renderer.h"
#include "platform/services/debug_log.h"
#include "props/water.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

class waterTest : public PropSceneTest {
  protected:
    engine::GameObject& addWater(const std::string& name) {
        engine::GameObject& w = scene().createRoot(name);
        w.addComponent<engine::MeshRenderer>();
        w.addComponent<game::water>();
        return w;
    }
    static double offset(const engine::GameObject& w) {
        return w.getComponent<engine::MeshRenderer>()->textureOffset.x;
    }
};

TEST_F(waterTest, OffsetIsTheGameClockTimesTheSpeedAndIsNeverWrapped) {
    engine::GameObject& river = addWater("River");
    go();
    EXPECT_FLOAT_EQ(river.getComponent<game::water>()->scrollSpeed, 0.5f);
    engine.runFrame();
    EXPECT_EQ(river.getComponent<game::water>()->rend.get(), river.getComponent<engine::MeshRenderer>());
    runRealSeconds(10);
    EXPECT_DOUBLE_EQ(offset(river), engine.time().time * 0.5);
    // 601 frames have run, about 10.017 s, so the offset is about 5.008.
    EXPECT_GT(offset(river), 5.0);  // past 1: no wrapping
    EXPECT_EQ(river.getComponent<engine::MeshRenderer>()->textureOffset.y, 0);
}

TEST_F(waterTest, TwoWatersCreatedAtDifferentTimesShowTheSameOffset) {
    engine::GameObject& river = addWater("River");
    go();
    runRealSeconds(2);
    // After go() this adds to the running scene. An offset counted from creation would start near
    // 0 here, while the river is already past 1.
    engine::GameObject& lake = addWater("Lake");  // created two seconds into the scene
    engine.runFrame();
    EXPECT_DOUBLE_EQ(offset(lake), offset(river));
    runRealSeconds(1);
    EXPECT_DOUBLE_EQ(offset(lake), offset(river));
}

TEST_F(waterTest, PausedItCrawlsAndStoppedItStandsStill) {
    engine::GameObject& river = addWater("River");
    go();
    runRealSeconds(1);
    const double before = offset(river);
    engine.setTimeScale(0);
    runRealSeconds(3);
    EXPECT_DOUBLE_EQ(offset(river), before);
    engine.setTimeScale(0.002);
    runRealSeconds(5);
    // 300 frames at scale 0.002 are 0.01 s of game time, so the offset grows by 0.005.
    EXPECT_NEAR(offset(river) - before, 5 * 0.002 * 0.5, 1e-9);
}

TEST_F(waterTest, WaterWithoutARendererIsReportedOnceNotACrash) {
    engine::GameObject& dry = scene().createRoot("Dry");
    dry.addComponent<game::water>();
    go();
    runRealSeconds(1);
    std::size_t faults = 0;
    for (const auto& line : engine.log().lines())
        if (line.find("water.rend refers to nothing") != std::string::npos) ++faults;
    // 60 frames have run, so a report on each would give far more than one line.
    EXPECT_EQ(faults, 1u);
}

}  // namespace
}  // namespace props_test
