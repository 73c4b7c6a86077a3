// The phone's vibration on the shipped level scenes: a fail, and a truck that hits something hard
// enough, give one pulse each; a nudge at walking pace gives none; a player who switched the sound
// off feels nothing.

#include "play/vibration.h"

#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "platform/vehicle/vehicle_controller.h"
#include "unit/frontend/shipped_menu.h"

namespace play_test {
namespace {

using engine::VibrationCause;
using Pulses = std::vector<VibrationCause>;

class Vibration : public frontend_test::ShippedScenesTest {
  protected:
    const Pulses& pulses() { return engine.services().vibration.pulses(); }
    engine::VehicleController& truck() {
        auto* t = engine::activeTruck(*engine.activeScene());
        if (!t) throw std::runtime_error("no truck in the level");
        return *t;
    }
    void startLevel(int scene, const char* skip) {
        load(scene);
        frames(2);
        press(skip);
        frames(1);
        engine.services().vibration.forget();
    }
    // Drives the truck on its pedal for a while, by script, as the QA bot does.
    void speedUp() {
        for (int i = 0; i < 180; ++i) {
            truck().input.throttle = 1;
            frames(1);
        }
    }
};

TEST_F(Vibration, AFailPulsesOnceUnlessTheSoundIsOff) {
    for (int mute : {0, 1}) {
        store.WriteInt("mute", mute);
        startLevel(2, "/Canvas/InstructionPanal/SkipButton");
        ASSERT_FALSE(engine.invokeOperation(engine.activeScene()->findPath("/GameManager"), "GameManager",
                                            "Failed", {}, "test"));
        EXPECT_EQ(pulses(), mute == 1 ? Pulses{} : Pulses{VibrationCause::Fail}) << "mute " << mute;
    }
}

TEST_F(Vibration, AHardKnockIsACrashInBothModesAndANudgeIsNot) {
    struct Level {
        int scene;
        const char* skip;
    };
    for (const Level& level : {Level{2, "/Canvas/InstructionPanal/SkipButton"},
                               Level{4, "/Canvas/InstructionPanal2/SkipButton"}}) {
        startLevel(level.scene, level.skip);
        engine::GameObject& other = *engine.activeScene()->roots().back();
        engine.deliverCollision(truck().gameObject(), other);
        EXPECT_EQ(pulses(), Pulses{}) << "standing still, scene " << level.scene;
        speedUp();
        ASSERT_GE(truck().speedKmh(), game::kCrashKmh) << "scene " << level.scene;
        engine.deliverCollision(truck().gameObject(), other);
        EXPECT_EQ(pulses(), Pulses{VibrationCause::Crash}) << "scene " << level.scene;
    }
}

}  // namespace
}  // namespace play_test
