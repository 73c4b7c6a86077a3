/*
 * Builds pictures out of closures: the region makers return point tests, the shape makers pair a
 * test with a colour function, and render calls both at its sample points. Nothing is evaluated
 * while a shape is being built, so wrapping one in another only adds calls per sample. Geometry
 * stays in 0 to 1 units until render turns samples into pixels.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>

namespace icon {

Color hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Region roundedBox(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom) return false;
        // Inside the box; only the corner squares need the distance to their corner circle.
        const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
        const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
        // Between the corners dx or dy is 0 and the test passes. With left = top = 0 and radius
        // 0.2, the point (0.05, 0.05) gives 0.15 twice, and 0.045 > 0.04 leaves it out.
        return dx * dx + dy * dy <= radius * radius;
    };
}

Region disc(double centerX, double centerY, double radius) {
    return [=](double x, double y) {
        const double dx = x - centerX, dy = y - centerY;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Region both(Region a, Region b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Shape filled(Region region, Color color) {
    return {std::move(region), [color](double, double) { return color; }};
}

Shape shaded(Region region, double from, double to, Color top, Color bottom) {
    return {std::move(region), [=](double, double y) {
                // The clamp holds the end colours beyond the two heights; from and to must differ,
                // as their distance is the divisor.
                const double t = std::clamp((y - from) / (to - from), 0.0, 1.0);
                return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                             top.b + (bottom.b - top.b) * t};
            }};
}

Shape scaled(Shape shape, double scale, double centerX, double centerY) {
    // Maps the sample point back instead of moving the shape: at scale 0.7 about 0.5, 0.15 is
    // looked up at 0. The scale must not be 0.
    auto unscale = [=](double v, double center) { return center + (v - center) / scale; };
    return {[=, covers = std::move(shape.covers)](double x, double y) {
                return covers(unscale(x, centerX), unscale(y, centerY));
            },
            [=, color = std::move(shape.color)](double x, double y) {
                return color(unscale(x, centerX), unscale(y, centerY));
            }};
}

std::vector<std::uint8_t> render(const std::vector<Shape>& shapes, int size) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    auto channel = [](double value) { return static_cast<std::uint8_t>(std::lround(value * 255.0)); };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Premultiplied sums, so a half-covered edge pixel keeps the colour of what covers it.
            double r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / size;
                    const double y = (py + (sy + 0.5) / kSamples) / size;
                    // Searches from the last painted shape, so the first hit is the topmost one
                    // and hides the rest.
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
                        if (!shape->covers(x, y)) continue;
                        const Color c = shape->color(x, y);
                        r += c.r, g += c.g, b += c.b, covered += 1;
                        break;
                    }
                }
            }
            // Without this exit an empty pixel would divide by zero below.
            if (covered == 0) {
                pixels.insert(pixels.end(), {0, 0, 0, 0});
                continue;
            }
            // Eight white samples of 16 give 8 / 8, full white, with alpha 0.5 stored as 128.
            pixels.insert(pixels.end(), {channel(r / covered), channel(g / covered), channel(b / covered),
                                         channel(covered / (kSamples * kSamples))});
        }
    }
    return pixels;
}

}  // namespace icon
