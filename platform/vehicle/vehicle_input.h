#pragma once

// What the driver asks of a truck in one frame. The window layer fills it from keyboard, gamepad or the
// on-screen controls; the scripted driver (scenario `drive`, `autodrive`) fills it in headless runs.

namespace engine {

struct VehicleInput {
    double throttle = 0;  // -1..1; negative drives backwards (and brakes while still rolling forwards)
    double steer = 0;     // -1..1; positive turns right
    bool brake = false;
    bool handbrake = false;
    // How fast the wheels turn toward `steer`, as a share of the truck's own steering rate: the player's
    // steering sensitivity while keys steer; 1 for everything else.
    double steerRate = 1;
};

}  // namespace engine
