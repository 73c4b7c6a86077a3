// Trigger entries and exits and solid contacts, found by the physics world and handed to the scripts on
// both objects, exactly once each.

#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;

class ContactEvents : public World {};

ContactRecorder& recorderOn(GameObject& object) {
    return *object.getComponent<ContactRecorder>();
}

TEST_F(ContactEvents, TruckDrivenThroughAZoneEntersAndLeavesItOnce) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& zone = addZone(scene(), "Zone", {0, 2, 40}, {10, 4, 2});
    startAndSettle();

    drive(1, 0, 12);
    ASSERT_GT(truck.root->position().z, 55) << "the truck should be well past the zone";

    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone", "exit Zone"));
    EXPECT_THAT(recorderOn(zone).events, ElementsAre("enter Truck", "exit Truck"));
}

TEST_F(ContactEvents, SolidObstacleIsReportedOnceWhileTheTruckPushesOnIt) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& wall = place(scene().createRoot("Wall"), {0, 2, 20});
    addBox(wall, {8, 4, 1});
    wall.addComponent<ContactRecorder>();
    startAndSettle();

    drive(1, 0, 10);  // runs into the wall and keeps pushing

    EXPECT_LT(truck.root->position().z, 20 - 4) << "a solid wall stops the truck";
    EXPECT_THAT(truck.recorder->events, ElementsAre("collide Wall"));
    EXPECT_THAT(recorderOn(wall).events, ElementsAre("collide Truck"));

    drive(-1, 0, 3);  // back off, and run into it again: a new contact
    drive(1, 0, 6);
    EXPECT_THAT(truck.recorder->events, ElementsAre("collide Wall", "collide Wall"));
}

TEST_F(ContactEvents, ABodyThatSpawnsInsideAZoneHasEnteredIt) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& zone = addZone(scene(), "Zone", {0, 2, 0}, {20, 6, 20});
    start();
    frames(1);

    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone"));
    EXPECT_THAT(recorderOn(zone).events, ElementsAre("enter Truck"));
    seconds(2);
    EXPECT_EQ(truck.recorder->events.size(), 1u) << "resting inside is no new entry";
}

TEST_F(ContactEvents, ASwitchedOffZoneIsLeftAndNotEnteredAgainUntilSwitchedOn) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& zone = addZone(scene(), "Zone", {0, 2, 0}, {20, 6, 20});
    startAndSettle();
    ASSERT_THAT(truck.recorder->events, ElementsAre("enter Zone"));

    zone.getComponent<engine::BoxCollider>()->enabled = false;
    frames(1);
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone", "exit Zone"));
    seconds(2);
    EXPECT_EQ(truck.recorder->events.size(), 2u) << "a switched-off zone is not entered";

    zone.getComponent<engine::BoxCollider>()->enabled = true;
    frames(2);
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone", "exit Zone", "enter Zone"));
}

struct Removal {
    const char* name;
    // Takes the zone away; it stands under a holder object, as a level keeps its props.
    void (*remove)(engine::Engine&, GameObject& zone);
};

class ContactEventsOnRemoval : public World, public ::testing::WithParamInterface<Removal> {};

TEST_P(ContactEventsOnRemoval, AZoneThatGoesAwayIsLeftFirst) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& holder = scene().createRoot("Props");
    GameObject& zone = holder.createChild("Zone");
    zone.setPosition({0, 2, 0});
    addBox(zone, {20, 6, 20}, {}, true);
    startAndSettle();
    ASSERT_THAT(truck.recorder->events, ElementsAre("enter Zone"));

    GetParam().remove(engine(), zone);
    frames(1);
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone", "exit Zone"));
    seconds(1);
    EXPECT_EQ(truck.recorder->events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactEventsOnRemoval,
    ::testing::Values(
        Removal{"Deactivated", [](engine::Engine&, GameObject& zone) { zone.SetActive(false); }},
        Removal{"HolderDeactivated",
                [](engine::Engine&, GameObject& zone) { zone.parent()->SetActive(false); }},
        Removal{"Destroyed", [](engine::Engine& e, GameObject& zone) { e.Destroy(zone); }},
        Removal{"HolderDestroyed", [](engine::Engine& e, GameObject& zone) { e.Destroy(*zone.parent()); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Destroyed from inside a contact step (a checkpoint that removes itself): the engine removes it at the
// end of that frame, and the truck hears it leave.
class SelfRemovingZone final : public engine::Component {
  public:
    void OnTriggerEnter(GameObject&) override { engine().Destroy(gameObject()); }
};

TEST_F(ContactEvents, AZoneThatDestroysItselfOnEntryIsLeftOnce) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& zone = addZone(scene(), "Checkpoint", {0, 2, 30}, {10, 4, 2});
    zone.addComponent<SelfRemovingZone>();
    startAndSettle();

    drive(1, 0, 10);
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Checkpoint", "exit Checkpoint"));
    EXPECT_EQ(scene().findAllNamed("Checkpoint").size(), 0u);
}

TEST_F(ContactEvents, TheBoxesOfOneTruckEnterAndLeaveAZoneOneByOne) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0}, 0, /*withCab=*/true);
    GameObject& zone = addZone(scene(), "Zone", {0, 2, 40}, {10, 4, 2});
    startAndSettle();

    drive(1, 0, 12);

    // The cab leads: it enters first and leaves first. Each box is its own pair.
    EXPECT_THAT(recorderOn(zone).events, ElementsAre("enter Cab", "enter Truck", "exit Cab", "exit Truck"));
    // The truck's body hears of every box of its own.
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone", "enter Zone", "exit Zone", "exit Zone"));
}

