// The level buttons read their level number from their object's name on their first frame.

#include <gtest/gtest.h>

#include "frontend/LevelUnlock.h"
#include "frontend/level_button.h"
#include "frontend/levelunload3.h"
#include "platform/core/engine.h"
#include "platform/services/debug_log.h"
#include "platform/ui/widgets.h"
#include "support/code_scene_library.h"

namespace {

using game::levelbutton::levelNumberOf;

// Checks how a level button gets its number from its name, first through levelNumberOf alone, then
// in a scene built in code. The fixture lays out two panels of buttons, one for each mode's
// script. A test writes the unlocked counts into the store before start(), so that the first frame
// finds them, and then reads the outcome from the buttons and the debug log.
TEST(LevelButton, OnlyADecimalIntegerNamesALevel) {
    // Leading zeros and a minus sign pass; a plus sign, a blank or trailing text does not.
    // 2147483647 is the largest 32-bit int, so the next number up must give nothing instead of
    // wrapping round.
    struct Case {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"0", 0},
        {"5", 5},
        {"12", 12},
        {"007", 7},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"Level1", std::nullopt},
        {"1a", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"0x1", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(levelNumberOf(c.name), c.number);
    }
}

// Buttons of both modes on one panel, all pressable as authored, so the first frame decides.
class LevelButtonScene : public ::testing::Test {
  protected:
    LevelButtonScene() {
        library.add("Select", [](engine::Scene& s) {
            engine::GameObject& panel = s.createRoot("Panel");
            // "3" stands after "Level3", so a bad name that held up its later neighbours would
            // show on it.
            for (const char* name : {"0", "1", "2", "Level3", "3"}) {
                engine::GameObject& b = panel.createChild(name);
                b.addComponent<engine::Button>();
                b.addComponent<game::LevelUnlock>();
            }
            engine::GameObject& two = s.createRoot("Panel2");
            for (const char* name : {"0", "1", "bonus"}) {
                engine::GameObject& b = two.createChild(name);
                b.addComponent<engine::Button>();
                b.addComponent<game::levelunload3>();
            }
        });
    }
    void start() {
        ASSERT_FALSE(engine.loadSceneNow(0));
        engine.runFrame();
        engine.runFrame();
    }
    bool pressable(const std::string& path) {
        return engine.activeScene()->findPath(path)->getComponent<engine::Button>()->pressable();
    }
    // rfind at position 0 matches only at the start of a line. The path is matched as plain text,
    // so a longer path that contains it would count too.
    long long faultsNaming(const std::string& path) {
        long long n = 0;
        for (auto& line : engine.log().lines())
            if (line.rfind("data fault", 0) == 0 && line.find(path) != std::string::npos) ++n;
        return n;
    }

    // The engine is built from the library and the store, so both must be declared before it.
    testing_support::CodeSceneLibrary library;
    engine::MemoryStore store;
    engine::Engine engine{store, library};
};

TEST_F(LevelButtonScene, EachModeFollowsItsOwnCount) {
    // The count is the highest open number: with 2, buttons 0 to 2 open and 3 stays shut; with 0,
    // button 0 alone opens.
    store.WriteInt("LevelsUnlocked", 2);
    store.WriteInt("LevelsUnlocked2", 0);
    start();
    EXPECT_TRUE(pressable("/Panel/0"));
    EXPECT_TRUE(pressable("/Panel/1"));
    EXPECT_TRUE(pressable("/Panel/2"));
    EXPECT_FALSE(pressable("/Panel/3"));
    EXPECT_TRUE(pressable("/Panel2/0"));
    EXPECT_FALSE(pressable("/Panel2/1"));
    auto* unlock = engine.activeScene()->findPath("/Panel/2")->getComponent<game::LevelUnlock>();
    EXPECT_EQ(unlock->nam, "2");
    EXPECT_EQ(unlock->levelnum, 2);
}

// A name that is no number is the scene's fault: that button stays shut, the fault is told once with
// the button's path, and the other buttons are not held up by it.
TEST_F(LevelButtonScene, AButtonNamedOtherwiseStaysShutAndIsReportedOnce) {
    // Ten is above every number on the panels, so a button that is still shut is shut for its
    // name.
    store.WriteInt("LevelsUnlocked", 10);
    store.WriteInt("LevelsUnlocked2", 10);
    start();
    EXPECT_FALSE(pressable("/Panel/Level3"));
    EXPECT_FALSE(pressable("/Panel2/bonus"));
    EXPECT_TRUE(pressable("/Panel/3"));
    EXPECT_TRUE(pressable("/Panel2/1"));
    EXPECT_EQ(faultsNaming("/Panel/Level3"), 1);
    EXPECT_EQ(faultsNaming("/Panel2/bonus"), 1);
    engine.runFrame();
    EXPECT_EQ(faultsNaming("/Panel/Level3"), 1);
}

}  // namespace
