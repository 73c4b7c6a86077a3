/*
 * Converts the "tilt" section to TiltSettings and back. The reader checks each entry on its own,
 * so one wrong value does not cost the others, and gathers the wrong keys into a single warning.
 * The writer builds the section from the three settings alone, so the caller must pass a complete
 * TiltSettings, not just the changed field.
 */
#include "app/tilt_settings.h"

#include <nlohmann/json.hpp>

#include "platform/scenefile/settings_file.h"

namespace app {

TiltSettingsRead readTiltSettings(const std::filesystem::path& file) {
    TiltSettingsRead r;
    const auto settingsFile = engine::SettingsFile::read(file);
    // Only a file that does not parse is reported here; any other state goes on to the section
    // lookup, where a missing section gives the defaults without a warning.
    if (settingsFile.state() == engine::SettingsFile::State::Broken) {
        r.warning = settingsFile.problem() + "; tilt steering stays off";
        return r;
    }
    const auto section = settingsFile.section("tilt");
    if (!section) return r;
    if (!section->is_object()) {
        r.warning = file.string() + ": \"tilt\" is not an object; tilt steering stays off";
        return r;
    }
    std::string bad;
    // Collects the wrong keys, separated by commas. For {"steering": "yes", "sensitivity": 2} the
    // sensitivity becomes 2, steering keeps its default and the warning names just "steering".
    auto note = [&](const char* key) { bad += std::string(bad.empty() ? "" : ", ") + key; };
    const nlohmann::json& t = *section;
    if (auto v = t.find("steering"); v != t.end()) {
        if (v->is_boolean())
            r.settings.steering = v->get<bool>();
        else
            note("steering");
    }
    if (auto v = t.find("sensitivity"); v != t.end()) {
        if (v->is_number() && v->get<double>() >= engine::kMinTiltSensitivity &&
            v->get<double>() <= engine::kMaxTiltSensitivity)
            r.settings.sensitivity = v->get<double>();
        else
            note("sensitivity");
    }
    if (auto v = t.find("offered"); v != t.end()) {
        if (v->is_boolean())
            r.settings.offered = v->get<bool>();
        else
            note("offered");
    }
    if (!bad.empty())
        r.warning = file.string() + ": tilt: " + bad +
                    " ignored (steering: true or false; sensitivity: 0.5 to 3; offered: true or false)";
    return r;
}

std::optional<std::string> writeTiltSettings(const std::filesystem::path& file,
                                             const engine::TiltSettings& settings) {
    auto settingsFile = engine::SettingsFile::read(file);
    // Stopping here keeps a file with a typing mistake, and the player's other settings in it,
    // from being overwritten.
    if (settingsFile.state() == engine::SettingsFile::State::Broken)
        return settingsFile.problem() + "; it is left as it is";
    return settingsFile.writeSection("tilt", {{"steering", settings.steering},
                                              {"sensitivity", settings.sensitivity},
                                              {"offered", settings.offered}});
}

}  // namespace app
