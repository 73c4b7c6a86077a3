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
#include "platform/vehicle/drivetrain.h"

namespace engine {

REGISTER_CLASS(VehicleController) {
    c.field("engineForce", &VehicleController::engineForce)
        .field("torqueCurve", &VehicleController::torqueCurve)
        .field("gearRatios", &VehicleController::gearRatios)
        .field("finalDrive", &VehicleController::finalDrive)
        .field("idleRpm", &VehicleController::idleRpm)
        .field("maxRpm", &VehicleController::maxRpm)
        .field("shiftUpRpm", &VehicleController::shiftUpRpm)
        .field("shiftDownRpm", &VehicleController::shiftDownRpm)
        .field("shiftSeconds", &VehicleController::shiftSeconds)
        .field("engineBraking", &VehicleController::engineBraking)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("dragArea", &VehicleController::dragArea)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("topSpeedKmh", &VehicleController::topSpeedKmh)
        .field("reverseSpeedKmh", &VehicleController::reverseSpeedKmh)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steeringRate", &VehicleController::steeringRate)
        .field("cornerGrip", &VehicleController::cornerGrip)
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
        .field("rigObject", &VehicleController::rigObject)
        .op("toggleReverse", &VehicleController::toggleReverse);
}

namespace {

// Below this speed (m/s) the truck counts as standing: the pedals choose the direction here.
constexpr double kStandstill = 0.5;
// How long the brake is held at a standstill before the box selects reverse, seconds: a driver who
// stops at a line does not roll back by surprise, one who keeps the pedal down backs up.
constexpr double kReverseHold = 0.35;
// Share of the full brake that holds a truck left standing with no pedal, so it comes to rest
// instead of creeping, and stays there on a slope.
constexpr double kStandingBrake = 0.3;
// Under this speed (m/s), off the pedals, the standing brake takes over.
constexpr double kCreep = 1.2;
// Share of the full brake the handbrake puts on the rear wheels, and the share of their grip left to
// them while they slide locked: pulled at speed with the wheel turned, the tail steps out (and a
// trailer behind folds: the jack-knife a driver provokes).
constexpr double kHandbrake = 0.6;
constexpr double kLockedGrip = 0.35;
// Above this speed (m/s) locked rear wheels slide; slower, the handbrake simply holds.
constexpr double kSlideSpeed = 3.0;
// The reverse key is taken only below this speed (m/s).
constexpr double kReverseKeySpeed = 2.0;
constexpr double kGravity = 9.81;
constexpr double kAirDensity = 1.2;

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
    gear_ = 1;
    shiftLeft_ = 0;
    reverseHold_ = 0;
    rpm_ = 0;
    towBrake_ = 0;
    reverseAsked_ = false;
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

void VehicleController::wheelStates(std::vector<WheelState>& out) const {
    if (!body_) body_ = gameObject().getComponent<Rigidbody>();
    if (!world_ || !body_) {
        out.clear();
        return;
    }
    world_->wheels(*body_, out);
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
    const int wheels = static_cast<int>(wheelPositions.size());
    const int steered = std::clamp(steeredWheels, 0, wheels);
    const int driven = steered < wheels ? wheels - steered : wheels;
    const double perDriven = 1.0 / driven, perWheel = 1.0 / wheels;

    const double v = speed();
    stepSpeed_ = v;
    const double steer = std::isfinite(in.steer) ? std::clamp(in.steer, -1.0, 1.0) : 0.0;
    // The lock and the wheels' rate fall together with speed: at full lock the wheels take as long to
    // get there at 60 km/h as at walking pace, only the angle is smaller.
    const double lock = steerLock();
    const double lockShare = maxSteerAngle > 0 ? lock / maxSteerAngle : 1.0;
    // The player's steering sensitivity quickens or slows the keys' turn (1 leaves the truck's own rate).
    const double rate = std::isfinite(in.steerRate) ? std::clamp(in.steerRate, 0.25, 4.0) : 1.0;
    const double turn = std::max(0.0, steeringRate) * rate * std::max(0.25, lockShare) * seconds;
    steerDegrees_ = std::clamp(steer * lock, steerDegrees_ - turn, steerDegrees_ + turn);

    Orders step;
    if (drivable) {
        step = gearboxStep(in, v, seconds);
        // The load behind brakes by the same share of its own brakes.
        if (GameObject* load = towedLoad.get())
            if (auto* behind = load->getComponent<VehicleController>(); behind && behind != this)
                behind->towBrake_ = step.pedal;
    } else {
        step.brake = std::max(0.0, brakeForce) * std::clamp(towBrake_, 0.0, 1.0) + resistance(v);
        towBrake_ = 0;
        rpm_ = 0;
    }
    const double drive = step.drive, brake = step.brake;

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
    const double rearGrip = in.handbrake && std::abs(v) > kSlideSpeed ? kLockedGrip : 1.0;
    for (int i = steered; i < wheels; ++i) o[i] = {drivenForce, rearBrake, 0, rearGrip};
}

// What rolling and the air take from a truck at this speed, newtons: never more than stops it.
double VehicleController::resistance(double v) const {
    const double mass = body_ ? std::max(0.0, body_->mass) : 0.0;
    const double rolling = std::abs(v) > 0.05 ? std::max(0.0, rollingResistance) * mass * kGravity : 0.0;
    return rolling + 0.5 * kAirDensity * std::max(0.0, dragArea) * v * v;
}

// The automatic box and the pedals: which way the truck is asked to go, in which gear, with what pull
// and what brake. The brake pedal (or the throttle pressed backwards) brakes a truck rolling forward;
// held at a standstill it selects reverse, where it drives backwards; the throttle does the same the
// other way round.
VehicleController::Orders VehicleController::gearboxStep(const VehicleInput& in, double v, double seconds) {
    Drivetrain box;
    box.engineForce = engineForce;
    box.torqueCurve = torqueCurve.items();
    box.gearRatios = gearRatios.items();
    box.finalDrive = finalDrive;
    box.wheelRadius = wheelRadius;
    box.idleRpm = idleRpm;
    box.maxRpm = maxRpm;
    box.shiftUpRpm = shiftUpRpm;
    box.shiftDownRpm = shiftDownRpm;
    box.engineBraking = engineBraking;

    const double throttle = std::isfinite(in.throttle) ? std::clamp(in.throttle, -1.0, 1.0) : 0.0;
    double forward = std::max(0.0, throttle), back = std::max(0.0, -throttle);
    const double fullBrake = std::max(0.0, brakeForce);
    Orders o;
    if (reverseAsked_) {
        reverseAsked_ = false;
        if (std::abs(v) < kReverseKeySpeed && engineRunning()) {
            gear_ = gear_ < 0 ? 1 : -1;
            shiftLeft_ = 0;
        }
    }
    if (in.brake || in.handbrake) {
        if (in.brake) {
            o.brake = fullBrake;
            o.pedal = 1;
        }
        forward = back = 0;
    }
    if (gear_ >= 0) {
        if (back > 0 && v > kStandstill) {
            o.brake += fullBrake * back;
            o.pedal = std::max(o.pedal, back);
        } else if (back > 0) {
            o.brake += fullBrake * back;  // held at a standstill: counts toward reverse
            reverseHold_ += seconds;
            if (reverseHold_ >= kReverseHold) gear_ = -1;
        }
        if (forward > 0 && v < -kStandstill) {
            o.brake += fullBrake * forward;  // still rolling back: the throttle brakes first
            o.pedal = std::max(o.pedal, forward);
        } else if (forward > 0) {
            gear_ = std::max(gear_, 1);
            if (shiftLeft_ <= 0) o.drive = forward * box.pull(gear_, v) * governorShare(v, topSpeedKmh);
        }
    } else {
        if (forward > 0 && v < -kStandstill) {
            o.brake += fullBrake * forward;
            o.pedal = std::max(o.pedal, forward);
        } else if (forward > 0) {
            gear_ = 1;  // drives on from the next step
        }
        if (back > 0 && v > kStandstill) {
            o.brake += fullBrake * back;
            o.pedal = std::max(o.pedal, back);
        } else if (back > 0) {
            o.drive = -back * box.pull(1, v) * governorShare(-v, reverseSpeedKmh);
        }
    }
    if (back <= 0 || gear_ < 0) reverseHold_ = 0;

    // The box shifts up only after a change has run, and cuts the pull while it does when the
    // throttle is down; it shifts down at once.
    if (gear_ > 0) {
        if (shiftLeft_ > 0) {
            shiftLeft_ -= seconds;
        } else if (const int next = box.nextGear(gear_, v); next != gear_) {
            if (next > gear_ && forward > 0) shiftLeft_ = std::max(0.0, shiftSeconds);
            gear_ = next;
        }
    }
    const int engaged = gear_ < 0 ? 1 : std::max(gear_, 1);
    rpm_ = engineRunning() ? box.rpm(engaged, v) : 0;

    const double resist = resistance(v);
    if (o.drive != 0) {
        const double net = std::abs(o.drive) - resist;
        if (net > 0) {
            o.drive = o.drive > 0 ? net : -net;
        } else {
            o.drive = 0;
            o.brake += -net;
        }
        return o;
    }
    o.brake += resist;
    const bool pedalsUp = forward <= 0 && back <= 0 && !in.brake;
    // Off the throttle in gear the engine holds the truck back, once it turns faster than idle (below
    // that the clutch is open).
    if (pedalsUp && std::abs(v) > kStandstill && box.rpm(engaged, v) > box.idleRpm + 1)
        o.brake += box.braking(engaged, v);
    if (pedalsUp && std::abs(v) < kCreep) o.brake += fullBrake * kStandingBrake;
    return o;
}

void VehicleController::toggleReverse() {
    reverseAsked_ = true;
}

std::string VehicleController::gearName() const {
    const int g = gear();
    if (g < 0) return "R";
    if (g == 0) return "N";
    return "D" + std::to_string(g);
}

double VehicleController::steerLock() const {
    return steeringLock(maxSteerAngle, wheelbase(), cornerGrip, stepSpeed_);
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
