// The drag rule: measured from the first-frame place, sideways only, and the panel's place on screen
// follows so that a window draws what the drag did.

#include "frontend/swapmenu.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "support/code_scene_library.h"

namespace {

TEST(swapmenu, DragsAreMeasuredFromTheFirstFramePlaceAndMoveTheScreenRectToo) {
    testing_support::CodeSceneLibrary library;
    library.add("S", [](engine::Scene& s) {
        engine::GameObject& panel = s.createRoot("Panel");
        panel.setLocalPosition({5, 2, -1});
        panel.addComponent<engine::ScreenRect>().offset = {40, 10, 0};
        panel.addComponent<game::swapmenu>();
    });
    engine::MemoryStore store;
    engine::Engine engine(store, library);
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.runFrame();
    engine::GameObject& panel = *engine.activeScene()->findPath("/Panel");
    auto& rect = *panel.getComponent<engine::ScreenRect>();

    struct Step {
        double press, pointer, x, offsetX;
    } steps[] = {
        {500, 600, 105, 140},  // 100 to the right
        {640, 610, -25, 10},   // then 30 to the left, from the first-frame place again
        {0, 0, 5, 40},         // a drag that has not moved yet
        {0, -2000, -1995, -1960},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.press) + " -> " + std::to_string(s.pointer));
        engine.deliverDrag(panel, {s.press, s.pointer});
        EXPECT_DOUBLE_EQ(panel.position().x, s.x);
        EXPECT_DOUBLE_EQ(panel.position().y, 2);
        EXPECT_DOUBLE_EQ(panel.position().z, -1);
        EXPECT_DOUBLE_EQ(rect.offset.x, s.offsetX);
        EXPECT_DOUBLE_EQ(rect.offset.y, 10);
    }
    // The end of a drag leaves the panel where it is.
    engine.runFrame();
    EXPECT_DOUBLE_EQ(panel.position().x, -1995);
}

}  // namespace
