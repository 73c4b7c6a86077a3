// The world steps in game time: the same run gives the same positions to the last bit, time scale 0
// stands it still, a paused game (0.002) creeps, and a body put somewhere by hand stops dead.

#include <cmath>

#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// One run of a small level: drive, steer, brush a wall, pass a zone, stop. Samples every second.
struct Trace {
    std::vector<Vec3> samples;
    std::vector<std::string> events;
};

Trace runOnce() {
    struct Level : Sandbox {
        Trace run() {
            addRoad(scene(), 2000, 200);
            TruckParts truck = addTruck(scene(), {0, 0, 0});
            GameObject& wall = place(scene().createRoot("Wall"), {9, 2, 60});
            addBox(wall, {4, 4, 20});
            addZone(scene(), "Zone", {0, 2, 90}, {40, 4, 2});
            GameObject& crate = place(scene().createRoot("Crate"), {-3, 0.5, 40});
            crate.addComponent<engine::Rigidbody>().mass = 200;
            addBox(crate, {1, 1, 1});
            startAndSettle();
            Trace r;
            const struct {
                double throttle, steer, seconds;
            } legs[] = {{1, 0, 5}, {1, 0.4, 3}, {1, -0.6, 3}, {0.5, 0, 6}, {-1, 0, 4}};
            for (auto leg : legs) {
                for (int i = 0; i < static_cast<int>(leg.seconds); ++i) {
                    drive(leg.throttle, leg.steer, 1);
                    r.samples.push_back(truck.root->position());
                    r.samples.push_back(crate.position());
                }
            }
            r.events = truck.recorder->events;
            return r;
        }
    } level;
    return level.run();
}

TEST(Determinism, TheSameRunTwiceGivesBitIdenticalPositions) {
    const Trace first = runOnce();
    const Trace second = runOnce();
    ASSERT_EQ(first.samples.size(), second.samples.size());
    for (std::size_t i = 0; i < first.samples.size(); ++i) {
        EXPECT_EQ(first.samples[i].x, second.samples[i].x) << "sample " << i;
        EXPECT_EQ(first.samples[i].y, second.samples[i].y) << "sample " << i;
        EXPECT_EQ(first.samples[i].z, second.samples[i].z) << "sample " << i;
    }
    EXPECT_EQ(first.events, second.events);
    EXPECT_FALSE(first.events.empty()) << "the run should meet the wall, the crate or the zone";
}

class TimeScale : public World {
  protected:
    void SetUp() override {
        addRoad(scene());
        truck = addTruck(scene(), {0, 0, 0});
        startAndSettle();
        drive(1, 0, 5);
        ASSERT_GT(truck.controller->speedKmh(), 15);
    }
    TruckParts truck;
};

TEST_F(TimeScale, AtZeroTheWorldStandsStill) {
    engine().setTimeScale(0);
    const Vec3 where = truck.root->position();
    const double speed = truck.controller->speed();
    drive(1, 1, 3);
    EXPECT_EQ(truck.root->position(), where);
    EXPECT_EQ(truck.controller->speed(), speed) << "the truck keeps its speed for when time runs again";

    engine().setTimeScale(1);
    drive(1, 0, 0.5);
    EXPECT_GT(truck.root->position().z, where.z + 0.5 * speed * 0.8);
}

TEST_F(TimeScale, PausedTheTruckCreepsFrameByFrameAtTheScaledRate) {
    engine().setTimeScale(0.002);
    const double speed = truck.controller->speed();
    double last = truck.root->position().z;
    const double start = last;
    int forward = 0;
    for (int frame = 0; frame < 600; ++frame) {
        drive(0, 0, 1.0 / 60);
        const double z = truck.root->position().z;
        forward += z > last;
        last = z;
    }
    // 10 s of real time is 0.02 s of game time.
    EXPECT_NEAR(last - start, speed * 0.02, speed * 0.02 * 0.1);
    EXPECT_GT(forward, 590) << "it moves a little every frame, not in jumps";
}

TEST_F(TimeScale, ABodyPutSomewhereByHandStopsDead) {
    truck.root->setPosition({20, 0, 100});
    truck.root->setRotation(engine::Quat::euler(0, 90, 0));
    engine().physics()->teleported(*truck.root);
    EXPECT_EQ(truck.controller->speed(), 0);
    drive(0, 0, 2);
    EXPECT_NEAR(truck.root->position().x, 20, 0.2);
    EXPECT_NEAR(truck.root->position().z, 100, 0.2);
    EXPECT_NEAR(truck.root->localEulerAngles().y, 90, 1);
}

// The world writes each moving body's place back into the scene after every step; what scripts do to
// those places afterwards, and what hangs below a moving body, must still reach the world.
class WrittenBack : public World {};

TEST_F(WrittenBack, ATruckAScriptPutsAsideGoesOnFromThere) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    startAndSettle();
    drive(1, 0, 3);
    const Vec3 where = truck.root->position();
    truck.root->setPosition(where + Vec3{12, 0, 0});  // no word to the world: it finds out by itself
    drive(1, 0, 1);
    EXPECT_NEAR(truck.root->position().x, where.x + 12, 0.5);
    EXPECT_GT(truck.root->position().z, where.z + 2) << "at the speed it had";
}

