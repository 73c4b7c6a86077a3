#include "app/graphics_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

namespace {

using nlohmann::json;

struct Loaded {
    bool exists = false;
    std::optional<json> document;  // empty when the file exists but does not parse
    std::string error;
};

Loaded load(const std::filesystem::path& file) {
    Loaded l;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return l;
    l.exists = true;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        l.error = file.string() + ": cannot be read";
        return l;
    }
    try {
        json doc = json::parse(text.str());
        if (!doc.is_object()) {
            l.error = file.string() + ": the settings file is not a JSON object";
            return l;
        }
        l.document = std::move(doc);
    } catch (const json::parse_error& e) {
        l.error = file.string() + ": the settings file does not parse (" + e.what() + ")";
    }
    return l;
}

}  // namespace

GraphicsSettingsRead readGraphicsSettings(const std::filesystem::path& file) {
    GraphicsSettingsRead r;
    Loaded l = load(file);
    if (!l.document) {
        r.warning = l.error;
        return r;
    }
    auto it = l.document->find("graphics");
    if (it == l.document->end()) return r;
    if (!it->is_object()) {
        r.warning = file.string() + ": \"graphics\" is not an object; the defaults are used";
        return r;
    }
    GraphicsSettings s;
    std::string bad;
    auto note = [&](const char* key) { bad += std::string(bad.empty() ? "" : ", ") + key; };
    const json& g = *it;
    if (auto v = g.find("shadows"); v != g.end()) {
        if (v->is_boolean())
            s.shadows = v->get<bool>();
        else
            note("shadows");
    }
    if (auto v = g.find("shadowMapSize"); v != g.end()) {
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
    if (auto v = g.find("chosen"); v != g.end() && v->is_string()) s.chosen = v->get<std::string>();
    if (auto v = g.find("renderer"); v != g.end() && v->is_string()) s.renderer = v->get<std::string>();
    if (!bad.empty())
        r.warning =
            file.string() + ": graphics: " + bad +
            " ignored (shadows: true or false; shadowMapSize: 256 to 4096; resolutionScale: 0.25 to 1)";
    r.settings = s;
    return r;
}

std::optional<std::string> writeGraphicsSettings(const std::filesystem::path& file,
                                                 const GraphicsSettings& settings) {
    Loaded l = load(file);
    if (l.exists && !l.document) return l.error + "; it is left as it is";
    json doc = l.document ? *l.document : json::object();
    json g = {{"shadows", settings.shadows},
              {"shadowMapSize", settings.shadowMapSize},
              {"resolutionScale", settings.resolutionScale},
              {"chosen", settings.chosen}};
    if (!settings.renderer.empty()) g["renderer"] = settings.renderer;
    doc["graphics"] = g;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a crash halfway leaves the old file whole.
    const auto partial = std::filesystem::path(file.string() + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out.good()) return "cannot write " + partial.string();
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return "cannot write " + file.string();
    }
    return std::nullopt;
}

GraphicsSettings softwareRendererChoice(const std::string& renderer) {
    GraphicsSettings s;
    s.shadows = true;
    s.shadowMapSize = 1024;
    s.resolutionScale = 1.0;
    s.chosen = "automatic";
    s.renderer = renderer;
    return s;
}

}  // namespace app
