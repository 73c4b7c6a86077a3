#pragma once

// The graphics quality the settings page offers: a few rungs of the renderer's settings (shadows, the
// shadow map, the share of the resolution), chosen by name. The window applies a choice at once and
// keeps it in the settings file's "graphics" section as the player's; without a window nobody does.

#include <functional>
#include <string>

namespace engine {

struct GraphicsQuality {
    // "High", "Medium", "Low", "Automatic" while the game picks them itself, or "Custom" for values
    // of the settings file that are none of them.
    std::string rung = "High";
    // Applies and keeps a rung by name; empty where no picture is drawn (headless, scenarios).
    std::function<void(const std::string&)> choose;
};

}  // namespace engine
