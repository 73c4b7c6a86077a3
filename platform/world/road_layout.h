#pragma once

// How a scene's road pieces join up, worked out from their boxes alone: pieces laid end to end of the
// same width make one run, whose centre line goes through the pieces' joints with a round fillet at
// each bend; a piece whose end meets the side or the end of another road (a street into an avenue, a
// road into a yard) ends exactly on that road's edge, and the road it meets leaves an opening in its
// kerb and verge there. Plain geometry on the ground plane (x, z) with heights; no scene, no mesh.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine::world {

// A road piece's slab as the scene places it: the middle of its top face, its heading (degrees about
// +y; 0 runs along +z), and its length (along its heading) and width.
struct RoadSlab {
    std::string name;
    Vec3 top;
    double heading = 0;
    double length = 0;
    double width = 0;
    bool markings = true;
};

// A point of a run's centre line: where it is (its height the road's top), which way the road runs
// there, and how far along the run it lies.
struct CentrePoint {
    Vec3 position;
    Vec3 direction;  // unit, level
    double along = 0;
};

// A stretch of one side of a run (from `from` to `to` metres along it) where another road comes in.
struct SideOpening {
    bool right = true;
    double from = 0, to = 0;
};

struct RoadRun {
    std::vector<int> slabs;  // indices into the slabs, in the run's order
    double width = 0;
    bool markings = true;
    std::vector<CentrePoint> centre;  // from the start to the end, at least two points
    // Each end: whether it ends on another road (and goes on a little under it), or in the open.
    bool startMeetsRoad = false, endMeetsRoad = false;
    // ... and whether that is the other road's side (its kerb runs across this run's end there).
    bool startMeetsSide = false, endMeetsSide = false;
    std::vector<SideOpening> openings;

    double length() const { return centre.empty() ? 0 : centre.back().along; }
    // The point `along` metres from the start (clamped to the run).
    CentrePoint at(double along) const;
};

struct RoadLayout {
    std::vector<RoadRun> runs;
    // What could not be joined as it stands (a piece overlapping another without meeting it end to
    // end or at a side), said once by the caller; the piece is still laid as a run of its own.
    std::vector<std::string> notes;
};

struct LayoutRules {
    // How near two ends (or an end and another road's edge) must come to count as joined, metres.
    double joinDistance = 2.0;
    // The widest bend of a run's centre line: a fillet of this radius where the pieces leave room.
    double filletRadius = 150.0;
    // The centre line's points: at most this far apart on a straight, and this many degrees on a bend.
    double straightStep = 20.0;
    double bendStepDegrees = 2.0;
};

RoadLayout layOutRoads(const std::vector<RoadSlab>& slabs, const LayoutRules& rules = {});

}  // namespace engine::world
