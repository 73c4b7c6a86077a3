// The minimap as it lands on the screen: heading up round the truck, roads cut to the map's box, and a
// target out of range held on the rim in its own direction.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/minimap_view.h"

namespace engine::ui {
namespace {

const ScreenBox kBox{100, 200, 200, 200};  // centre (200, 300); 100 px from centre to edge

// A map round a truck at (x, z) heading `yaw`; components cannot be copied, so it fills one in place.
Minimap& mapAt(Minimap& m, double x, double z, double yaw, double range = 100) {
    m.range = range;
    m.truckX = x;
    m.truckZ = z;
    m.truckYaw = yaw;
    m.hasTruck = true;
    return m;
}

TEST(MinimapView, GroundPointsTurnWithTheTruckSoThatAheadIsUp) {
    struct Case {
        double yaw, x, z;  // truck heading, and a world point 50 m from the truck
        double sx, sy;     // where it must land
    };
    // At 1 px per metre: 50 m ahead is 50 px above the centre, whatever way the truck faces.
    for (const Case& c :
         {Case{0, 0, 50, 200, 250}, Case{0, 50, 0, 250, 300}, Case{90, 50, 0, 200, 250},
          Case{90, 0, 50, 150, 300}, Case{180, 0, -50, 200, 250}, Case{-90, 0, 50, 250, 300}}) {
        Minimap m;
        const MapPoint p = mapPoint(mapAt(m, 0, 0, c.yaw), kBox, c.x, c.z);
        EXPECT_NEAR(p.x, c.sx, 1e-6) << "yaw " << c.yaw << " point " << c.x << ", " << c.z;
        EXPECT_NEAR(p.y, c.sy, 1e-6) << "yaw " << c.yaw << " point " << c.x << ", " << c.z;
    }
    // The truck's own place is the middle; the range sets the scale.
    Minimap m, wide;
    const MapPoint middle = mapPoint(mapAt(m, 30, -40, 17), kBox, 30, -40);
    EXPECT_NEAR(middle.x, 200, 1e-9);
    EXPECT_NEAR(middle.y, 300, 1e-9);
    EXPECT_NEAR(mapPoint(mapAt(wide, 0, 0, 0, 200), kBox, 0, 50).y, 275, 1e-9);
}

TEST(MinimapView, ARoadIsCutToTheBoxAndOneOutOfSightIsLeftOut) {
    Minimap m;
    mapAt(m, 0, 0, 0);
    m.roads.push_back({0, 0, 6, 400, 0});     // the road the truck is on, far longer than the map
    m.roads.push_back({500, 500, 6, 50, 0});  // far away
    m.roads.push_back({0, 60, 6, 200, 90});   // a crossing road 60 m ahead
    const MapPicture picture = mapPicture(m, kBox);
    ASSERT_EQ(picture.roads.size(), 2u);
    for (const auto& road : picture.roads)
        for (const MapPoint& p : road) {
            EXPECT_GE(p.x, kBox.x - 1e-9);
            EXPECT_LE(p.x, kBox.x + kBox.width + 1e-9);
            EXPECT_GE(p.y, kBox.y - 1e-9);
            EXPECT_LE(p.y, kBox.y + kBox.height + 1e-9);
        }
    // The long road spans the map top to bottom, 12 px wide round the middle.
    const auto& along = picture.roads[0];
    const auto [minX, maxX] = std::minmax_element(
        along.begin(), along.end(), [](const MapPoint& a, const MapPoint& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        along.begin(), along.end(), [](const MapPoint& a, const MapPoint& b) { return a.y < b.y; });
    EXPECT_NEAR(minX->x, 194, 1e-6);
    EXPECT_NEAR(maxX->x, 206, 1e-6);
    EXPECT_NEAR(minY->y, 200, 1e-6);
    EXPECT_NEAR(maxY->y, 400, 1e-6);
    // The crossing road lies across, 60 px above the middle.
    for (const MapPoint& p : picture.roads[1]) EXPECT_NEAR(p.y, 240, 6 + 1e-6);
}

TEST(MinimapView, ATargetBeyondTheRangeSitsOnTheRimInItsDirection) {
    Minimap m;
    mapAt(m, 0, 0, 0);
    m.hasTarget = true;
    m.targetX = 0;
    m.targetZ = 40;
    MapPicture near = mapPicture(m, kBox);
    ASSERT_TRUE(near.hasTarget);
    EXPECT_FALSE(near.targetBeyond);
    EXPECT_NEAR(near.target.y, 260, 1e-9);
    m.targetX = 1000;  // far off to the right, a little ahead
    m.targetZ = 100;
    const MapPicture far = mapPicture(m, kBox);
    EXPECT_TRUE(far.targetBeyond);
    EXPECT_GT(far.target.x, 280);  // at the right-hand rim, inside the box
    EXPECT_LT(far.target.x, kBox.x + kBox.width);
    EXPECT_LT(far.target.y, 300);  // a little above the middle: ahead
    EXPECT_GT(far.target.y, 280);
}

TEST(MinimapView, ClippingKeepsWhatIsInsideAndDropsWhatIsNot) {
    const ScreenBox box{0, 0, 10, 10};
    const std::vector<MapPoint> inside{{2, 2}, {8, 2}, {8, 8}};
    EXPECT_EQ(clipToBox(inside, box).size(), 3u);
    EXPECT_TRUE(clipToBox({{20, 20}, {30, 20}, {30, 30}}, box).empty());
    // A square over the box's corner: what is left is the box's own corner square.
    const auto corner = clipToBox({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, box);
    ASSERT_EQ(corner.size(), 4u);
    for (const MapPoint& p : corner) {
        EXPECT_TRUE(p.x == 5 || p.x == 10) << p.x;
        EXPECT_TRUE(p.y == 5 || p.y == 10) << p.y;
    }
}

}  // namespace
}  // namespace engine::ui
