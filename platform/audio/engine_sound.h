#pragma once

// The sound of the truck that is driven: the AudioSource on the same object plays its engine loop
// while the truck's engine runs, silent before it is started and after the game takes it away. The
// pitch follows the engine's rpm (idling at rest, revving a little on the throttle before the truck
// gets going, dropping at each gear change) and the loudness the throttle. One per level scene; it
// follows whichever truck the game lets the player drive.

#include "platform/core/component.h"

namespace engine::audio {

class EngineSound final : public Component {
  public:
    double idlePitch = 0.6;  // at the engine's idle rpm
    double topPitch = 2.1;   // at its governed rpm
    double idleVolume = 0.35;
    double fullVolume = 0.8;  // at full throttle

    // The rpm the sound plays at now: the engine's, followed quickly but not in one jump (0 while
    // silent).
    double heardRpm() const { return heard_; }

    void LateUpdate() override;

  private:
    double heard_ = 0;
};

}  // namespace engine::audio
