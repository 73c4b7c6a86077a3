// Scenery moved by an animation is a body that really blocks: a police barrier rod stops the truck
// while closed and lets it through once lifted.

#include "platform/components/animator.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

class Barrier : public World {
  protected:
    void SetUp() override {
        addRoad(scene());
        truck = addTruck(scene(), {0, 0, 0});
        // The rod lies across the road at z = 30, pivoting at its left end: "OpenRod" lifts it 85
        // degrees about the road's direction.
        GameObject& pivot = place(scene().createRoot("Barrier"), {-5, 1.8, 30});
        GameObject& rod = pivot.createChild("Rod");
        addBox(rod, {10, 0.3, 0.3}, {5, 0, 0});
        rod.setTag("policerod");
        animator = &pivot.addComponent<engine::Animator>();
        animator->parameters = {"OpenRod"};
        animator->poseParameter = "OpenRod";
        animator->poseTarget = &rod;
        animator->openEuler = {0, 0, 85};
        animator->poseSeconds = 2;
        startAndSettle();
    }
    double front() const { return truck.root->position().z + 4; }

    TruckParts truck;
    engine::Animator* animator = nullptr;
};

TEST_F(Barrier, AClosedRodStopsTheTruck) {
    drive(1, 0, 10);
    EXPECT_LT(front(), 30.2);
    EXPECT_GT(front(), 28) << "it drove up to the rod";
    EXPECT_EQ(truck.recorder->count("collide Rod"), 1);
}

TEST_F(Barrier, TheLiftedRodLetsTheTruckThroughAndClosesBehindIt) {
    drive(1, 0, 10);
    ASSERT_LT(front(), 30.2);
    animator->SetBool("OpenRod", true);
    drive(0, 0, 2.5);
    drive(1, 0, 8);
    EXPECT_GT(truck.root->position().z - 4, 32) << "the whole truck is past the barrier";

    animator->SetBool("OpenRod", false);
    seconds(2.5);
    drive(-1, 0, 12);  // backing into the closed rod from the far side
    EXPECT_GT(truck.root->position().z - 4, 29.8);
}

}  // namespace
}  // namespace physics_test
