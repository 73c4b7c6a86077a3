#pragma once

// The "graphics" section of the settings file (engine::defaultSettingsPath(), or the file of
// --settings): shadows on or off, the shadow map's size, the share of the window's resolution
// the 3D picture is drawn at, and the samples per pixel of its anti-aliasing. The file is shared: other
// sections belong to other parts of the game, so writing reads the file first and keeps them, and a file that
// does not parse is never overwritten.
//
//   {"graphics": {"shadows": true, "shadowMapSize": 2048, "resolutionScale": 1.0, "multisamples": 4,
//                 "chosen": "player"}}
//
// "chosen" says who chose the values: "player", or "automatic" when the game picked them for a
// software renderer; an automatic choice is made again when the renderer changes.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct GraphicsSettings {
    bool shadows = true;
    int shadowMapSize = 2048;
    double resolutionScale = 1.0;
    // Samples per pixel of the anti-aliasing; not given (-1): the renderer's own default, 4 on a GPU,
    // where they cost little, and none on a software renderer, where they would cost two to three
    // times the picture's time.
    int multisamples = -1;
    std::string chosen = "player";
    std::string renderer;  // the renderer an automatic choice was made for
};

// What reading found: the section (when there is one), and a warning naming the file and what was
// wrong (a file that does not parse, a value of the wrong kind, which is then left at its default).
struct GraphicsSettingsRead {
    std::optional<GraphicsSettings> settings;
    std::string warning;
};

GraphicsSettingsRead readGraphicsSettings(const std::filesystem::path& file);

// Replaces the "graphics" section and keeps every other one; an error text when the file exists but
// does not parse (it is left as it is) or cannot be written.
std::optional<std::string> writeGraphicsSettings(const std::filesystem::path& file,
                                                 const GraphicsSettings& settings);

// The samples per pixel to draw with: the settings' own, or the default of the renderer.
int multisamplesFor(const GraphicsSettings& settings, bool softwareRenderer);

// The settings that hold 60 frames per second on a software renderer (Mesa's llvmpipe) at 1280x720.
GraphicsSettings softwareRendererChoice(const std::string& renderer);

// The settings page's rungs by name ("High", "Medium", "Low"), over `base` (whose anti-aliasing stays);
// and the name of the rung `settings` are, or "Custom".
GraphicsSettings qualityRung(const std::string& rung, const GraphicsSettings& base);
std::string qualityRungOf(const GraphicsSettings& settings);

}  // namespace app
