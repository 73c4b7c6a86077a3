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

namespace {
// How long the heard rpm takes to come most of the way to the engine's, seconds: quick enough that a
// gear change is heard as a drop, slow enough that a bump in the road is not a yelp.
constexpr double kFollowSeconds = 0.06;
// Share of the way from idle to the governed rpm that the throttle revs a truck still at rest (its
// clutch slipping as it moves off).
constexpr double kFreeRev = 0.3;
// Share of the loudness range the rpm gives on its own; the throttle gives the rest.
constexpr double kRpmLoudness = 0.3;

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

// After the frame's physics and scripts, so the sound matches the truck as it is drawn.
void EngineSound::LateUpdate() {
    auto& source = gameObject().requireComponent<AudioSource>();
    const Scene* scene = engine().activeScene();
    const VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    if (!truck || !truck->engineRunning()) {
        if (source.isPlaying()) source.Stop();
        heard_ = 0;
        return;
    }
    const double idle = std::max(1.0, finiteOr(truck->idleRpm, 700));
    const double top = std::max(idle + 1, finiteOr(truck->maxRpm, 2400));
    const double throttle = std::clamp(std::abs(finiteOr(truck->input.throttle, 0)), 0.0, 1.0);
    // Off the throttle while a gear changes: the pull is cut, and the engine is heard to let go.
    const double pulling = truck->shifting() ? 0.0 : throttle;
    const double wanted = std::clamp(
        std::max(finiteOr(truck->engineRpm(), idle), idle + kFreeRev * pulling * (top - idle)), idle, top);
    if (!source.isPlaying()) {
        source.Play();
        heard_ = wanted;
    } else {
        const double dt = std::max(0.0, engine().time().deltaTime);
        heard_ += (wanted - heard_) * (1 - std::exp(-dt / kFollowSeconds));
    }
    const double rev = (heard_ - idle) / (top - idle);
    source.pitch = idlePitch + (topPitch - idlePitch) * rev;
    const double loud = kRpmLoudness * rev + (1 - kRpmLoudness) * pulling;
    source.volume = idleVolume + (fullVolume - idleVolume) * loud;
}

}  // namespace engine::audio
