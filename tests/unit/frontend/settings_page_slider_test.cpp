// The settings page's sliders: a drag applies the volume (and the steering sensitivity) as the finger
// moves, and keeps it once, when the finger lets go, not at every frame of the drag.

#include "frontend/SettingsPage.h"

#include <tuple>

#include "platform/services/services.h"
#include "platform/ui/slider.h"
#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

class SettingsPageSliders : public UiScene {
  protected:
    void SetUp() override {
        UiScene::SetUp();
        auto& services = engine.services();
        services.sound.keep = [this](const engine::SoundLevels& levels) {
            keptMusic.push_back(levels.music);
        };
        services.vehicleControls.keepSteering = [this](double s) { keptSteering.push_back(s); };
        // The page with two sliders, each a bar 200 wide in a row of its own: music from x 540 to 740
        // at y 300, steering at y 500.
        start([](Scene& s) {
            auto& page = s.createRoot("Page");
            placeOn(page, {0.5, 0.5, 0.5, 0.5, 0, 0, 1280, 720});
            auto& script = page.addComponent<game::SettingsPage>();
            for (auto [name, y, field] :
                 {std::tuple{"Music", -60.0, &game::SettingsPage::musicSlider},
                  std::tuple{"Steering", 140.0, &game::SettingsPage::steeringSlider}}) {
                auto& slider = page.createChild(name);
                placeOn(slider, {0.5, 0.5, 0.5, 0.5, 0, y, 200, 60});
                script.*field = &slider.addComponent<engine::Slider>();
            }
        });
    }
    std::vector<double> keptMusic;
    std::vector<double> keptSteering;
};

TEST_F(SettingsPageSliders, ADragAppliesAsItMovesAndKeepsOnceWhenLetGo) {
    const auto& sound = engine.services().sound;
    down(542, 300);
    frame();
    EXPECT_NEAR(sound.music, 0.01, 1e-12);
    move(600, 300);
    frame();
    EXPECT_NEAR(sound.music, 0.3, 1e-12);
    move(690, 300);
    frame();
    EXPECT_NEAR(sound.music, 0.75, 1e-12);
    EXPECT_TRUE(keptMusic.empty());
    up();
    frame();
    ASSERT_EQ(keptMusic.size(), 1u);
    EXPECT_NEAR(keptMusic[0], 0.75, 1e-12);
    frame();
    EXPECT_EQ(keptMusic.size(), 1u);

    // The steering bar's ends are 0.5 and 2, chosen in tenths.
    down(660, 500);
    frame();
    up();
    frame();
    EXPECT_NEAR(engine.vehicleControls().steeringSensitivity(), 1.4, 1e-9);
    ASSERT_EQ(keptSteering.size(), 1u);
    EXPECT_TRUE(keptMusic.size() == 1u);  // the music was not touched again
}

// A page closed under a finger still keeps what the finger chose.
TEST_F(SettingsPageSliders, APageClosedMidDragKeepsTheChoice) {
    down(740, 300);
    frame();
    EXPECT_DOUBLE_EQ(engine.services().sound.music, 1.0);  // where it was: nothing to keep
    move(590, 300);
    frame();
    EXPECT_TRUE(keptMusic.empty());
    engine.activeScene()->findPath("/Page")->SetActive(false);
    ASSERT_EQ(keptMusic.size(), 1u);
    EXPECT_NEAR(keptMusic[0], 0.25, 1e-12);
}

}  // namespace
}  // namespace input_test