// Far from any moving body a collider's switches are read only once a body comes near: what the
// truck meets must be the collider as it is when it gets there.
TEST_F(ContactEvents, FarAwayCollidersMeetTheTruckAsTheyAreWhenItArrives) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& off = addZone(scene(), "Off", {0, 2, 60}, {10, 4, 2});
    GameObject& backOn = addZone(scene(), "BackOn", {0, 2, 90}, {10, 4, 2});
    GameObject& wall = place(scene().createRoot("Wall"), {0, 2, 120});
    addBox(wall, {8, 4, 1});
    startAndSettle();

    off.getComponent<engine::BoxCollider>()->enabled = false;
    backOn.getComponent<engine::BoxCollider>()->enabled = false;
    wall.getComponent<engine::BoxCollider>()->enabled = false;
    seconds(1);
    backOn.getComponent<engine::BoxCollider>()->enabled = true;
    drive(1, 0, 18);

    EXPECT_THAT(truck.recorder->events, ElementsAre("enter BackOn", "exit BackOn"));
    EXPECT_GT(truck.root->position().z, 125) << "a switched-off wall is no wall";
}

TEST_F(ContactEvents, AZoneSwitchedOnAroundTheTruckIsEntered) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& zone = addZone(scene(), "Zone", {0, 2, 0}, {20, 6, 20});
    zone.getComponent<engine::BoxCollider>()->enabled = false;
    startAndSettle();
    EXPECT_TRUE(truck.recorder->events.empty());
    zone.getComponent<engine::BoxCollider>()->enabled = true;
    frames(2);
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone"));
}

// A gate opener rides on the truck as a trigger box of its own: it hears the gates it passes, never
// its own truck, and stops nothing.
TEST_F(ContactEvents, ATriggerBoxRidingOnTheTruckHearsTheZonesItPasses) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& sensor = truck.root->createChild("Sensor");
    sensor.setLocalPosition({0, 1.5, 5});
    addBox(sensor, {3, 2, 2}, {}, true);
    auto& heard = sensor.addComponent<ContactRecorder>();
    GameObject& gate = addZone(scene(), "Gate", {0, 2, 40}, {10, 4, 2});
    startAndSettle();

    drive(1, 0, 12);
    EXPECT_GT(truck.root->position().z, 50);
    EXPECT_THAT(heard.events, ElementsAre("enter Gate", "exit Gate"));
    // The sensor leads the hull through the gate; the body hears both of its boxes.
    EXPECT_THAT(recorderOn(gate).events,
                ElementsAre("enter Sensor", "enter Truck", "exit Sensor", "exit Truck"));
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Gate", "enter Gate", "exit Gate", "exit Gate"));
}

TEST_F(ContactEvents, AFrozenTruckStillSeesZones) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& zone = addZone(scene(), "Zone", {0, 2, 0}, {20, 6, 20});
    zone.SetActive(false);
    startAndSettle();
    truck.body->isKinematic = true;
    frames(2);

    zone.SetActive(true);
    frames(2);
    EXPECT_THAT(truck.recorder->events, ElementsAre("enter Zone"));
}

TEST_F(ContactEvents, ZonesAndSceneryWithoutBodiesDoNotMeetEachOther) {
    addRoad(scene());
    // A zone lying on the road and a wall standing in it: fixed scenery, no events.
    GameObject& zone = addZone(scene(), "Zone", {0, 0, 0}, {20, 6, 20});
    GameObject& wall = place(scene().createRoot("Wall"), {0, 1, 0});
    addBox(wall, {4, 2, 1});
    wall.addComponent<ContactRecorder>();
    start();
    seconds(1);
    EXPECT_TRUE(recorderOn(zone).events.empty());
    EXPECT_TRUE(recorderOn(wall).events.empty());
}

TEST_F(ContactEvents, ADroppedBoxHitsTheGroundOnceAndComesToRestOnIt) {
    GameObject& road = addRoad(scene());
    road.addComponent<ContactRecorder>();
    GameObject& crate = place(scene().createRoot("Crate"), {0, 3, 0});
    crate.addComponent<engine::Rigidbody>().mass = 50;
    addBox(crate, {1, 1, 1});
    crate.addComponent<ContactRecorder>();
    start();
    seconds(3);

    EXPECT_THAT(recorderOn(crate).events, ElementsAre("collide Road"));
    EXPECT_THAT(recorderOn(road).events, ElementsAre("collide Crate"));
    EXPECT_NEAR(crate.position().y, 0.5, 0.05);
}

}  // namespace
}  // namespace physics_test
