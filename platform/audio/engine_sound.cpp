/*
 * Each frame, sets the pitch and volume of the AudioSource on the same object from the active
 * truck's speed and throttle, and starts or stops that source as a truck comes into play or leaves
 * it.
 */
#include "platform/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine::audio {

REGISTER_CLASS(EngineSound) {
    c.field("idlePitch", &EngineSound::idlePitch)
        .field("topPitch", &EngineSound::topPitch)
        .field("idleVolume", &EngineSound::idleVolume)
        .field("fullVolume", &EngineSound::fullVolume);
}

// After the frame's physics and scripts, so the sound matches the truck as it is drawn.
void EngineSound::LateUpdate() {
    auto& source = gameObject().requireComponent<AudioSource>();
    const Scene* scene = engine().activeScene();
    const VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    if (!truck) {
        if (source.isPlaying()) source.Stop();
        return;
    }
    if (!source.isPlaying()) source.Play();
    // The floor of 1 km/h keeps a top speed of zero from dividing by zero.
    const double top = std::max(1.0, truck->topSpeedKmh);
    const double speed = std::clamp(std::abs(truck->speedKmh()) / top, 0.0, 1.0);
    // With the default pitches, half the top speed gives 0.6 + 1.5 * 0.5 = 1.35; the sign of the
    // speed does not matter.
    source.pitch = idlePitch + (topPitch - idlePitch) * speed;
    const double throttle = std::isfinite(truck->input.throttle) ? std::abs(truck->input.throttle) : 0.0;
    source.volume = idleVolume + (fullVolume - idleVolume) * std::clamp(throttle, 0.0, 1.0);
}

}  // namespace engine::audio
