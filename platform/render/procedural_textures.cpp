/*
 * Computes small RGBA pictures from formulas, one per known name. proceduralTexture() picks the
 * formula by comparing names and hands it to paint(), which calls it for each pixel and encodes
 * the linear colour it returns, with full alpha. The glow alone goes on to replace the alpha.
 * Nothing is cached: each call paints the picture anew.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/lattice_hash.h"

namespace engine::render {

namespace {

// The bands, checks, windows, bricks and road dashes repeat every 64 or 128 pixels. Both divide
// 256, so these patterns join up at the edges when the texture repeats; another size has to keep
// that.
constexpr int kSize = 256;

// A repeatable grain, so the same name always gives the same picture.
float noise(int x, int y, int seed) {
    // Each layer of grain below has a seed of its own, so that layers laid over each other do not
    // show the same pattern.
    return latticeHash(x, y, static_cast<std::uint32_t>(seed));
}

struct Rgb {
    float r, g, b;
};

// The textures are made in linear light, as the scenes' colours are, and stored sRGB-encoded as a
// picture file would be (the renderer decodes every texture): the dark greys of asphalt keep their
// steps in 8 bits.
std::uint8_t encoded(float linear) {
    // Formulas may overshoot 1, as the water's crests do; the clamp keeps the result within
    // 0..255, so the cast cannot wrap. Linear 0.2 comes out near 124, where storing it unencoded
    // would give 51.
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(s * 255.0f));
}

Image paint(const std::function<Rgb(int, int)>& pixel) {
    Image image;
    image.width = image.height = kSize;
    image.rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb c = pixel(x, y);
            auto* p = &image.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            p[0] = encoded(c.r);
            p[1] = encoded(c.g);
            p[2] = encoded(c.b);
            p[3] = 255;
        }
    return image;
}

Rgb grey(float v) {
    return {v, v, v};
}

Rgb asphalt(int x, int y) {
    // The integer division gives each 4 x 4 block one value: coarse patches under the per-pixel
    // grain.
    return grey(0.2f + 0.07f * noise(x, y, 1) + 0.03f * noise(x / 4, y / 4, 9));
}

}  // namespace

std::optional<Image> proceduralTexture(const std::string& name) {
    constexpr float pi = 3.14159265f;
    if (name == "asphalt") return paint(asphalt);
    if (name == "road")
        return paint([](int x, int y) {
            // u across the road, v along it: edge lines near both sides, a dashed line in the middle.
            const float u = static_cast<float>(x) / kSize;
            // At 256 pixels each edge line covers 6 columns, 11 to 16 and 240 to 245; the middle
            // line covers 126 to 130, with 64 rows painted and 64 bare.
            const bool edge = (u > 0.04f && u < 0.065f) || (u > 0.935f && u < 0.96f);
            const bool centre = u > 0.49f && u < 0.51f && (y % 128) < 64;
            if (edge || centre) return Rgb{0.95f, 0.95f, 0.9f};
            return asphalt(x, y);
        });
    if (name == "grass")
        return paint([](int x, int y) {
            const float n = 0.7f * noise(x, y, 2) + 0.3f * noise(x / 8, y / 8, 3);
            return Rgb{0.85f + 0.25f * n, 0.9f + 0.2f * n, 0.8f + 0.2f * n};
        });
    if (name == "water")
        return paint([](int x, int y) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            // Four whole waves across u and one whole sway along v, so the ripples meet at all
            // four edges.
            const float wave = 0.5f + 0.5f * std::sin(2 * pi * (4 * u + 0.3f * std::sin(2 * pi * v)));
            // On a crest the foam lifts all three channels above 1, which encoded() clips to pure
            // white.
            const float foam = wave > 0.92f ? 0.35f : 0.0f;
            return Rgb{0.75f + 0.3f * wave + foam, 0.8f + 0.25f * wave + foam, 0.9f + 0.15f * wave + foam};
        });
    if (name == "glow") {
        // White, its coverage falling off smoothly from the middle to nothing at the rim.
        Image image = paint([](int, int) { return Rgb{1, 1, 1}; });
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Measured at pixel centres, which keeps the disc symmetric: x 0 gives about
                // -0.996 and x 255 about 0.996.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Alpha is coverage, not colour, so it skips the sRGB curve. Halfway to the rim
                // fall is 0.5 and the byte 64; in the corners the clamp has made it 0.
                image.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(fall * fall * 255.0f));
            }
        return image;
    }
    if (name == "stripes")
        return paint([](int x, int) { return (x / 32) % 2 == 0 ? Rgb{0.9f, 0.05f, 0.05f} : Rgb{1, 1, 1}; });
    if (name == "hazard")
        return paint([](int x, int y) {
            return ((x + y) / 32) % 2 == 0 ? Rgb{1, 0.8f, 0} : Rgb{0.05f, 0.05f, 0.05f};
        });
    if (name == "checker")
        return paint([](int x, int y) { return ((x / 32) + (y / 32)) % 2 == 0 ? grey(1) : grey(0.08f); });
    if (name == "windows")
        return paint([](int x, int y) {
            const int cx = x % 64, cy = y % 64;
            const bool glass = cx > 12 && cx < 52 && cy > 14 && cy < 50;
            // Dividing by the cell size gives each pane a single shade of blue.
            if (glass) return Rgb{0.35f, 0.45f, 0.6f + 0.2f * noise(x / 64, y / 64, 4)};
            return grey(0.9f + 0.1f * noise(x, y, 5));
        });
    if (name == "dirt")
        return paint([](int x, int y) {
            const float n = 0.6f * noise(x, y, 6) + 0.4f * noise(x / 16, y / 16, 7);
            return grey(0.7f + 0.35f * n);
        });
    if (name == "bricks")
        return paint([](int x, int y) {
            const int row = y / 32;
            // Odd rows shift by half a brick: the joint at x 0 in row 0 lies at x 32 in row 1.
            const int bx = (x + (row % 2) * 32) % 64;
            const bool mortar = (y % 32) < 3 || bx < 3;
            return mortar ? grey(0.75f) : grey(0.55f + 0.2f * noise(x / 8, y / 8, 8));
        });
    return std::nullopt;
}

}  // namespace engine::render
