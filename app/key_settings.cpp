/*
 * Fills the driving keys from the settings file and, when choices are to be kept, installs the
 * callback that writes them back. Reading lays the file's entries over the default bindings, so an
 * action that is absent or refused stays as it was.
 */
#include "app/key_settings.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/scenefile/settings_file.h"
#include "platform/services/printable_text.h"

namespace app {

namespace {
constexpr const char* kSection = "keys";
}

engine::KeyBindings readKeyBindings(const std::filesystem::path& file, std::ostream& err) {
    using namespace engine;
    KeyBindings bindings;
    const auto settingsFile = engine::SettingsFile::read(file);
    // A broken file is reported by the links, which read it first.
    if (settingsFile.state() != engine::SettingsFile::State::Read) return bindings;
    std::vector<std::string> problems;
    const auto entries = settingsFile.texts(kSection, problems);
    // Problems do not end the reading: the entries that did come back are still applied below.
    for (const auto& problem : problems) err << "truckgame: settings: " << engine::printable(problem) << "\n";
    for (std::size_t i = 0; i < kDriveActions; ++i) {
        const auto action = static_cast<DriveAction>(i);
        const auto it = entries.find(actionName(action));
        if (it == entries.end()) continue;
        // The refused key is not bound, so bindings.key names the key that stays in force.
        if (it->second.empty() || KeyBindings::reserved(it->second))
            err << "truckgame: settings: " << engine::printable(file.string()) << ": keys."
                << actionName(action) << " \"" << engine::printable(it->second)
                << "\" cannot be bound (Escape, Return, Tab, H and the arrows are the game's own); "
                << bindings.key(action) << " is used\n";
        else
            bindings.bind(action, it->second);
    }
    return bindings;
}

void keepKeyBindings(const std::filesystem::path& file, bool keepChoices, engine::DriveKeys& keys,
                     std::ostream& err) {
    keys.bindings = readKeyBindings(file, err);
    // Cleared first, so that without keepChoices no callback from an earlier call goes on writing.
    keys.keep = nullptr;
    if (!keepChoices) return;
    // The file path is captured by value because the callback outlives this call. The flag told
    // lives in the callback, so a save that keeps failing is reported once.
    keys.keep = [file, told = false](const engine::KeyBindings& now) mutable {
        using namespace engine;
        std::map<std::string, std::string> entries;
        // Writes all the actions, including those still on their default key.
        for (std::size_t i = 0; i < kDriveActions; ++i)
            entries[actionName(static_cast<DriveAction>(i))] = now.key(static_cast<DriveAction>(i));
        auto settingsFile = engine::SettingsFile::read(file);
        if (auto problem = settingsFile.writeTexts(kSection, entries); problem && !told) {
            std::cerr << "truckgame: settings: " << engine::printable(*problem) << "\n";
            told = true;
        }
    };
}

}  // namespace app
