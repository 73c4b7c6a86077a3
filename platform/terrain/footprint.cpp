#include "platform/terrain/footprint.h"

#include <algorithm>
#include <cmath>

namespace engine::terrain {

Footprint pointFootprint(double x, double z) {
    Footprint f;
    f.x = x;
    f.z = z;
    return f;
}

Footprint boxFootprint(double x, double z, double halfX, double halfZ, double yawDegrees, bool road) {
    const double yaw = yawDegrees * 3.14159265358979323846 / 180.0;
    Footprint f;
    f.x = x;
    f.z = z;
    // A yaw of 90 turns the box's +X to -Z (and its +Z to +X).
    f.ux = std::cos(yaw);
    f.uz = -std::sin(yaw);
    f.halfX = std::abs(halfX);
    f.halfZ = std::abs(halfZ);
    f.road = road;
    return f;
}

bool covers(const Footprint& f, double px, double pz, double grow) {
    const double dx = px - f.x, dz = pz - f.z;
    // Its own z axis is its x axis turned a quarter clockwise seen from above.
    const double alongX = dx * f.ux + dz * f.uz;
    const double alongZ = -dx * f.uz + dz * f.ux;
    return std::abs(alongX) <= f.halfX + grow && std::abs(alongZ) <= f.halfZ + grow;
}

double distanceTo(const Footprint& f, double px, double pz) {
    const double dx = px - f.x, dz = pz - f.z;
    const double outX = std::max(0.0, std::abs(dx * f.ux + dz * f.uz) - f.halfX);
    const double outZ = std::max(0.0, std::abs(-dx * f.uz + dz * f.ux) - f.halfZ);
    return std::hypot(outX, outZ);
}

}  // namespace engine::terrain
