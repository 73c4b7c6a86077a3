// The engine sound follows the truck's engine: silent until the engine runs, idling at rest, rising
// with the rpm and dropping at a gear change, louder on the throttle.

#include "platform/audio/engine_sound.h"

#include <vector>

#include "platform/components/audio_source.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class EngineSoundTest : public World {
  protected:
    void SetUp() override {
        addRoad(scene(), 3000);
        truck = addTruck(scene(), {0, 0, -1000});
        GameObject& object = scene().createRoot("EngineSound");
        source = &object.addComponent<engine::AudioSource>();
        source->clip = "engine";
        source->loop = true;
        sound = &object.addComponent<engine::audio::EngineSound>();
    }
    TruckParts truck;
    engine::AudioSource* source = nullptr;
    engine::audio::EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, SilentUntilTheEngineRunsThenIdlesAtRest) {
    truck.controller->takesPlayerInput = false;  // the engine not started yet
    startAndSettle();
    EXPECT_FALSE(source->isPlaying());
    truck.controller->takesPlayerInput = true;
    seconds(1);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_NEAR(sound->heardRpm(), truck.controller->idleRpm, 1);
    EXPECT_NEAR(source->pitch, sound->idlePitch, 1e-3);
    EXPECT_NEAR(source->volume, sound->idleVolume, 1e-3);
    // Taken away again (a result on screen): silent.
    truck.controller->takesPlayerInput = false;
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// Flat out from rest: the pitch climbs with the rpm through first gear, falls back as the box
// changes up, and is louder than idling all the way but for the moment the change cuts the pull.
TEST_F(EngineSoundTest, ThePitchRisesWithTheRpmAndDropsAtAGearChange) {
    startAndSettle();
    const double idlePitch = source->pitch;
    truck.controller->input.throttle = 1;
    std::vector<double> firstGear;
    double beforeChange = 0, afterChange = 1e9;
    int gear = truck.controller->gear();
    for (int frame = 0; frame < 60 * 20 && afterChange > 1e8; ++frame) {
        const double pitch = source->pitch;
        frames(1);
        if (!truck.controller->shifting()) {
            EXPECT_GT(source->volume, sound->idleVolume + 0.2) << "frame " << frame;
        }
        if (truck.controller->gear() == 1) firstGear.push_back(source->pitch);
        if (truck.controller->gear() > gear && gear == 1) beforeChange = pitch;
        if (beforeChange > 0 && truck.controller->gear() == 2) {
            // A few frames on the heard rpm has come down to the new gear's.
            frames(10);
            afterChange = source->pitch;
        }
        gear = truck.controller->gear();
    }
    ASSERT_GT(firstGear.size(), 30u);
    EXPECT_GT(firstGear.back(), firstGear[firstGear.size() / 4] + 0.2) << "it climbs through first gear";
    EXPECT_GT(firstGear[firstGear.size() / 4], idlePitch);
    ASSERT_GT(beforeChange, 0) << "the box changed up";
    EXPECT_LT(afterChange, beforeChange - 0.15) << "heard as a drop";
}

}  // namespace
}  // namespace physics_test
