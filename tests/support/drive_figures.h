#pragma once

// The driving figures of a shipped truck, alone or with its trailer or tank: 0-50 km/h, top speed,
// the stop from 60 km/h, the roll off the throttle from 50 km/h and the turning circle, measured by
// driving the truck of the real level scene on a flat ground laid where it stands. The level around
// it is switched off, so nothing but the truck's own figures (and its load's) shape the numbers.
//
// Used by the measuring program (bench/drive_figures.cpp, which writes the table of docs/physics.md)
// and by the test that holds every truck within the ranges the table promises.

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/physics_system.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "platform/vehicle/vehicle_controller.h"

namespace drive_figures {

constexpr double kNotReached = std::numeric_limits<double>::quiet_NaN();

// A truck of a level scene, and the load that its level couples to it (empty: alone).
struct Rig {
    std::string label;
    int scene = 0;
    std::string truck;
    std::string load;
    // Where it is measured: an object of the level whose pose the truck takes (the load's parent for
    // a coupled rig, so the load stands where the level puts it).
    std::string at;
};

struct Figures {
    double zeroTo50 = kNotReached;       // seconds from rest at full throttle
    double topKmh = kNotReached;         // after a minute of full throttle
    double stop60 = kNotReached;         // metres from 60 km/h on the full brake pedal
    double coast50 = kNotReached;        // metres from 50 km/h off the throttle to rest
    double turningCircle = kNotReached;  // metres across the circle the truck's middle runs at full lock
};

// Every truck of both modes alone, and the mode 2 trucks with the trailer and the tank of levels 0 and
// 1 (mode 1 trucks carry their load on the bed and tow nothing).
inline std::vector<Rig> shippedRigs() {
    std::vector<Rig> rigs;
    for (int i = 1; i <= 2; ++i) {
        const std::string n = std::to_string(i);
        rigs.push_back({"mode 1 Truck" + n, 2, "/Trucks/Truck" + n, "", "/Levels/Level0/StartingPoint"});
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const std::string truck = "/Trucks/Mode2Truck" + n;
        rigs.push_back({"mode 2 Mode2Truck" + n, 4, truck, "", "/Levels/Level0/StartingPoint"});
        rigs.push_back({"mode 2 Mode2Truck" + n + " + trailer", 4, truck,
                        "/Levels/Level0/ResumePoint/Cargo" + n, "/Levels/Level0/ResumePoint"});
        rigs.push_back({"mode 2 Mode2Truck" + n + " + tank", 4, truck, "/Levels/Level1/ResumePoint/Cargo" + n,
                        "/Levels/Level1/ResumePoint"});
    }
    return rigs;
}

// The loaded scene cut down to the rig on a flat ground: every object off but the ones on the way
// from a root to the truck, the load and the measuring point.
class Track {
  public:
    Track(engine::Engine& engine, const Rig& rig) : engine_(engine) {
        engine::Scene& scene = *engine.activeScene();
        truck_ = scene.findPath(rig.truck);
        load_ = rig.load.empty() ? nullptr : scene.findPath(rig.load);
        engine::GameObject* at = scene.findPath(rig.at);
        if (!truck_ || !at || (!rig.load.empty() && !load_)) return;
        for (engine::GameObject* o : {truck_, load_, at})
            for (; o; o = o->parent()) keep_.insert(o);
        for (const auto& root : scene.roots()) prune(*root);
        position_ = at->position();
        rotation_ = at->rotation();
        ground_ = &scene.createRoot("MeasuringGround");
        ground_->setPosition(position_ + engine::Vec3{0, -0.5, 0});
        ground_->setRotation(rotation_);
        auto& box = ground_->addComponent<engine::BoxCollider>();
        box.size = {400, 1, 6000};
        controller_ = truck_->getComponent<engine::VehicleController>();
        if (auto* body = truck_->getComponent<engine::Rigidbody>()) body->isKinematic = false;
        if (load_)
            if (auto* body = load_->getComponent<engine::Rigidbody>()) body->isKinematic = false;
        reset();
    }

    bool ready() const { return controller_ != nullptr; }
    engine::VehicleController& truck() { return *controller_; }

