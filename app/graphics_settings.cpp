/*
 * Loads and saves the picture settings as one section of a shared file, and maps them to and from
 * the named quality rungs. Reading starts from the defaults and replaces a value when the file's
 * own passes its check, so one bad entry does not cost the others. A negative multisamples means
 * "not given" throughout: it is left out when writing and resolved by multisamplesFor when
 * drawing.
 */
#include "app/graphics_settings.h"

#include <nlohmann/json.hpp>

#include "platform/scenefile/settings_file.h"

namespace app {

using nlohmann::json;

// A broken file or a section that is not an object gives a warning and no settings; an absent
// section gives neither. Otherwise there are settings, with a warning as well if values were
// refused.
GraphicsSettingsRead readGraphicsSettings(const std::filesystem::path& file) {
    GraphicsSettingsRead r;
    const auto settingsFile = engine::SettingsFile::read(file);
    if (settingsFile.state() == engine::SettingsFile::State::Broken) {
        r.warning = settingsFile.problem();
        return r;
    }
    const auto section = settingsFile.section("graphics");
    if (!section) return r;
    if (!section->is_object()) {
        r.warning = file.string() + ": \"graphics\" is not an object; the defaults are used";
        return r;
    }
    GraphicsSettings s;
    std::string bad;
    auto note = [&](const char* key) { bad += std::string(bad.empty() ? "" : ", ") + key; };
    const json& g = *section;
    if (auto v = g.find("shadows"); v != g.end()) {
        if (v->is_boolean())
            s.shadows = v->get<bool>();
        else
            note("shadows");
    }
    if (auto v = g.find("shadowMapSize"); v != g.end()) {
        // The range is tested as long long before the value is narrowed to int: 4294967552 could
        // otherwise wrap to 256 and pass. A number written as 2048.0 is not an integer and is
        // refused.
        if (v->is_number_integer() && v->get<long long>() >= 256 && v->get<long long>() <= 4096)
            s.shadowMapSize = v->get<int>();
        else
            note("shadowMapSize");
    }
    if (auto v = g.find("resolutionScale"); v != g.end()) {
        if (v->is_number() && v->get<double>() >= 0.25 && v->get<double>() <= 1.0)
            s.resolutionScale = v->get<double>();
        else
            note("resolutionScale");
    }
    if (auto v = g.find("multisamples"); v != g.end()) {
        // 0 is a real choice, no anti-aliasing. A written -1 is refused; leaving the key out is
        // how a file asks for the renderer's default.
        if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 16)
            s.multisamples = v->get<int>();
        else
            note("multisamples");
    }
    if (auto v = g.find("chosen"); v != g.end() && v->is_string()) s.chosen = v->get<std::string>();
    if (auto v = g.find("renderer"); v != g.end() && v->is_string()) s.renderer = v->get<std::string>();
    if (!bad.empty())
        r.warning =
            file.string() + ": graphics: " + bad +
            " ignored (shadows: true or false; shadowMapSize: 256 to 4096; resolutionScale: 0.25 to 1; "
            "multisamples: 0 to 16)";
    r.settings = s;
    return r;
}

std::optional<std::string> writeGraphicsSettings(const std::filesystem::path& file,
                                                 const GraphicsSettings& settings) {
    // Read again at the moment of saving, so the other sections are written back as they stand on
    // disk now.
    auto settingsFile = engine::SettingsFile::read(file);
    if (settingsFile.state() == engine::SettingsFile::State::Broken)
        return settingsFile.problem() + "; it is left as it is";
    nlohmann::ordered_json g = {{"shadows", settings.shadows},
                                {"shadowMapSize", settings.shadowMapSize},
                                {"resolutionScale", settings.resolutionScale},
                                {"chosen", settings.chosen}};
    if (settings.multisamples >= 0) g["multisamples"] = settings.multisamples;
    if (!settings.renderer.empty()) g["renderer"] = settings.renderer;
    return settingsFile.writeSection("graphics", g);
}

int multisamplesFor(const GraphicsSettings& settings, bool softwareRenderer) {
    if (settings.multisamples >= 0) return settings.multisamples;
    return softwareRenderer ? 0 : 4;
}

// Leaves multisamples at -1, which multisamplesFor turns into 0 on a software renderer.
GraphicsSettings softwareRendererChoice(const std::string& renderer) {
    GraphicsSettings s;
    s.shadows = true;
    s.shadowMapSize = 1024;
    s.resolutionScale = 1.0;
    s.chosen = "automatic";
    s.renderer = renderer;
    return s;
}

namespace {
struct Rung {
    const char* name;
    bool shadows;
    int shadowMapSize;
    double resolutionScale;
};
// From the full picture down to what a slow machine holds: the shadows go last but one.
constexpr Rung kRungs[] = {
    {"High", true, 2048, 1.0}, {"Medium", true, 1024, 0.75}, {"Low", false, 1024, 0.5}};
}  // namespace

// An unknown rung name returns base unchanged. "chosen" also comes from base, so "Low" laid over
// an automatic choice still reads as "Automatic" until the caller changes it.
GraphicsSettings qualityRung(const std::string& rung, const GraphicsSettings& base) {
    GraphicsSettings s = base;
    for (const Rung& r : kRungs)
        if (rung == r.name) {
            s.shadows = r.shadows;
            s.shadowMapSize = r.shadowMapSize;
            s.resolutionScale = r.resolutionScale;
        }
    return s;
}

std::string qualityRungOf(const GraphicsSettings& settings) {
    // The game's own pick on a software renderer keeps stepping while playing: whatever rung its
    // values match now, the player should read that the game is choosing.
    if (settings.chosen == "automatic") return "Automatic";
    // The map size does not count for a rung without shadows: no shadows, 4096 and 0.5 is still
    // "Low". Shadows with 1024 at scale 1.0 match no rung and give "Custom".
    for (const Rung& r : kRungs)
        if (settings.shadows == r.shadows && settings.resolutionScale == r.resolutionScale &&
            (!r.shadows || settings.shadowMapSize == r.shadowMapSize))
            return r.name;
    return "Custom";
}

}  // namespace app
