/*
 * Before each physics step the fields are read afresh and the joint is set or cleared to match, so
 * changes to the pivots or the limit take effect while coupled. The same step writes the truck's
 * towedLoad, through which VehicleController passes its brake share to the load. Disabling undoes
 * both.
 */
#include "platform/vehicle/hitch_joint.h"

#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(HitchJoint) {
    c.field("target", &HitchJoint::target)
        .field("pivot", &HitchJoint::pivot)
        .field("targetPivot", &HitchJoint::targetPivot)
        .field("coupled", &HitchJoint::coupled)
        .field("swingLimit", &HitchJoint::swingLimit);
}

void HitchJoint::OnEnable() {
    if (auto* world = PhysicsWorld::of(engine()))
        world->beforeEachStep(*this, [this](double) { fixedStep(); });
}

void HitchJoint::OnDisable() {
    if (auto* world = PhysicsWorld::of(engine())) world->clearJoint(*this);
    letGoOfTruck();
}

bool HitchJoint::holding() const {
    auto* world = PhysicsWorld::of(engine());
    return world && world->jointActive(*this);
}

// Read before every step, so a script or the scenario can couple and uncouple by setting the field.
void HitchJoint::fixedStep() {
    auto* world = PhysicsWorld::of(engine());
    if (!world) return;
    GameObject* truck = target.get();
    if (!coupled || !truck) {
        world->clearJoint(*this);
        letGoOfTruck();
        return;
    }
    // A missing target merely uncouples, while a missing Rigidbody on either side throws.
    auto* own = gameObject().getComponent<Rigidbody>();
    if (!own)
        throw DataFault("HitchJoint on " + gameObject().path() + " needs a Rigidbody on the same object");
    auto* other = truck->getComponent<Rigidbody>();
    if (!other) throw DataFault(target.label() + " (" + truck->path() + ") carries no Rigidbody");
    JointSetup setup;
    // The truck is body A, so targetPivot goes with A and this object's pivot with B.
    setup.bodyA = truck->getComponent<Rigidbody>()->weak_from_this();
    setup.bodyB = own->weak_from_this();
    setup.pivotA = targetPivot;
    setup.pivotB = pivot;
    setup.swingLimit = swingLimit;
    world->setJoint(*this, setup);
    truck_ = truck;
    // A target without a VehicleController is still coupled; it just has no towedLoad to set.
    if (auto* vehicle = truck->getComponent<VehicleController>()) vehicle->towedLoad = &gameObject();
}

void HitchJoint::letGoOfTruck() {
    GameObject* truck = truck_.get();
    // Forgotten first, so the repeated calls while uncoupled return early.
    truck_ = nullptr;
    if (!truck) return;
    // Cleared only while it still names this object, so a load another hitch has since coupled
    // stays.
    if (auto* vehicle = truck->getComponent<VehicleController>();
        vehicle && vehicle->towedLoad.get() == &gameObject())
        vehicle->towedLoad = nullptr;
}

}  // namespace engine
