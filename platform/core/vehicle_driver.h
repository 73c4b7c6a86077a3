#pragma once

// Drives the active truck on behalf of a person who is not there: the scenario runner's `drive` and
// `autodrive`, and the demo's autopilot. Provided by the vehicle module; absent in builds without it.

#include <optional>
#include <string>

namespace engine {

class Engine;
class GameObject;

class VehicleDriver {
  public:
    virtual ~VehicleDriver() = default;
    // Holds throttle and steer (each -1..1) on the active truck for `seconds` of real time, running the
    // frames. An error text when there is no active truck.
    virtual std::optional<std::string> drive(Engine& engine, double throttle, double steer,
                                             double seconds) = 0;
    // Steers the active truck toward `target`'s position until within 2 m, until the target is destroyed
    // or deactivated, or `seconds` pass; then brakes it to a stop. An error text when there is no truck.
    virtual std::optional<std::string> autodrive(Engine& engine, GameObject& target, double seconds) = 0;
};

// The driver of this build, or null.
VehicleDriver*& defaultVehicleDriver();

}  // namespace engine
