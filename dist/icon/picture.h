#pragma once

// A picture as a list of flat shapes painted in order, drawn at any pixel size: the icon is made at
// build time from this description, so each installed size is sharp and no drawing file is kept.

#include <cstdint>
#include <functional>
#include <vector>

namespace icon {

struct Color {
    double r = 0, g = 0, b = 0;  // 0 to 1
};

Color hex(std::uint32_t rgb);

// Positions run from 0 to 1 across the picture, y downwards.
using Region = std::function<bool(double x, double y)>;

struct Shape {
    Region covers;
    std::function<Color(double x, double y)> color;
};

Region roundedBox(double left, double top, double right, double bottom, double radius);
Region disc(double centerX, double centerY, double radius);
Region both(Region a, Region b);

Shape filled(Region region, Color color);
// Colour running from `top` at y = from to `bottom` at y = to.
Shape shaded(Region region, double from, double to, Color top, Color bottom);
// The shape drawn `scale` times its size, about the point (centerX, centerY).
Shape scaled(Shape shape, double scale, double centerX, double centerY);

// size x size RGBA pixels; later shapes cover earlier ones, and what no shape covers is transparent.
// Edges are smoothed by averaging 4 x 4 samples a pixel.
std::vector<std::uint8_t> render(const std::vector<Shape>& shapes, int size);

}  // namespace icon
