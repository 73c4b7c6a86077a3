#pragma once

// What the driver asks of a truck in one frame. The window layer fills it from keyboard, gamepad or the
// on-screen controls; the scripted driver (scenario `drive`, `autodrive`) fills it in headless runs.

namespace engine {

struct VehicleInput {
    double throttle = 0;  // -1..1; negative drives backwards (and brakes while still rolling forwards)
    double steer = 0;     // -1..1; positive turns right
    bool brake = false;
    bool handbrake = false;
};

}  // namespace engine
