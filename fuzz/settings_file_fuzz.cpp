// Fuzz target: any bytes as the game's settings file, read and written the ways the game does: the
// links (which fill in the shipped addresses), the graphics section (read, then written back), every
// section's texts. A file must be taken or reported with a line naming it; nothing may crash. A writer
// keeps every other section as it read it, and a file it does not write stays byte for byte as it was.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/graphics_settings.h"
#include "app/link_settings.h"
#include "fuzz/scene_folder.h"
#include "platform/scenefile/settings_file.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsFile;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the document's sections, as a plain JSON reader sees them (none when it cannot read it).
std::vector<std::string> sectionNames(std::string_view text) {
    std::vector<std::string> names;
    const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_object())
        for (const auto& [name, value] : root.items()) names.push_back(name);
    return names;
}

// What a writer of `written` may change: that section; the others must read as before.
void checkOthersKept(const SettingsFile& before, const fs::path& path, const std::string& bytesBefore,
                     std::string_view written) {
    const std::string bytesAfter = bytesOf(path);
    if (bytesAfter == bytesBefore) return;
    // The file was written: only a file that read well may be, and it must read well again.
    if (before.state() == SettingsFile::State::Broken) __builtin_trap();
    const SettingsFile after = SettingsFile::read(path);
    if (after.state() != SettingsFile::State::Read) __builtin_trap();
    for (const std::string& name : sectionNames(bytesBefore))
        if (name != written && before.section(name) != after.section(name)) __builtin_trap();
}

bool namesTheFile(const std::string& problem, const fs::path& path) {
    return problem.find(path.string()) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchScenes folder(fuzzing::memoryFolder());
    const fs::path path = folder.path() / "settings.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    folder.fill({{"settings.json", input}});

    const SettingsFile before = SettingsFile::read(path);
    if (before.state() == SettingsFile::State::Broken && !namesTheFile(before.problem(), path))
        __builtin_trap();
    for (const std::string& name : sectionNames(input)) {
        std::vector<std::string> problems;
        before.texts(name, problems);
        for (const std::string& problem : problems)
            if (!namesTheFile(problem, path)) __builtin_trap();
    }

    std::ostringstream err;
    app::loadLinks(path, /*writeDefaults=*/true, err);
    checkOthersKept(before, path, input, "links");

    const std::string bytesBeforeGraphics = bytesOf(path);
    const SettingsFile beforeGraphics = SettingsFile::read(path);
    const app::GraphicsSettingsRead graphics = app::readGraphicsSettings(path);
    app::writeGraphicsSettings(path, graphics.settings.value_or(app::GraphicsSettings{}));
    checkOthersKept(beforeGraphics, path, bytesBeforeGraphics, "graphics");
    return 0;
}
