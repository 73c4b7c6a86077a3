/*
 * Carries the steering sensitivity from the settings file to the vehicle controls and back.
 * keepSteeringSensitivity applies what readSteeringSettings found and can then install a callback
 * that hands each new value to writeSteeringSettings. The reader returns a usable value in every
 * case it handles, with a warning if the entry was wrong. The writer reads the file afresh and
 * changes one key of one section.
 */
#include "app/steering_settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>

#include "platform/scenefile/settings_file.h"
#include "platform/services/printable_text.h"

namespace app {

namespace {
constexpr const char* kSection = "steering";
}

SteeringSettingsRead readSteeringSettings(const std::filesystem::path& file) {
    SteeringSettingsRead r;
    const auto settingsFile = engine::SettingsFile::read(file);
    // A broken file is reported by the links, which read it first.
    if (settingsFile.state() != engine::SettingsFile::State::Read) return r;
    const auto section = settingsFile.section(kSection);
    if (!section) return r;
    if (!section->is_object()) {
        r.warning = file.string() + ": \"steering\" is not an object; the steering sensitivity stays at 1";
        return r;
    }
    // A section without this key is no mistake: the default stays and no warning is given.
    const auto v = section->find("sensitivity");
    if (v == section->end()) return r;
    // The type is tested first because get<double>() throws on a string. The limits themselves are
    // accepted; a 3 is above the upper one, so it is quoted in the warning and the default stays.
    if (v->is_number() && v->get<double>() >= engine::kMinSteeringSensitivity &&
        v->get<double>() <= engine::kMaxSteeringSensitivity)
        r.sensitivity = v->get<double>();
    else
        r.warning = file.string() + ": steering.sensitivity " + v->dump() +
                    " ignored (a number from 0.5 to 2); 1 is used";
    return r;
}

std::optional<std::string> writeSteeringSettings(const std::filesystem::path& file, double sensitivity) {
    auto settingsFile = engine::SettingsFile::read(file);
    if (settingsFile.state() == engine::SettingsFile::State::Broken)
        return settingsFile.problem() + "; it is left as it is";
    // The section is rebuilt from the old entries, in their order, before the one key is set.
    // Starting from an empty object also covers a missing section or one that is no object.
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    if (auto old = settingsFile.section(kSection); old && old->is_object())
        for (auto it = old->begin(); it != old->end(); ++it) section[it.key()] = *it;
    // Tenths, as the page steps it: no 1.2000000000000002 in a file a player may read.
    section["sensitivity"] = std::round(sensitivity * 100) / 100;
    return settingsFile.writeSection(kSection, section);
}

void keepSteeringSensitivity(const std::filesystem::path& file, bool keepChoices,
                             engine::VehicleControls& controls, std::ostream& err) {
    const SteeringSettingsRead read = readSteeringSettings(file);
    if (!read.warning.empty()) err << "truckgame: settings: " << engine::printable(read.warning) << "\n";
    controls.setSteeringSensitivity(read.sensitivity);
    controls.keepSteering = nullptr;
    if (!keepChoices) return;
    // Installed after the loaded value was set, so loading does not write the file through this
    // callback. It owns its copy of the path, and told limits it to one message for its whole
    // life.
    controls.keepSteering = [file, told = false](double now) mutable {
        if (auto problem = writeSteeringSettings(file, now); problem && !told) {
            std::cerr << "truckgame: settings: " << engine::printable(*problem) << "\n";
            told = true;
        }
    };
}

}  // namespace app
