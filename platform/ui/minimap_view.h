#pragma once

// The minimap as it lands on the screen: its roads as polygons cut to the map's box, the truck's
// arrow in the middle and the target's mark (held to the rim, pointing the way, when it lies beyond
// the map's range). Kept apart from drawing so that it can be checked without a window.

#include <array>
#include <vector>

#include "platform/ui/hud_widgets.h"
#include "platform/ui/screen_layout.h"

namespace engine::ui {

struct MapPoint {
    double x = 0, y = 0;
};

struct MapPicture {
    std::vector<std::vector<MapPoint>> roads;  // convex, inside the box
    std::array<MapPoint, 3> truck{};           // tip first, pointing up the screen
    bool hasTruck = false;
    MapPoint target;
    bool hasTarget = false;
    bool targetBeyond = false;  // out of range: drawn on the rim
};

// Where a ground point (x, z) of the world falls in `box`, heading up round the truck.
MapPoint mapPoint(const Minimap& map, const ScreenBox& box, double x, double z);
MapPicture mapPicture(const Minimap& map, const ScreenBox& box);
// A convex polygon cut to the box (Sutherland-Hodgman); empty when nothing of it is inside.
std::vector<MapPoint> clipToBox(const std::vector<MapPoint>& polygon, const ScreenBox& box);

}  // namespace engine::ui
