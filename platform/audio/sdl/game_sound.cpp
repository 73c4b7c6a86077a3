/*
 * Opens the sound device once and hands it each frame's mix through a player; without a device
 * `player_` stays empty and `play` returns at once.
 */
#include "platform/audio/sdl/game_sound.h"

#include <ostream>
#include <string>

#include "platform/audio/audio_mix.h"
#include "platform/audio/sdl/sdl_channels.h"

namespace engine::audio {

GameSound::GameSound(std::ostream& say, std::function<bool(Engine&)> muted) : muted_(std::move(muted)) {
    std::string whyNot;
    device_ = SdlChannels::open(whyNot);
    if (device_)
        player_.emplace(*device_);
    else
        say << "truckgame: no sound device (" << whyNot << "); the game runs silent\n";
}

GameSound::~GameSound() {
    // The player holds a reference to the device, so it has to go first.
    player_.reset();
    device_.reset();
}

void GameSound::play(Engine& engine) {
    if (!player_) return;
    player_->play(extractAudio(engine, muted_ && muted_(engine)));
}

}  // namespace engine::audio
