/*
 * Runs two spinning props side by side and checks how far each has turned about its own forward
 * axis. Both objects start with a pure yaw, so their up axis begins at world up and its angle from
 * there is the turn made. The fixture starts the scene at the end of its setup, and the tests then
 * change speed, time scale or the reverse flag and let time pass.
 */
#include <gtest/gtest.h>

#include "props/PowerUpRotation.h"
#include "props/rotatecubre.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

using engine::Vec3;

// Both turning props spin their object about its own forward axis: the forward axis and the position
// stay, the up axis turns by speed x game time.
class TurningPropsTest : public PropSceneTest {
  protected:
    void SetUp() override {
        sign = &scene().createRoot("Sign");
        sign->setLocalPosition({3, 2, 1});
        sign->setLocalEulerAngles({0, 90, 0});  // its forward is world +X
        turner = &sign->addComponent<game::rotatecubre>();
        windmill = &scene().createRoot("Windmill");
        windmill->setLocalEulerAngles({0, 90, 0});
        powerUp = &windmill->addComponent<game::PowerUpRotation>();
        go();
    }
    // Works for turns up to 180 degrees from an upright start. Beyond that the angle shrinks
    // again, so a run must stay short enough: 99 degrees after a second is still fine.
    static double turned(const engine::GameObject& o) {
        return engine::angleBetween(o.rotation().up(), Vec3::up());
    }

    engine::GameObject* sign = nullptr;
    engine::GameObject* windmill = nullptr;
    game::rotatecubre* turner = nullptr;
    game::PowerUpRotation* powerUp = nullptr;
};

TEST_F(TurningPropsTest, TurnAtTheirDefaultSpeedsAboutTheirOwnForwardAxis) {
    EXPECT_FLOAT_EQ(turner->speed, 20);
    EXPECT_FLOAT_EQ(powerUp->rotationSpeed, 99);
    EXPECT_FALSE(powerUp->reverse);
    runRealSeconds(1);
    EXPECT_NEAR(turned(*sign), 20, 1e-6);
    EXPECT_NEAR(turned(*windmill), 99, 1e-6);
    EXPECT_NEAR(engine::distance(sign->forward(), {1, 0, 0}), 0, 1e-9);
    EXPECT_NEAR(engine::distance(windmill->forward(), {1, 0, 0}), 0, 1e-9);
    EXPECT_EQ(sign->position(), Vec3(3, 2, 1));
}

TEST_F(TurningPropsTest, FollowTheTimeScale) {
    struct Case {
        double timeScale;
        double signDegrees;
    };
    // At scale 0 nothing turns; at 0.002 a real second gives 20 x 0.002 = 0.04 degrees.
    for (const Case c : {Case{0, 0}, Case{0.002, 0.04}}) {
        // Setting a pure yaw wipes out the turn made so far, so each case measures from 0.
        sign->setLocalEulerAngles({0, 90, 0});
        engine.setTimeScale(c.timeScale);
        runRealSeconds(1);
        EXPECT_NEAR(turned(*sign), c.signDegrees, 1e-9) << "time scale " << c.timeScale;
    }
}

TEST_F(TurningPropsTest, PowerUpSettersChangeSpeedAndStoreReverseWhichTurnsTheSameWay) {
    powerUp->SetRotationSpeed(30);
    EXPECT_FLOAT_EQ(powerUp->rotationSpeed, 30);
    // The twin joins a scene that is already running, which is why it gets a frame of its own
    // before the comparison.
    engine::GameObject& twin = engine.activeScene()->createRoot("Twin");
    twin.setLocalEulerAngles({0, 90, 0});
    auto& reversed = twin.addComponent<game::PowerUpRotation>();
    reversed.SetRotationSpeed(30);
    // Through the registry, as level data or a scenario would call it.
    ASSERT_FALSE(engine.invokeOperation(&twin, "PowerUpRotation", "SetReverse", {engine::ArgKind::Int, 1, {}},
                                        "test"));
    // The integer argument 1 arrives as true.
    EXPECT_TRUE(reversed.reverse);
    windmill->setLocalEulerAngles({0, 90, 0});
    engine.runFrame();  // the twin's first frame
    // Both go back to the same yaw after the twin's first frame, so the measured second starts
    // level for the two.
    windmill->setLocalEulerAngles({0, 90, 0});
    twin.setLocalEulerAngles({0, 90, 0});
    runRealSeconds(1);
    EXPECT_NEAR(turned(*windmill), 30, 1e-6);
    // Equal rotations show that the flag is stored but doesn't change the direction of the turn.
    EXPECT_NEAR(engine::angleBetween(twin.rotation(), windmill->rotation()), 0, 1e-9);
}

}  // namespace
}  // namespace props_test
