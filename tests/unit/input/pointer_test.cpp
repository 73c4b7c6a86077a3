// Pointer presses and releases on buttons, drags and several fingers, through the engine's input path.

#include "unit/ui/ui_scene.h"

namespace input_test {
namespace {

class Pointer : public UiScene {};

// Two buttons on top of each other in the middle of the screen: Lower is drawn first, Upper over it.
struct Stack {
    bool lowerActive = true, lowerInteractable = true;
    bool upperActive = true, upperInteractable = true;
    bool upperParentActive = true;
};

TEST_F(Pointer, TheTopmostButtonAPlayerCouldPressWins) {
    struct Case {
        const char* what;
        Stack stack;
        Lines pressed;
    };
    const Case cases[] = {
        {"both pressable: the one drawn last", {}, {"upper"}},
        {"the upper one hidden", {true, true, false, true, true}, {"lower"}},
        {"the upper one's parent hidden", {true, true, true, true, false}, {"lower"}},
        {"the upper one not interactable", {true, true, true, false, true}, {"lower"}},
        {"only a hidden button under the tap", {false, true, false, true, true}, {}},
        {"only buttons that are not interactable", {true, false, true, false, true}, {}},
    };
    for (const Case& c : cases) {
        scenes.add(c.what, [&](Scene& scene) {
            scene.createRoot("Probe").addComponent<engine::testing::RunnerProbe>();
            auto& lower = scene.createRoot("Lower", c.stack.lowerActive);
            button(lower, "lower", {}).interactable = c.stack.lowerInteractable;
            auto& parent = scene.createRoot("Parent", c.stack.upperParentActive);
            auto& upper = parent.createChild("Upper", c.stack.upperActive);
            button(upper, "upper", {}).interactable = c.stack.upperInteractable;
        });
        ASSERT_FALSE(engine.loadSceneNow(scenes.count() - 1));
        frame();
        take();
        tap(640, 360);
        EXPECT_EQ(take(), c.pressed) << c.what;
        // Beside the buttons, nothing is pressed.
        tap(100, 100);
        EXPECT_EQ(take(), Lines{}) << c.what;
    }
}

// A button drawn smaller than a fingertip takes a tap just beside it; a tap on a button presses that
// one even when a small neighbour's finger-sized area reaches over it, and of two small neighbours the
// nearer wins. A button of a finger's size or more takes no tap outside itself.
TEST_F(Pointer, SmallButtonsTakeAFingertipBesideThem) {
    start([](Scene& s) {
        // 60 x 60 at 100..160 x 100..160, its finger-sized area 77..183; Near beside it at 190..250.
        button(s.createRoot("Small"), "small", {0, 0, 0, 0, 100, 100, 60, 60});
        button(s.createRoot("Near"), "near", {0, 0, 0, 0, 190, 100, 60, 60});
        // Finger-sized: 600..800 x 300..420.
        button(s.createRoot("Big"), "big", {0, 0, 0, 0, 600, 300, 200, 120});
    });
    take();
    struct Case {
        double x, y;
        Lines pressed;
    };
    for (const Case& c : {Case{130, 130, {"small"}}, Case{165, 130, {"small"}}, Case{130, 180, {"small"}},
                          Case{186, 130, {"near"}}, Case{172, 130, {"small"}}, Case{130, 190, {}},
                          Case{595, 360, {}}, Case{700, 425, {}}, Case{700, 360, {"big"}}}) {
        tap(c.x, c.y);
        EXPECT_EQ(take(), c.pressed) << c.x << ", " << c.y;
    }
}

TEST_F(Pointer, AClickIsAPressAndAReleaseOnTheSameButton) {
    start([](Scene& s) {
        button(s.createRoot("Left"), "left", {0.5, 0.5, 0.5, 0.5, -200, 0, 100, 100});
        button(s.createRoot("Right"), "right", {0.5, 0.5, 0.5, 0.5, 200, 0, 100, 100});
    });
    take();
    // Down and up in one frame still clicks: the events are taken in order.
    down(440, 360);
    up();
    frame();
    EXPECT_EQ(take(), Lines{"left"});
    // Pressed on one, released on the other: neither.
    down(440, 360);
    frame();
    move(840, 360);
    frame();
    up();
    frame();
    EXPECT_EQ(take(), Lines{});
    // A small wobble of the finger is still a click.
    down(440, 360);
    move(445, 363);
    frame();
    up();
    frame();
    EXPECT_EQ(take(), Lines{"left"});
    // A button hidden between press and release is not pressed.
    down(840, 360);
    frame();
    engine.activeScene()->findPath("/Right")->SetActive(false);
    up();
    frame();
    EXPECT_EQ(take(), Lines{});
}

// A pointer that moves ten reference pixels from its press drags whatever lies under the press (and
// its parents) and clicks nothing; the positions are reference pixels whatever the screen.
TEST_F(Pointer, ADragReachesTheObjectsUnderThePressAndIsNoClick) {
    start([](Scene& s) {
        auto& panel = s.createRoot("Panel");
        placeOn(panel, {0.5, 0.5, 0.5, 0.5, 0, 0, 800, 400});
        panel.addComponent<engine::testing::RunnerProbe>();
        button(panel.createChild("Level1"), "level1", {0.5, 0.5, 0.5, 0.5, 0, 0, 200, 100});
    });
    engine::input::inputOf(engine).setScreen({1920, 1080});
    take();
    down(960, 540);
    frame();
    move(969, 540);  // six reference pixels: not yet a drag
    frame();
    EXPECT_EQ(take(), Lines{});
    move(1110, 600);  // a hundred to the right, forty down
    frame();
    move(900, 540);
    frame();
    up();
    frame();
    EXPECT_EQ(take(), (Lines{"drag Panel 640 740", "drag Panel 640 600"}));
}

TEST_F(Pointer, FingersAreToldApart) {
    start([](Scene& s) {
        button(s.createRoot("Left"), "left", {0.5, 0.5, 0.5, 0.5, -200, 0, 100, 100});
        button(s.createRoot("Right"), "right", {0.5, 0.5, 0.5, 0.5, 200, 0, 100, 100});
    });
    take();
    down(440, 360, 0);
    frame();
    down(840, 360, 1);
    frame();
    up(1);
    frame();
    EXPECT_EQ(take(), Lines{"right"});
    up(0);
    frame();
    EXPECT_EQ(take(), Lines{"left"});
    // A release of a finger that never went down does nothing.
    up(5);
    frame();
    EXPECT_EQ(take(), Lines{});
}

}  // namespace
}  // namespace input_test
