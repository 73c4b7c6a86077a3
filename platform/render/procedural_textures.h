#pragma once

// Textures made from code, by name, so the levels need no image files: "asphalt", "road" (asphalt with
// a dashed centre line and solid edge lines along v), "grass", "water" (ripples across u, which the
// water's offset scrolls), "stripes" (red and white bands across u, for barrier rods), "hazard"
// (yellow and black diagonal bands), "checker", "windows" (a building's facade), "dirt", "bricks",
// "glow" (white, its coverage falling off from the middle: a lamp's halo).
// The texture multiplies the renderer's colour: "grass", "water" and "dirt" are light grain for the
// colour to tint; the others carry their own colours and are meant for a white renderer. The pixels
// are sRGB-encoded, as in a picture file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// The texture of that name; no value for a name that is not one of them.
std::optional<Image> proceduralTexture(const std::string& name);

}  // namespace engine::render
