/*
 * Keeps one mute flag in step with three outputs: the stored value, the engine's audio pause and
 * the pair of images. Start reads the store into the flag and then pushes it outward, while a
 * press flips the flag first and pushes the new value to all three.
 */
#include "frontend/SoundManager.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "progress/keys.h"

namespace game {

REGISTER_CLASS(SoundManager) {
    c.field("SoundOn", &SoundManager::SoundOn)
        .field("SoundOff", &SoundManager::SoundOff)
        .field("mute", &SoundManager::mute)
        .op("OnButtonPress", &SoundManager::OnButtonPress)
        .op("OnUdatebutton", &SoundManager::OnUdatebutton)
        .op("Save", &SoundManager::Save)
        .op("Load", &SoundManager::Load);
}

void SoundManager::Start() {
    auto& store = engine().store();
    // The default is written before Load reads the key, so a first run finds a 0 there and starts
    // with sound.
    if (!store.KeyExists(keys::mute)) store.WriteInt(keys::mute, 0);
    Load();
    OnUdatebutton();
    engine().setAudioPaused(mute);
}

void SoundManager::OnButtonPress() {
    mute = !mute;
    engine().setAudioPaused(mute);
    Save();
    OnUdatebutton();
}

void SoundManager::OnUdatebutton() {
    if (mute) {
        SoundOn->drawn = false;
        SoundOff->drawn = true;
    } else {
        SoundOn->drawn = true;
        SoundOff->drawn = false;
    }
}

void SoundManager::Save() {
    engine().store().WriteInt(keys::mute, mute ? 1 : 0);
}

void SoundManager::Load() {
    mute = engine().store().ReadInt(keys::mute) == 1;
}

}  // namespace game
