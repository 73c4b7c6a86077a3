#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace engine {

REGISTER_CLASS(VehicleController) {
    c.field("engineForce", &VehicleController::engineForce)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("topSpeedKmh", &VehicleController::topSpeedKmh)
        .field("reverseSpeedKmh", &VehicleController::reverseSpeedKmh)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steeringRate", &VehicleController::steeringRate)
        .field("highSpeedSteering", &VehicleController::highSpeedSteering)
        .field("drivable", &VehicleController::drivable)
        .field("takesPlayerInput", &VehicleController::takesPlayerInput)
        .field("wheelPositions", &VehicleController::wheelPositions)
        .field("steeredWheels", &VehicleController::steeredWheels)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("wheelFriction", &VehicleController::wheelFriction)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionTravel", &VehicleController::suspensionTravel)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("wheelObjects", &VehicleController::wheelObjects)
        .field("controlObject", &VehicleController::controlObject)
        .field("rigObject", &VehicleController::rigObject);
}

namespace {

// Rolling resistance and engine braking of a truck left to coast, as a share of the full brake.
constexpr double kCoastBrake = 0.02;
// Below this speed (m/s) the opposite pedal drives instead of braking.
constexpr double kStandstill = 0.5;
// Share of the full brake the handbrake puts on the rear wheels.
constexpr double kHandbrake = 0.6;

// Controllers whose objects are active, in no particular order (the hierarchy decides who drives).
std::vector<VehicleController*>& enabledControllers() {
    static std::vector<VehicleController*> list;
    return list;
}

// Whether two lists of points are stored alike, bit for bit: a NaN the data holds is the same NaN,
// not a new setup at every step.
bool sameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    static_assert(sizeof(Vec3) == 3 * sizeof(double), "a point is its three coordinates, nothing between");
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

// One over a top speed given in km/h, in seconds per metre. Worked out before the speed is known, so
// the truck's step need not wait on a division once it is.
double perTopSpeed(double topKmh) {
    return topKmh > 0 ? 1.0 / std::max(topKmh / 3.6, 1e-9) : 0;
}

// Full force up to 85% of the top speed, fading to none at it; none at all without a top speed.
double forceShare(double speedMs, double topKmh, double perTop) {
    if (topKmh <= 0) return 0;
    return std::clamp((1.0 - speedMs * perTop) * (1.0 / 0.15), 0.0, 1.0);
}

// The object's position in the hierarchy: sibling indices from its root down.
std::vector<std::size_t> hierarchyPath(const GameObject& object) {
    std::vector<std::size_t> path;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        const auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == o; });
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    const auto& roots = o->scene().roots();
    const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == o; });
    path.push_back(static_cast<std::size_t>(it - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

VehicleController* activeTruck(const Scene& scene) {
    VehicleController* best = nullptr;
    std::vector<std::size_t> bestPath;
    for (VehicleController* c : enabledControllers()) {
        if (!c->drivable || &c->gameObject().scene() != &scene || c->gameObject().destroyPending()) continue;
        if (!best) {  // the usual case is one truck: no hierarchy walk for it
            best = c;
            continue;
        }
        if (bestPath.empty()) bestPath = hierarchyPath(best->gameObject());
        auto path = hierarchyPath(c->gameObject());
        if (path < bestPath) {
            best = c;
            bestPath = std::move(path);
        }
    }
    return best;
}

void VehicleController::OnEnable() {
    enabledControllers().push_back(this);
    // The world and the body live as long as this component: its scene's world, its own object's body.
    world_ = PhysicsWorld::of(engine());
    body_ = gameObject().getComponent<Rigidbody>();
    wheelsHeldBy_ = nullptr;  // told to this world afresh
    if (world_) world_->beforeEachStep(*this, [this](double s) { fixedStep(s); });
}

void VehicleController::OnDisable() {
    std::erase(enabledControllers(), this);
    steerDegrees_ = 0;
    stepSpeed_ = 0;
}

Rigidbody& VehicleController::body() const {
    if (!body_) body_ = gameObject().getComponent<Rigidbody>();
    if (!body_)
        throw DataFault("VehicleController on " + gameObject().path() +
                        " needs a Rigidbody on the same object");
    return *body_;
}

double VehicleController::speed() const {
    if (!body_) body_ = gameObject().getComponent<Rigidbody>();
    if (!world_ || !body_) return 0;
    return dot(world_->velocity(*body_), gameObject().forward());
}

bool VehicleController::acceptsInput() const {
    const GameObject* control = controlObject.get();
    const GameObject* rig = rigObject.get();
    return (!control || control->activeInHierarchy()) && (!rig || rig->activeInHierarchy());
}

double VehicleController::wheelbase() const {
    if (wheelPositions.empty()) return 0;
    double front = wheelPositions.items().front().z, rear = front;
    for (const Vec3& p : wheelPositions.items()) {
        front = std::max(front, p.z);
        rear = std::min(rear, p.z);
    }
    return front - rear;
}

// Before every physics step: the wheels' setup (the level data may have been changed), then this
// step's engine, brake and steering orders from the input.
void VehicleController::fixedStep(double seconds) {
    if (!world_) return;
    Rigidbody& rb = body();
    if (wheelPositions.empty())
        throw DataFault("VehicleController on " + gameObject().path() + " has no wheelPositions");

    // The level data may change the wheels at any time; the world rebuilds them when it does.
    const bool same = sameBits(setup_.positions, wheelPositions.items()) &&
                      setup_.steeredWheels == steeredWheels && setup_.radius == wheelRadius &&
                      setup_.restLength == suspensionRestLength && setup_.maxTravel == suspensionTravel &&
                      setup_.stiffness == suspensionStiffness && setup_.damping == suspensionDamping &&
                      setup_.frictionSlip == wheelFriction && setup_.rollInfluence == rollInfluence;
    if (!same || !wheelsSet_) {
        setup_.positions = wheelPositions.items();
        setup_.steeredWheels = steeredWheels;
        setup_.radius = wheelRadius;
        setup_.restLength = suspensionRestLength;
        setup_.maxTravel = suspensionTravel;
        setup_.stiffness = suspensionStiffness;
        setup_.damping = suspensionDamping;
        setup_.frictionSlip = wheelFriction;
        setup_.rollInfluence = rollInfluence;
        wheelsSet_ = true;
        wheelsHeldBy_ = nullptr;
    }
    // Told until the world holds them (it may learn of the body only at the next step); the world keeps
    // a body's wheels for as long as the body lives.
    if (wheelsHeldBy_ != &rb) wheelsHeldBy_ = world_->setWheels(rb, setup_) ? &rb : nullptr;

    const VehicleInput in = drivable && acceptsInput() ? input : VehicleInput{};
    // The divisions that do not wait on the speed come first: they run while it is read.
    const double perSteerTop = 1.0 / std::max(1.0, topSpeedKmh / 3.6);
    const double perForwardTop = perTopSpeed(topSpeedKmh), perReverseTop = perTopSpeed(reverseSpeedKmh);
    const int wheels = static_cast<int>(wheelPositions.size());
    const int steered = std::clamp(steeredWheels, 0, wheels);
    const int driven = steered < wheels ? wheels - steered : wheels;
    const double perDriven = 1.0 / driven, perWheel = 1.0 / wheels;

    const double v = speed();
    stepSpeed_ = v;
    const double throttle = std::isfinite(in.throttle) ? std::clamp(in.throttle, -1.0, 1.0) : 0.0;
    const double steer = std::isfinite(in.steer) ? std::clamp(in.steer, -1.0, 1.0) : 0.0;

    const double lock = maxSteerAngle * (1.0 - (1.0 - std::clamp(highSpeedSteering, 0.0, 1.0)) *
                                                   std::clamp(std::abs(v) * perSteerTop, 0.0, 1.0));
    const double wanted = steer * lock;
    const double turn = std::max(0.0, steeringRate) * seconds;
    steerDegrees_ = std::clamp(wanted, steerDegrees_ - turn, steerDegrees_ + turn);

    double drive = 0;
    double brake = in.brake ? brakeForce : 0;
    if (!in.brake && !in.handbrake) {
        if (throttle > 0) {
            if (v < -kStandstill)
                brake = brakeForce * throttle;  // still rolling back: forward throttle brakes first
            else
                drive = engineForce * throttle * forceShare(v, topSpeedKmh, perForwardTop);
        } else if (throttle < 0) {
            if (v > kStandstill)
                brake = brakeForce * -throttle;
            else
                drive = engineForce * throttle * forceShare(-v, reverseSpeedKmh, perReverseTop);
        }
    }
    if (drive == 0 && brake == 0 && drivable) brake = brakeForce * kCoastBrake;

    // Each wheel's share, worked out once for all of them. The steered wheels come first; they are
    // driven only when every wheel steers.
    const double drivenForce = drive * perDriven;
    const double wheelBrake = brake * perWheel;
    const double steeredForce = steered == wheels ? drivenForce : 0;
    const double steeredBrake = steeredForce != 0 ? 0 : wheelBrake;
    double rearBrake = drivenForce != 0 ? 0 : wheelBrake;
    if (in.handbrake && steered < wheels) rearBrake += brakeForce * kHandbrake * perDriven;
    std::vector<WheelCommand>* orders = world_->wheelOrders(rb);
    if (!orders) return;
    orders->resize(static_cast<std::size_t>(wheels));
    WheelCommand* o = orders->data();
    // Held in a local: for all the compiler knows, the stores below could change the member.
    const double steerDegrees = steerDegrees_;
    for (int i = 0; i < steered; ++i) o[i] = {steeredForce, steeredBrake, steerDegrees};
    for (int i = steered; i < wheels; ++i) o[i] = {drivenForce, rearBrake, 0};
}

// The wheel objects follow the wheels, after the frame's physics and scripts.
void VehicleController::LateUpdate() {
    if (wheelObjects.empty() || !world_ || !body_) return;
    world_->wheels(*body_, states_);
    const std::vector<WheelState>& states = states_;
    const Quat chassis = gameObject().rotation();
    for (std::size_t i = 0; i < states.size() && i < wheelObjects.size(); ++i) {
        GameObject* wheel = wheelObjects.items()[i].get();
        if (!wheel) continue;
        wheel->setPosition(states[i].position);
        wheel->setRotation(chassis * Quat::axisAngle(Vec3::up(), states[i].steerDegrees) *
                           Quat::axisAngle(Vec3::right(), states[i].spinDegrees));
    }
}

}  // namespace engine
