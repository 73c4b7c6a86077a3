// A slider under the pointer: the value follows the finger along its bar from where it goes down (a
// tap chooses at once), holds at either end beyond it, and nothing beneath the slider is pressed.

#include "platform/ui/slider.h"

#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

class SliderInput : public UiScene {
  protected:
    // A button filling the screen under a slider in its middle, whose bar (200 wide) runs from x 540 to
    // 740; the slider itself is taller than the bar, for a fingertip.
    engine::Slider& startSlider() {
        start([](Scene& s) {
            button(s.createRoot("Beneath"), "beneath", {0.5, 0.5, 0.5, 0.5, 0, 0, 1280, 720});
            auto& slider = s.createRoot("Slider");
            placeOn(slider, {0.5, 0.5, 0.5, 0.5, 0, 0, 240, 80});
            auto& bar = slider.createChild("Bar");
            placeOn(bar, {0.5, 0.5, 0.5, 0.5, 0, 0, 200, 20});
            slider.addComponent<engine::Slider>().track = &bar;
        });
        return *engine.activeScene()->findPath("/Slider")->getComponent<engine::Slider>();
    }
};

TEST_F(SliderInput, TheValueFollowsThePointerAlongTheBar) {
    engine::Slider& slider = startSlider();
    down(590, 390);  // beside the bar, within the slider
    frame();
    EXPECT_TRUE(slider.held());
    EXPECT_DOUBLE_EQ(slider.takeChoice().value_or(-1), 0.25);
    EXPECT_FALSE(slider.takeChoice());  // once
    move(700, 300);                     // off the slider upwards: still held
    frame();
    EXPECT_DOUBLE_EQ(slider.takeChoice().value_or(-1), 0.8);
    move(1200, 300);
    frame();
    EXPECT_DOUBLE_EQ(slider.takeChoice().value_or(-1), 1.0);
    EXPECT_FALSE(slider.takeLetGo());
    up();
    frame();
    EXPECT_FALSE(slider.held());
    EXPECT_TRUE(slider.takeLetGo());
    EXPECT_FALSE(slider.takeLetGo());
    move(540, 390);  // the pointer moves on, nothing holds the slider
    frame();
    EXPECT_FALSE(slider.takeChoice());
    EXPECT_EQ(take(), Lines{});  // the button beneath heard nothing of it

    tap(300, 390);  // beside the slider: the button beneath
    EXPECT_EQ(take(), Lines{"beneath"});
    EXPECT_FALSE(slider.takeChoice());
}

TEST_F(SliderInput, AHiddenSliderIsLetGoOf) {
    engine::Slider& slider = startSlider();
    down(640, 390);
    frame();
    EXPECT_DOUBLE_EQ(slider.takeChoice().value_or(-1), 0.5);
    slider.gameObject().SetActive(false);
    EXPECT_FALSE(slider.held());
    EXPECT_TRUE(slider.takeLetGo());
    move(740, 390);
    frame();
    EXPECT_FALSE(slider.takeChoice());
}

}  // namespace
}  // namespace input_test
