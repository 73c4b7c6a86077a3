/*
 * Opens the mixer, converts the synthesised clips to the device's format up front, and maps the
 * channel calls onto SDL_mixer. Mixing runs on the device's thread, where an effect on an engine
 * channel fills the buffer from that channel's EngineVoice. The game's thread reaches that voice
 * through setPitch(), and start() puts it in place under the audio lock.
 */
#include "platform/audio/sdl/sdl_channels.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/sound_synth.h"

namespace engine::audio {

namespace {

// The sound libraries under SDL (ALSA above all) print their own lines on stderr while they look for
// a device that is not there; the game says it once, in its own words, instead.
class QuietStderr {
  public:
    QuietStderr() {
        // Text buffered before this point still belongs on the real stderr, so it is flushed
        // before the switch.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // Without a saved copy stderr could not be put back, so it is then left as it is.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Runs on the device's thread, before the channel's volume is applied: the engine's voice in place of
// its clip.
void engineEffect(int, void* stream, int bytes, void* data) {
    auto& slot = *static_cast<SdlChannels::EngineChannel*>(data);
    // A frame is one sample per channel: 4096 bytes in stereo are 2048 samples, so 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / slot.channels;
    slot.voice.render(static_cast<std::int16_t*>(stream), frames, slot.channels, slot.rate);
}

int mixVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlChannels> SdlChannels::open(std::string& whyNot) {
    // Lives until the function returns, so a failed opening and its teardown are hushed too.
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another rate, format or channel count than was asked for, so
    // everything below goes by what it reports.
    Mix_QuerySpec(&rate, &format, &channels);

    std::unique_ptr<SdlChannels> device(new SdlChannels);
    device->voicesWork_ = format == AUDIO_S16SYS && channels > 0 && rate > 0;
    for (EngineChannel& e : device->voices_) {
        // At least 1, because engineEffect divides by it.
        e.channels = std::max(1, channels);
        e.rate = std::max(1, rate);
    }
    for (const std::string& name : soundNames()) {
        const auto pcm = synthesise(name);
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSampleRate, format, static_cast<Uint8>(channels),
                              rate) < 0)
            continue;
        Clip clip;
        const auto length = static_cast<int>(pcm.size() * sizeof(std::int16_t));
        // SDL converts in place and may need more room on the way than the source takes, hence
        // len_mult; the real length is cut to size afterwards.
        clip.bytes.resize(static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(clip.bytes.data(), pcm.data(), static_cast<std::size_t>(length));
        cvt.buf = clip.bytes.data();
        cvt.len = length;
        // A clip that cannot be converted is left out, and start() then answers -1 for its name.
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
        clip.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : length));
        // The chunk borrows these bytes without copying them, so they must not be resized from
        // here on. Moving the clip into the map keeps the vector's buffer where it is.
        clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
        if (clip.chunk) device->clips_.emplace(name, std::move(clip));
    }
    return device;
}

SdlChannels::~SdlChannels() {
    // Halted first, so that no channel is still reading a chunk when it is freed. The bytes behind
    // the chunks go last, with the members.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlChannels::start(const std::string& name, bool loop, double volume) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return -1;
    // Locked, so that the device's thread never mixes the bare clip before its voice is on.
    SDL_LockAudio();
    // Channel -1 lets the mixer pick a free one; a loop count of -1 repeats without end, 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    if (channel >= 0) {
        Mix_Volume(channel, mixVolume(volume));
        // Halting a channel takes its effects off, so a voice is put on at every start.
        if (name == "engine" && voicesWork_ && channel < kChannels) {
            EngineChannel& slot = voices_[static_cast<std::size_t>(channel)];
            // The slot still holds the pitch of its last use. AudioPlayer takes a new channel to
            // be at pitch 1 and sends a pitch only when it differs.
            slot.voice.setPitch(1);
            slot.voice.reset();
            Mix_RegisterEffect(channel, engineEffect, nullptr, &slot);
        }
    }
    SDL_UnlockAudio();
    return channel;
}

void SdlChannels::stop(int channel) {
    Mix_HaltChannel(channel);
}

void SdlChannels::setVolume(int channel, double volume) {
    Mix_Volume(channel, mixVolume(volume));
}

void SdlChannels::setPaused(int channel, bool paused) {
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlChannels::setPitch(int channel, double pitch) {
    // Other clips have no effect that reads the slot, so a pitch set for them changes nothing
    // heard.
    if (channel >= 0 && channel < kChannels) voices_[static_cast<std::size_t>(channel)].voice.setPitch(pitch);
}

bool SdlChannels::finished(int channel) const {
    // SDL_mixer counts a paused channel as playing, so a pause is not taken for the end.
    return Mix_Playing(channel) == 0;
}

}  // namespace engine::audio
