#include "truck_icon.h"

namespace icon {

namespace {

const Color kInk = hex(0x22262c);  // outlines: dark enough to keep the truck readable at 48 px

// Sky down to `roadTop`, and the road the truck stands on with its centre-line dashes, inside `area`.
void addSkyAndRoad(std::vector<Shape>& shapes, const Region& area, double skyTop, double roadTop,
                   double dashTop, double dashHeight) {
    shapes.push_back(shaded(area, skyTop, roadTop, hex(0x8fd3f7), hex(0x3d93d6)));
    shapes.push_back(filled(both(area, roundedBox(0, roadTop, 1, 1, 0)), hex(0x4b5159)));
    for (double dashLeft : {0.08, 0.38, 0.68})
        shapes.push_back(
            filled(both(area, roundedBox(dashLeft, dashTop, dashLeft + 0.2, dashTop + dashHeight, 0.01)),
                   hex(0xf2f2f2)));
}

// The truck itself, standing with its wheels on y = 0.815.
void addTruck(std::vector<Shape>& shapes) {
    const double line = 0.02;
    auto outlinedBox = [&](double l, double t, double r, double b, double radius, Color fill) {
        shapes.push_back(filled(roundedBox(l, t, r, b, radius), kInk));
        shapes.push_back(
            filled(roundedBox(l + line, t + line, r - line, b - line, radius - line * 0.5), fill));
    };

    // Exhaust stack behind the cab.
    outlinedBox(0.585, 0.2, 0.64, 0.42, 0.015, hex(0xaab2bd));
    // Cargo box with two ribs, cab with its window and headlight.
    outlinedBox(0.07, 0.26, 0.61, 0.68, 0.035, hex(0xf5a623));
    for (double ribLeft : {0.24, 0.42})
        shapes.push_back(filled(roundedBox(ribLeft, 0.31, ribLeft + 0.025, 0.63, 0.01), hex(0xd48612)));
    outlinedBox(0.62, 0.36, 0.93, 0.68, 0.07, hex(0xdb3b2b));
    outlinedBox(0.7, 0.41, 0.87, 0.54, 0.025, hex(0xc4e9ff));
    shapes.push_back(filled(roundedBox(0.885, 0.57, 0.93, 0.63, 0.012), hex(0xffd84a)));

    // Chassis and three wheels.
    shapes.push_back(filled(roundedBox(0.05, 0.64, 0.95, 0.72, 0.02), kInk));
    for (double wheelX : {0.22, 0.43, 0.78}) {
        shapes.push_back(filled(disc(wheelX, 0.72, 0.095), kInk));
        shapes.push_back(filled(disc(wheelX, 0.72, 0.048), hex(0xc9ced6)));
        shapes.push_back(filled(disc(wheelX, 0.72, 0.018), kInk));
    }
}

}  // namespace

std::vector<Shape> truckIcon() {
    std::vector<Shape> shapes;
    addSkyAndRoad(shapes, roundedBox(0.03, 0.03, 0.97, 0.97, 0.2), 0.03, 0.78, 0.875, 0.025);
    addTruck(shapes);
    return shapes;
}

std::vector<Shape> maskableTruckIcon() {
    // A phone cuts the icon to its own outline (a circle, a squircle) that always holds the middle
    // circle of 0.4 radius: the truck shrinks into it, the sky and road reach every edge.
    constexpr double kScale = 0.7;
    constexpr double kMiddle = 0.5;
    auto shrunk = [](double v) { return kMiddle + (v - kMiddle) * kScale; };
    std::vector<Shape> shapes;
    addSkyAndRoad(shapes, roundedBox(0, 0, 1, 1, 0), 0, shrunk(0.78), shrunk(0.875), 0.025 * kScale);
    std::vector<Shape> truck;
    addTruck(truck);
    for (auto& shape : truck) shapes.push_back(scaled(std::move(shape), kScale, kMiddle, kMiddle));
    return shapes;
}

}  // namespace icon
