/*
 * Projects the minimap's world data into screen pixels. mapPicture turns each road into a
 * rectangle of ground points, sends its corners through mapPoint and cuts the result with
 * clipToBox, then adds the truck's arrow and the target's mark. mapPoint makes the truck's
 * position the box's centre and its heading the upward direction, which is why the arrow itself
 * needs no turning.
 */
#include "platform/ui/minimap_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr double kDegrees = std::numbers::pi / 180;

// Metres to pixels: the range reaches from the middle to the nearer edge.
double pixelsPerMetre(const Minimap& map, const ScreenBox& box) {
    // A range below 1 counts as 1, which also avoids dividing by zero. A 200 x 100 box with a
    // range of 50 gives 100 / 2 / 50 = 1 pixel per metre.
    return std::min(box.width, box.height) / 2 / std::max(1.0, map.range);
}

// One pass against one edge: corners inside are kept, and a crossing point is added wherever a
// side goes from in to out or back. An empty polygon stays empty.
template <class Inside, class Cross>
std::vector<MapPoint> clipEdge(const std::vector<MapPoint>& in, Inside inside, Cross cross) {
    std::vector<MapPoint> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const MapPoint& a = in[i];
        // The modulo joins the last corner to the first, so the closing side is cut too.
        const MapPoint& b = in[(i + 1) % in.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) out.push_back(cross(a, b));
    }
    return out;
}

}  // namespace

MapPoint mapPoint(const Minimap& map, const ScreenBox& box, double x, double z) {
    // Without a truck the map is not turned, and +z points up.
    const double yaw = (map.hasTruck ? map.truckYaw : 0) * kDegrees;
    const double dx = x - map.truckX, dz = z - map.truckZ;
    const double right = dx * std::cos(yaw) - dz * std::sin(yaw);
    // With a yaw of 90, a point 10 m along +x gives right = 0 and ahead = 10, so it lands straight
    // above the centre.
    const double ahead = dx * std::sin(yaw) + dz * std::cos(yaw);
    const double k = pixelsPerMetre(map, box);
    return {box.centerX() + right * k, box.centerY() - ahead * k};
}

std::vector<MapPoint> clipToBox(const std::vector<MapPoint>& polygon, const ScreenBox& box) {
    const double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
    const auto atX = [](const MapPoint& a, const MapPoint& b, double x) {
        // The divisor is not zero: a crossing is asked for only when a and b lie on different
        // sides of x.
        const double t = (x - a.x) / (b.x - a.x);
        return MapPoint{x, a.y + t * (b.y - a.y)};
    };
    const auto atY = [](const MapPoint& a, const MapPoint& b, double y) {
        const double t = (y - a.y) / (b.y - a.y);
        return MapPoint{a.x + t * (b.x - a.x), y};
    };
    auto p = polygon;
    p = clipEdge(
        p, [&](const MapPoint& q) { return q.x >= x0; },
        [&](const MapPoint& a, const MapPoint& b) { return atX(a, b, x0); });
    p = clipEdge(
        p, [&](const MapPoint& q) { return q.x <= x1; },
        [&](const MapPoint& a, const MapPoint& b) { return atX(a, b, x1); });
    p = clipEdge(
        p, [&](const MapPoint& q) { return q.y >= y0; },
        [&](const MapPoint& a, const MapPoint& b) { return atY(a, b, y0); });
    p = clipEdge(
        p, [&](const MapPoint& q) { return q.y <= y1; },
        [&](const MapPoint& a, const MapPoint& b) { return atY(a, b, y1); });
    // Fewer than three points enclose no area.
    if (p.size() < 3) p.clear();
    return p;
}

MapPicture mapPicture(const Minimap& map, const ScreenBox& box) {
    MapPicture out;
    if (box.width <= 0 || box.height <= 0) return out;
    for (const Minimap::Road& road : map.roads) {
        const double yaw = road.yaw * kDegrees;
        const double ax = std::sin(yaw), az = std::cos(yaw);   // along
        const double cx = std::cos(yaw), cz = -std::sin(yaw);  // across
        std::vector<MapPoint> corners;
        // The corners run round the rectangle in turn; any order that jumped across it would make
        // the outline cross itself.
        for (auto [along, across] : {std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}, std::pair{-1, -1}})
            corners.push_back(mapPoint(map, box,
                                       road.x + ax * along * road.halfLength + cx * across * road.halfWidth,
                                       road.z + az * along * road.halfLength + cz * across * road.halfWidth));
        auto cut = clipToBox(corners, box);
        if (!cut.empty()) out.roads.push_back(std::move(cut));
    }
    if (map.hasTruck) {
        const double s = std::min(box.width, box.height) * 0.07;
        const double x = box.centerX(), y = box.centerY();
        out.truck = {MapPoint{x, y - 1.3 * s}, MapPoint{x + s, y + s}, MapPoint{x - s, y + s}};
        out.hasTruck = true;
    }
    if (map.hasTarget) {
        MapPoint p = mapPoint(map, box, map.targetX, map.targetZ);
        // Beyond the rim: on the rim, in the target's direction, so the map still shows the way.
        const double inset = std::min(box.width, box.height) * 0.08;
        const double hx = box.width / 2 - inset, hy = box.height / 2 - inset;
        const double dx = p.x - box.centerX(), dy = p.y - box.centerY();
        // How many times too far out the target is, by the worse axis. In a 200 x 200 box the
        // inset is 16 and hx and hy are 84: an offset of (168, 42) gives 2, and dividing both
        // parts by it puts the mark at (84, 21), in the same direction.
        const double over = std::max(std::abs(dx) / std::max(1e-9, hx), std::abs(dy) / std::max(1e-9, hy));
        if (over > 1) {
            p = {box.centerX() + dx / over, box.centerY() + dy / over};
            out.targetBeyond = true;
        }
        out.target = p;
        out.hasTarget = true;
    }
    return out;
}

}  // namespace engine::ui
