// The sound device's channels follow the frame's mix: what plays starts, what goes stops, and the
// global audio pause pauses every channel.

#include "platform/audio/audio_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/audio_mix.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "support/code_scene_library.h"

namespace audio_test {
namespace {

using engine::audio::AudioMix;
using engine::audio::AudioPlayer;
using engine::audio::Voice;

// Channels that only remember what they were told.
class RecordedChannels final : public engine::audio::AudioChannels {
  public:
    struct Channel {
        std::string clip;
        bool loop = false;
        double volume = 0;
        double pitch = 1;
        bool paused = false;
        bool stopped = false;
        bool ended = false;
    };
    int start(const std::string& clip, bool loop, double volume) override {
        // As the sound library does: a channel whose sound has ended or was stopped is handed out again.
        if (reuse)
            for (std::size_t c = 0; c < channels.size(); ++c)
                if (channels[c].ended || channels[c].stopped) {
                    channels[c] = {clip, loop, volume};
                    return static_cast<int>(c);
                }
        channels.push_back({clip, loop, volume});
        return static_cast<int>(channels.size()) - 1;
    }
    void stop(int c) override { channels.at(static_cast<std::size_t>(c)).stopped = true; }
    void setVolume(int c, double v) override { channels.at(static_cast<std::size_t>(c)).volume = v; }
    void setPaused(int c, bool p) override { channels.at(static_cast<std::size_t>(c)).paused = p; }
    void setPitch(int c, double p) override { channels.at(static_cast<std::size_t>(c)).pitch = p; }
    bool finished(int c) const override { return channels.at(static_cast<std::size_t>(c)).ended; }

