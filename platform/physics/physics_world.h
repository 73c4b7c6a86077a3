#pragma once

// The engine's side of the physics world: what the physics components, the vehicle controller and the
// hitch ask of it. No physics library types appear here; the world behind it is built in
// bullet_world.cpp.
//
// Bodies and colliders are scene data (Rigidbody, BoxCollider). A collider belongs to the nearest
// Rigidbody on its own object or an ancestor; without one it stands alone as fixed scenery, which
// still follows its object when a script or an animation moves it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/physics_system.h"
#include "platform/physics/wheel_setup.h"

namespace engine {

class BoxCollider;
class Component;
class Terrain;
class Engine;
class Rigidbody;

// A ball joint between two bodies, at a point given in each body's object space.
struct JointSetup {
    std::weak_ptr<Component> bodyA;  // the Rigidbody components
    std::weak_ptr<Component> bodyB;
    Vec3 pivotA;
    Vec3 pivotB;
    // 0: free ball joint; otherwise the largest swing away from the rest direction, degrees.
    double swingLimit = 0;
};

class PhysicsWorld : public PhysicsSystem {
  public:
    // Fixed step of game time: the world always integrates in steps of this size.
    static constexpr double kFixedStep = 1.0 / 60.0;

    // The engine's world, or null when it runs without one (or with another kind).
    static PhysicsWorld* of(Engine& engine);

    // --- hooks of the physics components -----------------------------------------------------
    virtual void colliderEnabled(BoxCollider& collider) = 0;
    virtual void colliderDisabled(BoxCollider& collider) = 0;
    virtual void bodyEnabled(Rigidbody& body) = 0;
    // A terrain's relief joins the fixed scenery while its component is enabled.
    virtual void terrainEnabled(Terrain& terrain) = 0;
    virtual void terrainDisabled(Terrain& terrain) = 0;

    // --- bodies --------------------------------------------------------------------------------
    // World velocity of the body's object origin in metres per second (zero before its first step).
    virtual Vec3 velocity(const Rigidbody& body) const = 0;

    // --- fixed-step work ------------------------------------------------------------------------
    // `work` runs before every fixed step, with the step's length, for as long as `owner` lives and
    // is enabled (vehicle inputs, hitch switches). Runs in registration order.
    virtual void beforeEachStep(Component& owner, std::function<void(double)> work) = 0;

    // --- wheels -----------------------------------------------------------------------------------
    // Hangs raycast wheels under the body (replacing any it had, when the setup differs). Kept while
    // the body lives; a body that is rebuilt or reactivated gets them again. False while the world does
    // not know the body yet (it is told again at the next step).
    virtual bool setWheels(Rigidbody& chassis, const WheelSetup& setup) = 0;
    // Orders for the coming step, one per wheel (extra entries are ignored, missing ones idle), kept
    // by the world and written in place; null while the world does not know the body.
    virtual std::vector<WheelCommand>* wheelOrders(Rigidbody& chassis) = 0;
    virtual std::vector<WheelState> wheels(const Rigidbody& chassis) const = 0;
    // The same into `out` (emptied first), which keeps its room from frame to frame.
    virtual void wheels(const Rigidbody& chassis, std::vector<WheelState>& out) const = 0;

    // --- joints -------------------------------------------------------------------------------------
    // The joint owned by `owner` (one per owner): made when both bodies are in the world, remade when
    // either is rebuilt, dropped by clearJoint or when the owner goes.
    virtual void setJoint(const Component& owner, const JointSetup& setup) = 0;
    virtual void clearJoint(const Component& owner) = 0;
    virtual bool jointActive(const Component& owner) const = 0;

    // --- queries ----------------------------------------------------------------------------------
    // How far along the way from `from` to `to` (0 to 1) it first meets fixed scenery: a solid box
    // that never moves (a wall, a building, the road) or a terrain's relief. Bodies, frozen ones too, moved
    // scenery and zones are looked through. Nothing when the way is clear.
    virtual std::optional<double> sceneryHit(const Vec3& from, const Vec3& to) const = 0;
    // The same for a ball of `radius` moved along the way: how far it gets before it touches fixed
    // scenery, so that whatever stops there keeps that much room from every wall.
    virtual std::optional<double> scenerySweep(const Vec3& from, const Vec3& to, double radius) const = 0;
};

}  // namespace engine
