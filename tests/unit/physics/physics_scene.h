#pragma once

// Small code-built worlds for the physics and vehicle tests: an engine with the build's Bullet world,
// a road, boxes and zones, a six-wheeled truck, and a recorder that writes down every contact event
// its object hears.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/vehicle_driver.h"
#include "platform/physics/physics_body.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/code_scene_library.h"

namespace physics_test {

using engine::GameObject;
using engine::Vec3;

// Writes "enter Zone", "exit Zone", "collide Wall" for every event its object receives.
class ContactRecorder final : public engine::Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(GameObject& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerExit(GameObject& other) override { events.push_back("exit " + other.name()); }
    void OnCollisionEnter(GameObject& other) override { events.push_back("collide " + other.name()); }
    int count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }
};

inline engine::BoxCollider& addBox(GameObject& object, Vec3 size, Vec3 center = {}, bool trigger = false) {
    auto& box = object.addComponent<engine::BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

inline GameObject& place(GameObject& object, Vec3 position, double yaw = 0) {
    object.setPosition(position);
    object.setRotation(engine::Quat::euler(0, yaw, 0));
    return object;
}

// A 14 t six-wheeler, 8 m long, its origin at road level; front axle steered. Its hull is one box
// on the root; `cab` adds a second box on a child, ahead of the first.
struct TruckParts {
    GameObject* root = nullptr;
    GameObject* cab = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::VehicleController* controller = nullptr;
    ContactRecorder* recorder = nullptr;
};

inline TruckParts addTruck(engine::Scene& scene, Vec3 at, double yaw = 0, bool withCab = false,
                           const std::string& name = "Truck") {
    TruckParts t;
    t.root = &place(scene.createRoot(name), at, yaw);
    t.root->setTag("Player");
    t.body = &t.root->addComponent<engine::Rigidbody>();
    t.body->mass = 14000;
    t.body->centerOfMass = {0, 0.9, 0};
    addBox(*t.root, {2.5, 1.6, withCab ? 6.0 : 8.0}, {0, 1.6, withCab ? -1.0 : 0.0});
    if (withCab) {
        t.cab = &t.root->createChild("Cab");
        t.cab->setLocalPosition({0, 0, 3.0});
        addBox(*t.cab, {2.5, 2.2, 2.0}, {0, 1.9, 0});
    }
    t.controller = &t.root->addComponent<engine::VehicleController>();
    t.controller->wheelPositions = {{-1.1, 1.0, 2.8}, {1.1, 1.0, 2.8},   {-1.1, 1.0, -1.8},
                                    {1.1, 1.0, -1.8}, {-1.1, 1.0, -3.0}, {1.1, 1.0, -3.0}};
    // Pull for its weight: the controller's default engine is a light truck's.
    t.controller->engineForce = 30000;
    t.controller->suspensionStiffness = 200000;
    t.controller->suspensionDamping = 18000;
    t.recorder = &t.root->addComponent<ContactRecorder>();
    return t;
}

// A flat road: one long static box whose top is at y = 0.
inline GameObject& addRoad(engine::Scene& scene, double length = 2000, double width = 60) {
    GameObject& road = place(scene.createRoot("Road"), {0, -0.5, 0});
    addBox(road, {width, 1, length});
    return road;
}

inline GameObject& addZone(engine::Scene& scene, const std::string& name, Vec3 at, Vec3 size) {
    GameObject& zone = place(scene.createRoot(name), at);
    addBox(zone, size, {}, true);
    zone.addComponent<ContactRecorder>();
    return zone;
}

// An engine and a scene being built, then run. Usable on its own (a run compared with another) or as
// a test fixture (World).
class Sandbox {
  public:
    Sandbox() : engine_(std::make_unique<engine::Engine>(store_, scenes_)) {
        scene_ = std::make_unique<engine::Scene>(*engine_, "Test", 0);
    }
    virtual ~Sandbox() = default;

    engine::Scene& scene() { return live_ ? *engine_->activeScene() : *scene_; }
    engine::Engine& engine() { return *engine_; }
    void start() {
        live_ = true;
        engine_->startScene(std::move(scene_));
    }
    void frames(long long n) {
        for (long long i = 0; i < n; ++i) engine_->runFrame();
    }
    void seconds(double s) { frames(std::llround(s * 60)); }
    engine::VehicleDriver& driver() { return *engine::defaultVehicleDriver(); }
    void drive(double throttle, double steer, double s) {
        auto error = driver().drive(*engine_, throttle, steer, s);
        ASSERT_FALSE(error) << *error;
    }
    // Starts the scene and lets the trucks settle on their springs.
    void startAndSettle() {
        start();
        seconds(2);
    }

  private:
    engine::MemoryStore store_;
    testing_support::CodeSceneLibrary scenes_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Scene> scene_;
    bool live_ = false;
};

class World : public ::testing::Test, public Sandbox {};

}  // namespace physics_test