    // Channels that are sounding now.
    std::vector<std::string> sounding() const {
        std::vector<std::string> clips;
        for (const auto& c : channels)
            if (!c.stopped && !c.paused && !c.ended) clips.push_back(c.clip);
        return clips;
    }
    std::vector<Channel> channels;
    bool reuse = false;
};

using Clips = std::vector<std::string>;

AudioMix levelMix() {
    AudioMix mix;
    mix.voices = {{1, "engine", true, 0.5, 1.2, 1, false},
                  {2, "menu", true, 1, 1, 1, false},
                  {3, "horn", false, 1, 1, 1, false},
                  {4, "win", false, 1, 1, 1, true}};
    return mix;
}

TEST(AudioPlayer, TheAudioPausePausesEveryChannelAndTheMusic) {
    RecordedChannels channels;
    AudioPlayer player(channels);
    AudioMix mix = levelMix();
    mix.voices.pop_back();  // no sting yet
    player.play(mix);
    EXPECT_EQ(channels.sounding(), (Clips{"engine", "menu", "horn"}));

    mix.paused = true;
    player.play(mix);
    EXPECT_EQ(channels.sounding(), Clips{});
    for (const auto& c : channels.channels) EXPECT_TRUE(c.paused) << c.clip;

    // Lifted again, each goes on where it was: nothing starts over.
    mix.paused = false;
    player.play(mix);
    EXPECT_EQ(channels.sounding(), (Clips{"engine", "menu", "horn"}));
    EXPECT_EQ(channels.channels.size(), 3u);
}

TEST(AudioPlayer, InterfaceSoundsGoOnThroughThePauseButNotThroughTheSoundSwitch) {
    RecordedChannels channels;
    AudioPlayer player(channels);
    AudioMix mix = levelMix();
    mix.paused = true;  // as Win leaves it
    player.play(mix);
    EXPECT_EQ(channels.sounding(), Clips{"win"});
    mix.clicks = 1;
    player.play(mix);
    EXPECT_EQ(channels.sounding(), (Clips{"win", "click"}));

    RecordedChannels mutedChannels;
    AudioPlayer muted(mutedChannels);
    mix.muted = true;
    mix.clicks = 0;
    muted.play(mix);
    mix.clicks = 1;
    muted.play(mix);
    EXPECT_EQ(mutedChannels.sounding(), Clips{});
}

TEST(AudioPlayer, SoundsStartAgainStopAndFollowTheEngine) {
    RecordedChannels channels;
    AudioPlayer player(channels);
    AudioMix mix;
    mix.voices = {{1, "engine", true, 0.4, 0.6, 1, false}, {3, "horn", false, 1, 1, 1, false}};
    player.play(mix);
    EXPECT_EQ(channels.sounding(), (Clips{"engine", "horn"}));
    EXPECT_DOUBLE_EQ(channels.channels[0].pitch, 0.6);
    // The horn ends; it stays quiet until it is played again, then starts from its beginning.
    channels.channels[1].ended = true;
    player.play(mix);
    player.play(mix);
    EXPECT_EQ(channels.sounding(), Clips{"engine"});
    mix.voices[1].plays = 2;
    player.play(mix);
    EXPECT_EQ(channels.sounding(), (Clips{"engine", "horn"}));
    // Speeding up raises the engine's pitch where it plays, without starting it again; the volume
    // follows the throttle. A pitch that is no number plays as recorded.
    const std::size_t started = channels.channels.size();
    for (const double pitch : {0.9, 1.47, 2.1}) {
        mix.voices[0].pitch = pitch;
        mix.voices[0].volume = 0.8;
        player.play(mix);
        EXPECT_DOUBLE_EQ(channels.channels[0].pitch, pitch);
    }
    mix.voices[0].pitch = std::nan("");
    player.play(mix);
    EXPECT_DOUBLE_EQ(channels.channels[0].pitch, 1);
    EXPECT_EQ(channels.channels.size(), started);
    EXPECT_EQ(channels.sounding(), (Clips{"engine", "horn"}));
    EXPECT_EQ(channels.channels[0].volume, 0.8);
    // A source that is gone (its object hidden, the scene left) stops.
    mix.voices.clear();
    player.play(mix);
    EXPECT_EQ(channels.sounding(), Clips{});
}

// A sound that begins while the sound switch is off (the engine started on a muted game) is never
// heard, not for the moment before its pause reaches the device; switched on, it sounds at its volume.
TEST(AudioPlayer, ASoundBegunWhileMutedIsNeverHeard) {
    for (const bool switchOff : {true, false}) {
        SCOPED_TRACE(switchOff ? "sound switch off" : "game's audio pause");
        RecordedChannels channels;
        AudioPlayer player(channels);
        AudioMix mix;
        mix.muted = switchOff;
        mix.paused = !switchOff;
        mix.voices = {{1, "engine", true, 0.7, 1.3, 1, false}};
        player.play(mix);
        ASSERT_EQ(channels.channels.size(), 1u);
        EXPECT_EQ(channels.channels[0].volume, 0);
        EXPECT_TRUE(channels.channels[0].paused);
        mix.voices[0].volume = 0.9;  // the throttle opened while silent
        player.play(mix);
        EXPECT_EQ(channels.channels[0].volume, 0);
        mix.muted = mix.paused = false;
        player.play(mix);
        EXPECT_EQ(channels.sounding(), Clips{"engine"});
        EXPECT_DOUBLE_EQ(channels.channels[0].volume, 0.9);
        EXPECT_DOUBLE_EQ(channels.channels[0].pitch, 1.3);
    }
}

// A channel that a click or a horn had, handed out again to the engine once that sound ended, is the
// engine's: the next click or the end of the horn's voice does not stop it.
TEST(AudioPlayer, AChannelHandedOutAgainBelongsToItsNewSound) {
    const auto engineSounds = [](const RecordedChannels& channels) {
        const std::vector<std::string> sounding = channels.sounding();
        return std::count(sounding.begin(), sounding.end(), "engine") == 1;
    };
    {
        SCOPED_TRACE("a click's channel");
        RecordedChannels channels;
        channels.reuse = true;
        AudioPlayer player(channels);
        AudioMix mix;
        mix.clicks = 1;
        player.play(mix);
        channels.channels[0].ended = true;
        mix.voices = {{1, "engine", true, 0.5, 1, 1, false}};
        player.play(mix);
        EXPECT_TRUE(engineSounds(channels));
        mix.clicks = 2;  // the next tap
        player.play(mix);
        EXPECT_TRUE(engineSounds(channels));
    }
    {
        SCOPED_TRACE("a horn's channel, taken before the horn's voice saw its end");
        RecordedChannels channels;
        channels.reuse = true;
        AudioPlayer player(channels);
        AudioMix mix;
        mix.voices = {{3, "horn", false, 1, 1, 1, false}};
        player.play(mix);
        channels.channels[0].ended = true;
        mix.voices.insert(mix.voices.begin(), {1, "engine", true, 0.5, 1, 1, false});
        player.play(mix);
        mix.voices.pop_back();  // the horn's object is hidden
        player.play(mix);
        EXPECT_TRUE(engineSounds(channels));
        EXPECT_DOUBLE_EQ(channels.channels[0].volume, 0.5) << "the horn's volume is not set on it";
    }
}

// The mix holds the playing sources of objects on screen, with the scene's audio pause.
TEST(AudioMix, HoldsWhatPlaysInTheActiveScene) {
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
    scenes.add("level", [](engine::Scene& s) {
        auto add = [&s](const char* name, const char* clip, bool active, bool play) {
            auto& source = s.createRoot(name, active).addComponent<engine::AudioSource>();
            source.clip = clip;
            source.playOnAwake = play;
            return &source;
        };
        add("Music", "menu", true, true)->music = true;
        add("Horn", "horn", true, false);      // not played
        add("Hidden", "engine", false, true);  // its object is hidden
    });
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.runFrame();
    engine.setAudioPaused(true);
    AudioMix mix = engine::audio::extractAudio(engine, false);
    ASSERT_EQ(mix.voices.size(), 1u);
    EXPECT_EQ(mix.voices[0].clip, "menu");
    EXPECT_TRUE(mix.paused);
    EXPECT_FALSE(mix.audible(mix.voices[0]));
    // The bus and the player's volumes come along.
    EXPECT_TRUE(mix.voices[0].music);
    engine.services().sound.music = 0.25;
    EXPECT_DOUBLE_EQ(engine::audio::extractAudio(engine, false).musicVolume, 0.25);
}

// The player's two volumes: effects and music each follow their own slider, over the voice's own
// volume; the sound switch still silences both.
TEST(AudioPlayer, MusicAndEffectsFollowTheirOwnVolumes) {
    struct Case {
        double music, effects;
        bool muted;
        double engineVolume, musicVolume;  // on the channels; -1: paused
    };
    const Case cases[] = {
        {1, 1, false, 0.5, 1}, {0.4, 0, false, 0, 0.4},  {0, 0.5, false, 0.25, 0},
        {1, 1, true, -1, -1},  {0.8, 0.8, true, -1, -1}, {-3, 7, false, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        RecordedChannels channels;
        AudioPlayer player(channels);
        AudioMix mix;
        mix.voices = {{1, "engine", true, 0.5, 0.6, 1, false, false},
                      {2, "menu", true, 1, 1, 1, false, true}};
        mix.musicVolume = c.music;
        mix.effectsVolume = c.effects;
        mix.muted = c.muted;
        player.play(mix);
        ASSERT_EQ(channels.channels.size(), 2u);
        auto heard = [](const RecordedChannels::Channel& ch) { return ch.paused ? -1.0 : ch.volume; };
        EXPECT_DOUBLE_EQ(heard(channels.channels[0]), c.engineVolume);
        EXPECT_DOUBLE_EQ(heard(channels.channels[1]), c.musicVolume);
    }
}

// A button's click is an effect: at effects volume 0 it does not sound, the music plays on.
TEST(AudioPlayer, NoClickAtEffectsVolumeZero) {
    RecordedChannels channels;
    AudioPlayer player(channels);
    AudioMix mix;
    mix.voices = {{2, "menu", true, 1, 1, 1, false, true}};
    mix.musicVolume = 0.7;
    mix.effectsVolume = 0;
    mix.clicks = 1;
    player.play(mix);
    EXPECT_EQ(channels.sounding(), Clips{"menu"});
    mix.effectsVolume = 0.5;
    mix.clicks = 2;
    player.play(mix);
    EXPECT_EQ(channels.sounding(), (Clips{"menu", "click"}));
    EXPECT_DOUBLE_EQ(channels.channels.back().volume, 0.3);
}

}  // namespace
}  // namespace audio_test
