#include "app/pad_settings.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/scenefile/settings_file.h"
#include "platform/services/printable_text.h"

namespace app {

namespace {
constexpr const char* kSection = "pad";
}

engine::PadBindings readPadBindings(const std::filesystem::path& file, std::ostream& err) {
    using namespace engine;
    PadBindings bindings;
    const auto settingsFile = engine::SettingsFile::read(file);
    // A broken file is reported by the links, which read it first.
    if (settingsFile.state() != engine::SettingsFile::State::Read) return bindings;
    std::vector<std::string> problems;
    const auto entries = settingsFile.texts(kSection, problems);
    for (const auto& problem : problems) err << "truckgame: settings: " << engine::printable(problem) << "\n";
    // Read into a fresh set and bound one by one: a file that gives two actions one control keeps the
    // later one there and swaps the earlier to the later's default, as the page would.
    for (std::size_t i = 0; i < kDriveActions; ++i) {
        const auto action = static_cast<DriveAction>(i);
        const auto it = entries.find(actionName(action));
        if (it == entries.end()) continue;
        if (!PadBindings::bindable(it->second))
            err << "truckgame: settings: " << engine::printable(file.string()) << ": pad."
                << actionName(action) << " \"" << engine::printable(it->second)
                << "\" cannot be bound (the triggers, the left stick's directions, X, Back, the shoulders "
                   "and the stick presses can; A, B, Y, Start and the D-pad are the game's own); "
                << bindings.control(action) << " is used\n";
        else
            bindings.bind(action, it->second);
    }
    return bindings;
}

void keepPadBindings(const std::filesystem::path& file, bool keepChoices, engine::DrivePad& pad,
                     std::ostream& err) {
    pad.bindings = readPadBindings(file, err);
    pad.keep = nullptr;
    if (!keepChoices) return;
    pad.keep = [file, told = false](const engine::PadBindings& now) mutable {
        using namespace engine;
        std::map<std::string, std::string> entries;
        for (std::size_t i = 0; i < kDriveActions; ++i)
            entries[actionName(static_cast<DriveAction>(i))] = now.control(static_cast<DriveAction>(i));
        auto settingsFile = engine::SettingsFile::read(file);
        if (auto problem = settingsFile.writeTexts(kSection, entries); problem && !told) {
            std::cerr << "truckgame: settings: " << engine::printable(*problem) << "\n";
            told = true;
        }
    };
}

}  // namespace app
