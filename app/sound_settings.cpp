/*
 * Moves the two volumes between the settings file and the live SoundLevels. keepSoundLevels fills
 * the levels through readSoundSettings and then, if choices are to be kept, installs a callback
 * that passes each change to writeSoundSettings. A wrong entry comes back as warning text beside
 * usable values, and a failed write as an error text. The file is read again for each write, so
 * the callback holds no copy of its contents.
 */
#include "app/sound_settings.h"

#include <nlohmann/json.hpp>

#include <iostream>

#include "platform/scenefile/settings_file.h"
#include "platform/services/printable_text.h"

namespace app {

namespace {
constexpr const char* kSection = "sound";
}

SoundSettingsRead readSoundSettings(const std::filesystem::path& file) {
    SoundSettingsRead r;
    const auto settingsFile = engine::SettingsFile::read(file);
    // A broken file is reported by the links, which read it first.
    if (settingsFile.state() != engine::SettingsFile::State::Read) return r;
    const auto section = settingsFile.section(kSection);
    if (!section) return r;
    if (!section->is_object()) {
        r.warning = file.string() + ": \"sound\" is not an object; both volumes stay at 1";
        return r;
    }
    std::string bad;
    // Both bounds count as valid, so 0 and 1 are taken. A 1.5 or a string leaves the default and
    // adds its key; with both wrong, bad ends as "sound.music, sound.effects".
    auto take = [&](const char* key, double& into) {
        const auto v = section->find(key);
        if (v == section->end()) return;
        if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 1)
            into = v->get<double>();
        else
            bad += std::string(bad.empty() ? "" : ", ") + "sound." + key;
    };
    take("music", r.levels.music);
    take("effects", r.levels.effects);
    if (!bad.empty()) r.warning = file.string() + ": " + bad + " ignored (a number from 0 to 1); 1 is used";
    return r;
}

std::optional<std::string> writeSoundSettings(const std::filesystem::path& file,
                                              const engine::SoundLevels& levels) {
    auto settingsFile = engine::SettingsFile::read(file);
    if (settingsFile.state() == engine::SettingsFile::State::Broken)
        return settingsFile.problem() + "; it is left as it is";
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    // Copying the old entries first lets unknown keys survive. An old section that is no object is
    // dropped.
    if (auto old = settingsFile.section(kSection); old && old->is_object())
        for (auto it = old->begin(); it != old->end(); ++it) section[it.key()] = *it;
    section["music"] = levels.music;
    section["effects"] = levels.effects;
    return settingsFile.writeSection(kSection, section);
}

void keepSoundLevels(const std::filesystem::path& file, bool keepChoices, engine::SoundLevels& levels,
                     std::ostream& err) {
    const SoundSettingsRead read = readSoundSettings(file);
    if (!read.warning.empty()) err << "truckgame: settings: " << engine::printable(read.warning) << "\n";
    levels.music = read.levels.music;
    levels.effects = read.levels.effects;
    levels.keep = nullptr;
    if (!keepChoices) return;
    // The path is captured by value because the callback outlives this call. told stays true after
    // the first failure, even if a later write succeeds.
    levels.keep = [file, told = false](const engine::SoundLevels& now) mutable {
        if (auto problem = writeSoundSettings(file, now); problem && !told) {
            std::cerr << "truckgame: settings: " << engine::printable(*problem) << "\n";
            told = true;
        }
    };
}

}  // namespace app
