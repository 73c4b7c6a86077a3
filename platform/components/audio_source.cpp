/*
 * Registers a sound source's settings as fields under their names and Play as a named operation;
 * Stop and the playing state are not part of the registration.
 */
#include "platform/components/audio_source.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(AudioSource) {
    c.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("ignorePause", &AudioSource::ignorePause)
        .field("music", &AudioSource::music)
        .op("Play", &AudioSource::Play);
}

}  // namespace engine
