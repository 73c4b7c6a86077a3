#pragma once

// A drive line: the way through a level, as level data, for a driver who is not there (the QA bot).
// It is an ordered list of waypoints with a cruise speed, and the interface buttons that driver may
// press whenever they are visible and pressable. A waypoint may carry a DriveLinePoint with what to do
// there: stop, back up to it, line up with a heading, wait for a button and press it.
//
// Both components are plain data; DriveLineFollower (drive_line_follower.h) drives by them. Neither
// knows what the level is about: a checkpoint, a coupling marker or a win button is just an object.
// docs/autoplay.md is the guide for level designers.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class DriveLinePoint final : public Component {
  public:
    // Where the point is: the position (and, for lining up, the heading) of this object. Unset: the
    // point's own object. A point at an object that is active when the truck sets off for it is also
    // reached when that object goes away (a checkpoint that removes itself, a marker that accepts).
    Ref<GameObject> at;
    double speedKmh = 0;  // the speed toward it; 0: the line's cruise speed
    double radius = 0;    // reached within this many metres (on the ground); 0: the line's arriveMetres
    // Come to a stop there (implied by reverse, lineUp, press and holdSeconds).
    bool stop = false;
    // Back up to it, the whole way from the point before.
    bool reverse = false;
    // Arrive facing the heading of the object the point is at (its forward, +Z), within
    // headingTolerance. The last lineUpMetres are driven straight along that heading.
    bool lineUp = false;
    double headingTolerance = 5;  // degrees
    double lineUpMetres = 20;
    // Buttons to wait for there, in order: each is pressed once it is visible and pressable.
    Array<Ref<GameObject>> press;
    double waitSeconds = 30;  // the longest wait for each of them, real seconds
    // Stand there this long after the buttons, real seconds.
    double holdSeconds = 0;
};

class DriveLine final : public Component {
  public:
    // The waypoints in driving order. Empty: the children of this object, in order.
    Array<Ref<GameObject>> waypoints;
    double cruiseKmh = 30;
    double arriveMetres = 3;
    // Buttons the driver presses whenever one of them comes into view and can be pressed (the engine
    // start, "Skip", coupling steps, the win button). Each is pressed once each time it appears.
    Array<Ref<GameObject>> buttons;
    double reactionSeconds = 0.25;  // between a button appearing and the press, real seconds
    // No progress toward the next point for this long (real seconds): the driver is stuck.
    double stuckSeconds = 30;
    // After the last point, how long to wait for the level to end, real seconds.
    double resultSeconds = 30;

    // The waypoint objects in order; an unset or dead reference of `waypoints` stays in as null.
    std::vector<GameObject*> points() const;
};

}  // namespace engine
