#include "frontend/SettingsPage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/services/services.h"

namespace game {

namespace {
// Ten steps from silent to full: fine enough to hear, coarse enough to reach with a few taps.
constexpr double kVolumeStep = 0.1;

std::string percent(double v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}
}  // namespace

REGISTER_CLASS(SettingsPage) {
    c.field("musicValue", &SettingsPage::musicValue)
        .field("effectsValue", &SettingsPage::effectsValue)
        .field("musicBar", &SettingsPage::musicBar)
        .field("effectsBar", &SettingsPage::effectsBar)
        .field("barWidth", &SettingsPage::barWidth)
        .op("SettingsFunction", &SettingsPage::SettingsFunction,
            {"Open", "Close", "MusicDown", "MusicUp", "EffectsDown", "EffectsUp"});
}

void SettingsPage::SettingsFunction(std::string command) {
    auto& sound = engine().services().sound;
    if (command == "Open") {
        gameObject().SetActive(true);
    } else if (command == "Close") {
        gameObject().SetActive(false);
        return;
    } else if (command == "MusicDown") {
        step(sound.music, -kVolumeStep);
    } else if (command == "MusicUp") {
        step(sound.music, kVolumeStep);
    } else if (command == "EffectsDown") {
        step(sound.effects, -kVolumeStep);
    } else if (command == "EffectsUp") {
        step(sound.effects, kVolumeStep);
    }
    show();
}

void SettingsPage::step(double& volume, double by) {
    // Whole steps, so that ten presses down from any value reach silence exactly.
    const double next = std::clamp(std::round((volume + by) / kVolumeStep) * kVolumeStep, 0.0, 1.0);
    if (next == volume) return;
    volume = next;
    auto& sound = engine().services().sound;
    if (sound.keep) sound.keep(sound);
}

void SettingsPage::show() {
    const auto& sound = engine().services().sound;
    if (musicValue) musicValue->text = percent(sound.music);
    if (effectsValue) effectsValue->text = percent(sound.effects);
    if (musicBar) musicBar->size.x = barWidth * sound.music;
    if (effectsBar) effectsBar->size.x = barWidth * sound.effects;
}

}  // namespace game
