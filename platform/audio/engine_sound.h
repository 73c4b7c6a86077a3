#pragma once

// The sound of the truck that is driven: the AudioSource on the same object plays its engine loop
// while a truck is in play, rising in pitch with the truck's speed and in volume with the throttle.
// One per level scene; it follows whichever truck the game lets the player drive.

#include "platform/core/component.h"

namespace engine::audio {

class EngineSound final : public Component {
  public:
    double idlePitch = 0.6;  // standing still
    double topPitch = 2.1;   // at the truck's top speed
    double idleVolume = 0.35;
    double fullVolume = 0.8;  // at full throttle

    void LateUpdate() override;
};

}  // namespace engine::audio
