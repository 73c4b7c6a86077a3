#include <gtest/gtest.h>

#include "platform/components/swing.h"
#include "unit/props/prop_scene.h"

namespace components_test {
namespace {

// An officer's two legs swinging about X in opposite phase, as the walking figure has them.
class SwingTest : public props_test::PropSceneTest {
  protected:
    void SetUp() override {
        figure = &scene().createRoot("Figure");
        for (double phase : {0.0, 0.5}) {
            auto& leg = figure->createChild(phase == 0 ? "LegL" : "LegR");
            leg.setLocalRotation(engine::Quat::euler({0, 10, 0}));
            auto& swing = leg.addComponent<engine::Swing>();
            swing.euler = {30, 0, 0};
            swing.seconds = 1.0;
            swing.phase = phase;
            legs.push_back(&leg);
        }
    }
    double pitch(int leg) const {
        double x = legs[leg]->localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }

    engine::GameObject* figure = nullptr;
    std::vector<engine::GameObject*> legs;
};

TEST_F(SwingTest, LegsSwingOppositeWaysAboutTheirRestAndComeBack) {
    go();
    runGameSeconds(0.25);  // a quarter swing: each at its largest turn, the two opposite
    EXPECT_NEAR(pitch(0), 30, 0.5);
    EXPECT_NEAR(pitch(1), -30, 0.5);
    // The turn is about the rest rotation, which it keeps (here a 10 degree yaw).
    EXPECT_NEAR(legs[0]->localEulerAngles().y, 10, 0.5);
    runGameSeconds(0.5);
    EXPECT_NEAR(pitch(0), -30, 0.5);
    EXPECT_NEAR(pitch(1), 30, 0.5);
    runGameSeconds(0.25);  // one whole swing: back at rest
    EXPECT_NEAR(pitch(0), 0, 0.5);
}

TEST_F(SwingTest, AHiddenFigureStartsAgainFromRestAndAPausedGameHoldsThePose) {
    go();
    runGameSeconds(0.2);
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_NEAR(pitch(0), 0, 1e-6);
    runGameSeconds(0.25);
    const double held = pitch(0);
    engine.setTimeScale(0);
    runRealSeconds(0.5);
    EXPECT_NEAR(pitch(0), held, 1e-9);
}

TEST_F(SwingTest, NoCycleTimeHoldsTheRestPose) {
    legs[0]->getComponent<engine::Swing>()->seconds = 0;
    go();
    runGameSeconds(0.3);
    EXPECT_NEAR(pitch(0), 0, 1e-6);
}

}  // namespace
}  // namespace components_test
