// Every button of the front end's scenes, pressed on a freshly loaded scene with its panel opened:
// each is bound, and none runs into a fault of the scene data.

#include <set>

#include "frontend/ButtonChain.h"
#include "platform/services/debug_log.h"
#include "unit/frontend/shipped_menu.h"

namespace frontend_test {
namespace {

class EveryButton : public ShippedScenesTest {
  protected:
    std::vector<std::string> buttonsOf(int scene) {
        load(scene);
        std::set<const engine::GameObject*> wiring;
        std::vector<std::string> paths;
        engine.activeScene()->forEachObject([&](engine::GameObject& o) {
            if (auto* chain = o.getComponent<game::ButtonChain>())
                for (auto& b : chain->Buttons) wiring.insert(&b->gameObject());
            return true;
        });
        engine.activeScene()->forEachObject([&](engine::GameObject& o) {
            if (o.getComponent<engine::Button>() && !wiring.count(&o)) paths.push_back(o.path());
            return true;
        });
        return paths;
    }

    // Loads the scene again, opens every panel above the button and presses it.
    void pressAlone(int scene, const std::string& path) {
        load(scene);
        frames(2);
        for (engine::GameObject* o = &at(path); o; o = o->parent()) o->SetActive(true);
        frames(1);  // the first frame of what just came out (level buttons read their number)
        auto& button = at(path).requireComponent<engine::Button>();
        EXPECT_TRUE(button.onClick.bound());
        button.interactable = true;
        button.press();
        frames(2);
    }
};

TEST_F(EveryButton, PressedOnItsOwnNoButtonFaults) {
    for (int scene : {1, 3}) {
        const auto paths = buttonsOf(scene);
        EXPECT_GT(paths.size(), scene == 1 ? 40u : 3u);
        for (const auto& path : paths) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ": " + path);
            engine.log().clear();
            pressAlone(scene, path);
            EXPECT_EQ(faults(), std::vector<std::string>{});
        }
    }
}

// The whole road as a player takes it, with the log checked for faults at the end.
TEST_F(EveryButton, TheRoadThroughBothModesRunsWithoutAFault) {
    load(0);
    frames(200);
    ASSERT_EQ(engine.activeSceneIndex(), 1);
    frames(1);
    for (const char* path : {"/Canvas/MenuPanel/PlayButton", "/Canvas/ModePanel/Mode1Button",
                             "/Canvas/CarSelectionpanel/RightButton", "/Canvas/CarSelectionpanel/LeftButton",
                             "/Canvas/CarSelectionpanel/SelectButton"})
        press(path);
    frames(1);
    press("/Canvas/LevelSelectionPanel/Levels/0");
    frames(361);
    ASSERT_EQ(engine.activeSceneIndex(), 2);
    frames(2);
    press("/Canvas/HUD/SoundManager");
    press("/Canvas/HUD/PauseButton");
    press("/Canvas/PausePanal/MenuButton");
    frames(2);
    ASSERT_EQ(engine.activeSceneIndex(), 1);
    for (const char* path :
         {"/Canvas/MenuPanel/PlayButton", "/Canvas/ModePanel/Mode2Button",
          "/Canvas/CarSelectionpanel2/LeftButton", "/Canvas/CarSelectionpanel2/RightButton",
          "/Canvas/CarSelectionpanel2/SelectButton"})
        press(path);
    frames(1);
    press("/Canvas/LevelSelectionPanel2/CityButton");
    frames(3);
    ASSERT_EQ(engine.activeSceneIndex(), 3);
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace frontend_test
