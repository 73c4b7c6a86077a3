// The driver for a person who is not there: the scenario runner's `drive` and `autodrive`. It works
// the truck's input as the window layer would, one frame at a time.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/vehicle_driver.h"
#include "platform/services/interruption.h"
#include "platform/vehicle/pure_pursuit.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

namespace {

constexpr double kArrivedMetres = 2.0;
constexpr double kStoppedSpeed = 0.05;      // m/s
constexpr double kLongestStopSeconds = 10;  // braking gives up after this (a truck on a slope, scale 0)

VehicleController* truckOf(Engine& engine) {
    Scene* scene = engine.activeScene();
    return scene ? activeTruck(*scene) : nullptr;
}

std::optional<long long> framesFor(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
    return std::llround(seconds / Engine::kFrameSeconds);
}

const char* const kNoTruck =
    "there is no active truck (no VehicleController on an object active in the scene)";

// Every truck the driver has touched gets its input back to rest at the end.
class Hands {
  public:
    void hold(VehicleController& truck, const VehicleInput& input) {
        truck.input = input;
        for (auto& t : touched_)
            if (t.lock().get() == &truck) return;
        touched_.push_back(std::static_pointer_cast<VehicleController>(truck.shared_from_this()));
    }
    ~Hands() {
        for (auto& t : touched_)
            if (auto truck = t.lock()) truck->input = {};
    }

  private:
    std::vector<std::weak_ptr<VehicleController>> touched_;
};

class ScriptedDriver final : public VehicleDriver {
  public:
    std::optional<std::string> drive(Engine& engine, double throttle, double steer, double seconds) override {
        if (!truckOf(engine)) return std::string(kNoTruck);
        const auto frames = framesFor(seconds);
        if (!frames) return "drive needs a duration of 0 seconds or more";
        const VehicleInput input{std::clamp(throttle, -1.0, 1.0), std::clamp(steer, -1.0, 1.0), false, false};
        Hands hands;
        // An interruption ends the drive between frames; the runner then ends the run.
        for (long long i = 0; i < *frames && !interruptingSignal(); ++i) {
            // Looked up every frame: the game may swap trucks (or scenes) on the way.
            if (VehicleController* truck = truckOf(engine)) hands.hold(*truck, input);
            engine.runFrame(Engine::kFrameSeconds);
        }
        return std::nullopt;
    }

    std::optional<std::string> autodrive(Engine& engine, GameObject& target, double seconds) override {
        if (!truckOf(engine)) return std::string(kNoTruck);
        const auto frames = framesFor(seconds);
        if (!frames) return "autodrive needs a duration of 0 seconds or more";
        const std::weak_ptr<GameObject> goal = target.weak_from_this();
        Hands hands;
        PursuitState state;
        for (long long i = 0; i < *frames && !interruptingSignal(); ++i) {
            auto point = goal.lock();
            if (!point || point->destroyPending() || !point->activeInHierarchy()) break;
            VehicleController* truck = truckOf(engine);
            if (!truck) break;
            const GameObject& body = truck->gameObject();
            if (groundDistance(body.position(), point->position()) <= kArrivedMetres) break;
            PursuitTruck seen{body.position(),      body.forward(),     truck->speed(),    truck->wheelbase(),
                              truck->maxSteerAngle, truck->topSpeedKmh, truck->steerLock()};
            hands.hold(*truck, pursue(seen, point->position(), state));
            engine.runFrame(Engine::kFrameSeconds);
        }
        const auto stopFrames = std::llround(kLongestStopSeconds / Engine::kFrameSeconds);
        for (long long i = 0; i < stopFrames && !interruptingSignal(); ++i) {
            VehicleController* truck = truckOf(engine);
            if (!truck || std::abs(truck->speed()) < kStoppedSpeed) break;
            hands.hold(*truck, VehicleInput{0, 0, true, false});
            engine.runFrame(Engine::kFrameSeconds);
        }
        return std::nullopt;
    }
};

[[maybe_unused]] const bool registered = [] {
    static ScriptedDriver driver;
    defaultVehicleDriver() = &driver;
    return true;
}();

}  // namespace

}  // namespace engine