TEST_F(WrittenBack, AKinematicBodyHangingUnderADrivingTruckRidesAlongAndPushes) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    // A plough out to the truck's right, clear of its hull, at crate height.
    GameObject& plough = truck.root->createChild("Plough");
    plough.setLocalPosition({5, 0.6, 3});
    plough.addComponent<engine::Rigidbody>().isKinematic = true;
    addBox(plough, {1.5, 1, 1});
    GameObject& crate = place(scene().createRoot("Crate"), {5, 0.5, 30});
    crate.addComponent<engine::Rigidbody>().mass = 200;
    addBox(crate, {1, 1, 1});
    auto& crateHears = crate.addComponent<ContactRecorder>();
    startAndSettle();
    drive(1, 0, 12);
    ASSERT_GT(truck.root->position().z, 40) << "the truck drove past the crate's place";
    EXPECT_EQ(crateHears.count("collide Plough"), 1);
    EXPECT_GT(crate.position().z, 31) << "the plough pushed it along";
    EXPECT_EQ(truck.recorder->count("collide Crate"), 0) << "the truck itself passed it by";
}

TEST_F(WrittenBack, ACrateCarriedUnderTheTruckInTheSceneRidesOnItsBed) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    // On the hull's roof (2.4 m up), a child of the truck in the scene but a body of its own.
    GameObject& crate = truck.root->createChild("Crate");
    crate.setLocalPosition({0, 2.9, -1.5});
    crate.addComponent<engine::Rigidbody>().mass = 250;
    addBox(crate, {1.4, 1, 1.4}).friction = 1;
    startAndSettle();
    drive(0.5, 0, 6);
    ASSERT_GT(truck.root->position().z, 8) << "the truck drove off";
    const Vec3 onTruck = truck.root->transformPoint({0, 2.9, -1.5});
    EXPECT_NEAR(crate.position().x, onTruck.x, 0.3);
    EXPECT_NEAR(crate.position().y, onTruck.y, 0.3);
    EXPECT_NEAR(crate.position().z, onTruck.z, 0.6);
}

class ScriptedScenery : public World {};

TEST_F(ScriptedScenery, AWallMovedByAScriptMovesInTheWorld) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& wall = place(scene().createRoot("Wall"), {0, 2, 20});
    addBox(wall, {8, 4, 1});
    startAndSettle();
    wall.setPosition({30, 2, 20});  // slid out of the way, as a sliding door does
    drive(1, 0, 8);
    EXPECT_GT(truck.root->position().z, 25);
    EXPECT_EQ(truck.recorder->count("collide Wall"), 0);
}

TEST_F(ScriptedScenery, AWallOnAChildMovesWhenItsPlainParentIsMoved) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& door = place(scene().createRoot("Door"), {0, 0, 20});  // no body and no box of its own
    GameObject& panel = door.createChild("Panel");
    panel.setLocalPosition({0, 2, 0});
    addBox(panel, {8, 4, 1});
    startAndSettle();
    door.setPosition({30, 0, 20});
    drive(1, 0, 8);
    EXPECT_GT(truck.root->position().z, 25);
    EXPECT_EQ(truck.recorder->count("collide Panel"), 0);
}

// A gate sliding shut across the road just ahead of a moving truck, as a script moves a door.
class SlidingGate final : public engine::Component {
  public:
    GameObject* truck = nullptr;
    void Update() override {
        GameObject& self = gameObject();
        if (truck->position().z > 10 && self.position().x > 0)
            self.setPosition(
                engine::moveTowards(self.position(), {0, 2, 40}, 10 * engine().time().deltaTime));
    }
};

TEST_F(ScriptedScenery, AGateSlidingIntoThePathOfAMovingTruckStopsIt) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    GameObject& gate = place(scene().createRoot("Gate"), {12, 2, 40});
    addBox(gate, {8, 4, 1});
    gate.addComponent<SlidingGate>().truck = truck.root;
    startAndSettle();
    drive(1, 0, 12);
    EXPECT_EQ(gate.position().x, 0) << "the gate closed";
    EXPECT_LT(truck.root->position().z + 4, 40);
    EXPECT_EQ(truck.recorder->count("collide Gate"), 1);
}

// Level data can hold anything the loader accepts: the world must take it without a crash and the
// rest of the scene must go on.
TEST_F(ScriptedScenery, AbsurdValuesInTheSceneDataDoNotBreakTheWorld) {
    addRoad(scene());
    TruckParts truck = addTruck(scene(), {0, 0, 0});
    truck.body->mass = 1e300;
    truck.body->centerOfMass = {1e300, -1e300, 0};
    truck.body->drag = -5;
    truck.controller->wheelRadius = 0;
    truck.controller->suspensionRestLength = -1;
    truck.controller->steeredWheels = -3;
    GameObject& flat = place(scene().createRoot("Flat"), {0, 1, 30});
    addBox(flat, {0, -2, 1e300});
    GameObject& crate = place(scene().createRoot("Crate"), {5, 2, 0});
    crate.addComponent<engine::Rigidbody>().mass = -10;
    addBox(crate, {1, 1, 1});
    TruckParts other = addTruck(scene(), {20, 0, 0}, 0, false, "Other");
    start();
    drive(1, 1, 2);
    truck.root->SetActive(false);
    drive(1, 0, 3);
    EXPECT_GT(other.root->position().z, 1) << "the sound truck still drives";
}

}  // namespace
}  // namespace physics_test