    // Back to the measuring point, standing, and settled on the springs.
    void reset() {
        if (!ready()) return;
        controller_->input = {};
        place(*truck_, position_);
        if (load_) place(*load_, load_->parent()->transformPoint(loadLocal_));
        seconds(1.5);
    }

    void frame(const engine::VehicleInput& in) {
        controller_->input = in;
        engine_.runFrame();
    }
    void seconds(double s) {
        for (long long i = std::llround(s * 60); i > 0; --i) frame(controller_->input);
    }
    engine::Vec3 where() const { return truck_->position(); }

  private:
    void prune(engine::GameObject& o) {
        if (!keep_.count(&o)) {
            o.SetActive(false);
            return;
        }
        o.SetActive(true);
        if (&o == truck_ || &o == load_) {
            if (&o == load_) loadLocal_ = o.localPosition();
            return;
        }
        for (const auto& child : o.children()) prune(*child);
    }
    void place(engine::GameObject& o, const engine::Vec3& p) {
        o.setPosition(p + engine::Vec3{0, 0.2, 0});
        o.setRotation(rotation_);
        if (auto* physics = engine_.physics()) physics->teleported(o);
    }

    engine::Engine& engine_;
    engine::GameObject* truck_ = nullptr;
    engine::GameObject* load_ = nullptr;
    engine::GameObject* ground_ = nullptr;
    engine::VehicleController* controller_ = nullptr;
    std::set<engine::GameObject*> keep_;
    engine::Vec3 position_, loadLocal_;
    engine::Quat rotation_;
};

// Seconds of full throttle from rest to `kmh` (NaN past `limit`).
inline double timeTo(Track& t, double kmh, double limit = 60) {
    t.reset();
    for (int frame = 0; frame < limit * 60; ++frame) {
        t.frame({1, 0, false, false});
        if (t.truck().speedKmh() >= kmh) return (frame + 1) / 60.0;
    }
    return kNotReached;
}

// Full throttle to `kmh`, then `in` until the truck stands: the metres it ran meanwhile.
inline double runOut(Track& t, double kmh, const engine::VehicleInput& in) {
    if (std::isnan(timeTo(t, kmh))) return kNotReached;
    const engine::Vec3 from = t.where();
    for (int frame = 0; frame < 120 * 60; ++frame) {
        t.frame(in);
        if (t.truck().speed() < 0.1) {
            const engine::Vec3 d = t.where() - from;
            return std::hypot(d.x, d.z);
        }
    }
    return kNotReached;
}

inline double topSpeed(Track& t) {
    t.reset();
    for (int frame = 0; frame < 60 * 60; ++frame) t.frame({1, 0, false, false});
    return t.truck().speedKmh();
}

// At a walking pace on full right lock: the widest span of the path the truck's middle runs through a
// whole turn.
inline double turningCircle(Track& t) {
    t.reset();
    std::vector<engine::Vec3> path;
    double turned = 0;
    engine::Vec3 last = t.truck().gameObject().forward();
    for (int frame = 0; frame < 90 * 60 && turned < 2 * 3.14159265358979323846; ++frame) {
        const double speed = t.truck().speed();
        const double throttle = std::clamp((2.0 - speed) * 0.5, 0.0, 1.0);
        t.frame({throttle, 1, false, false});
        const engine::Vec3 now = t.truck().gameObject().forward();
        turned += std::abs(std::atan2(last.z * now.x - last.x * now.z, last.x * now.x + last.z * now.z));
        last = now;
        if (turned > 3.14159265358979323846 / 2) path.push_back(t.where());  // past the first quarter
    }
    double widest = 0;
    for (const auto& a : path)
        for (std::size_t j = 0; j < path.size(); j += 10) {
            const engine::Vec3 d = a - path[j];
            widest = std::max(widest, std::hypot(d.x, d.z));
        }
    return turned >= 2 * 3.14159265358979323846 ? widest : kNotReached;
}

inline Figures measure(Track& t) {
    Figures f;
    if (!t.ready()) return f;
    f.zeroTo50 = timeTo(t, 50);
    f.topKmh = topSpeed(t);
    f.stop60 = runOut(t, 60, {-1, 0, false, false});
    f.coast50 = runOut(t, 50, {0, 0, false, false});
    f.turningCircle = turningCircle(t);
    return f;
}

}  // namespace drive_figures
