#pragma once

// Ground the terrain must keep flat: the plan (x, z) of something the game places, as a rectangle
// turned about the vertical (a point is one of no size).

namespace engine::terrain {

struct Footprint {
    double x = 0, z = 0;          // the middle
    double ux = 1, uz = 0;        // the direction of its own x axis on the ground (a unit vector)
    double halfX = 0, halfZ = 0;  // half its size along its own x and z
    bool road = false;            // a road: gravel grows along its edges
};

// A point footprint, and a rectangle turned by `yawDegrees` (the scene's yaw: 90 turns +Z to +X).
Footprint pointFootprint(double x, double z);
Footprint boxFootprint(double x, double z, double halfX, double halfZ, double yawDegrees = 0,
                       bool road = false);

// Whether (px, pz) lies within the footprint grown by `grow` metres on every side.
bool covers(const Footprint& f, double px, double pz, double grow);
// Metres on the ground from (px, pz) to the footprint (0 inside it).
double distanceTo(const Footprint& f, double px, double pz);

}  // namespace engine::terrain
