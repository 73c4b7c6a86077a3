#include "app/link_settings.h"

#include <vector>

#include "frontend/outbound_links.h"
#include "platform/scenefile/settings_file.h"
#include "platform/services/printable_text.h"

namespace app {

namespace {
constexpr const char* kSection = "links";
}

LinkAddresses loadLinks(const std::optional<std::filesystem::path>& path, bool writeDefaults,
                        std::ostream& err) {
    LinkAddresses links;
    for (const auto& link : game::links::shipped()) links.emplace(link.name, link.address);
    if (!path) return links;

    auto file = engine::SettingsFile::read(*path);
    if (file.state() == engine::SettingsFile::State::Broken) {
        err << "truckgame: settings: " << engine::printable(file.problem())
            << "; the shipped links are used\n";
        return links;
    }
    std::vector<std::string> problems;
    const auto given = file.texts(kSection, problems);
    // Keys and texts are the player's: a message that quotes them stays one line.
    for (const auto& problem : problems) err << "truckgame: settings: " << engine::printable(problem) << "\n";

    std::map<std::string, std::string> missing;
    for (const auto& link : game::links::shipped()) {
        const std::string name(link.name);
        if (auto it = given.find(name); it != given.end())
            links[name] = it->second;
        else
            missing.emplace(name, link.address);
    }
    // A link given in a form the game cannot use is the player's to fix; it is not overwritten.
    if (writeDefaults && problems.empty() && !missing.empty()) {
        if (auto problem = file.writeTexts(kSection, missing))
            err << "truckgame: settings: " << engine::printable(*problem) << "\n";
    }
    return links;
}

}  // namespace app
