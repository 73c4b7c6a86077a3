#pragma once

// The driving readouts' own widgets: a dial (the speedometer) and a small map, plus the mark that puts
// a scene object on that map. Plain data like the other widgets: a HUD script fills them, the
// interface extract turns them into shapes on the screen.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A round gauge filling its box: a track from lower left round over the top to lower right, lit up to
// `value` (0 to 1), with a needle there.
class Dial final : public Component {
  public:
    double value = 0;
    Vec3 color{0.3, 0.8, 1};
};

// Puts an object on the minimap: a road (its box collider's footprint) or a target (a checkpoint, a
// marker, the finish). Of the shown targets the map and the distance readout take the one with the
// lowest `order`, then the nearest.
class MapMark final : public Component {
  public:
    std::string kind = "target";  // "road" or "target"
    int order = 0;
};

// What the map shows, in world metres on the ground (x, z): the roads, the truck and the next target.
// The HUD script fills it every frame; the map is drawn heading up, centred on the truck, `range`
// metres from its centre to its edge.
class Minimap final : public Component {
  public:
    double range = 120;
    struct Road {
        double x = 0, z = 0;                   // centre
        double halfWidth = 0, halfLength = 0;  // across and along
        double yaw = 0;                        // degrees, 0 along +z
    };
    std::vector<Road> roads;
    double truckX = 0, truckZ = 0, truckYaw = 0;
    bool hasTruck = false;
    double targetX = 0, targetZ = 0;
    bool hasTarget = false;
};

}  // namespace engine
