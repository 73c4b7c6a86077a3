/*
 * Checks what the truck's entry into a checkpoint sets off: points go to the store, the next
 * checkpoint appears and the arrow of the truck in play is given that checkpoint as its target.
 * The collecting tests start a level, send trigger entries and read the result from the store, the
 * scene and the arrow's target list, which has one entry per level. The last test watches the
 * arrow itself, which turns to its target for the level being played without moving from its
 * place.
 */
#include <gtest/gtest.h>

#include "mode1/CheckPointCollect.h"
#include "mode1/aroowfunction.h"
#include "progress/keys.h"
#include "unit/mode1/fixture.h"

namespace mode1_test {
namespace {

class CheckPointCollectTest : public Mode1Test {
  protected:
    std::string checkpoint(int level, int k) {
        return "/Level" + std::to_string(level) + "/Checkpoint" + std::to_string(k);
    }
    // Null once the object an entry names has been freed; the test of the two arrows relies on
    // that.
    engine::GameObject* arrowTarget(const std::string& arrow, int level) {
        return component<game::aroowfunction>(arrow).target[level].get();
    }
    // The scene's checkpoint objects are freed when collected; keep a handle that notices.
    std::weak_ptr<engine::GameObject> handle(const std::string& path) { return at(path).weak_from_this(); }
};

TEST_F(CheckPointCollectTest, ThreeCheckpointsPayThirtyAndTheManagerKeepsTheLastAward) {
    // A value planted under the neighbouring key, to show that these awards do not touch it.
    store.WriteInt(game::keys::score2, 5);
    startLevel(0);
    // In this order, because a checkpoint stays switched off until the one before it is collected.
    for (int k = 0; k < 3; ++k) {
        enter(checkpoint(0, k), truckPath());
        engine.runFrame();
    }
    EXPECT_EQ(store.ReadInt(game::keys::score), 30);
    // The store adds the awards up, 3 x 10 = 30, while this field is overwritten by each award and
    // so ends at 10.
    EXPECT_EQ(manager().score, 10);
    EXPECT_EQ(store.ReadInt(game::keys::score2), 5);
    EXPECT_EQ(component<engine::Text>("/UI/Score").text, "30");
    EXPECT_TRUE(faults().empty()) << faults().front();
}

TEST_F(CheckPointCollectTest, CollectingRevealsTheNextRetargetsTheArrowAndRemovesItself) {
    startLevel(0);
    auto first = handle(checkpoint(0, 0));
    // The collider outlives the object while the test holds it.
    auto keptCollider = std::static_pointer_cast<engine::BoxCollider>(
        component<engine::BoxCollider>(checkpoint(0, 0)).shared_from_this());
    auto& collider = *keptCollider;
    engine::GameObject& second = at(checkpoint(0, 1));
    EXPECT_FALSE(second.activeSelf());

    enter(checkpoint(0, 0), truckPath());
    // The test runs no frame of its own after the entry, so everything checked from here on must
    // already hold when enter returns.
    EXPECT_FALSE(collider.enabled);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.activeInHierarchy());
    EXPECT_EQ(arrowTarget("/Truck0/Arrow", 0), &second);
    EXPECT_EQ(store.ReadInt(game::keys::score), 10);
}

TEST_F(CheckPointCollectTest, SeveralEntriesInOneFramePayOnce) {
    startLevel(0);
    // Sends both entries from inside one Update, so that they fall within the same frame; two
    // calls of enter from the test body would not pin that down.
    struct Toucher : engine::Component {
        engine::GameObject* checkpoint = nullptr;
        engine::GameObject* truck = nullptr;
        void Update() override {
            if (!checkpoint) return;
            // A truck with two colliders reports two entries before the frame ends.
            engine().deliverTriggerEnter(*checkpoint, *truck);
            engine().deliverTriggerEnter(*checkpoint, *truck);
            // The pointer is raw and the checkpoint is freed once collected, so the pair is sent a
            // single time and the pointer dropped.
            checkpoint = nullptr;
        }
    };
    auto& toucher = engine.activeScene()->createRoot("Toucher").addComponent<Toucher>();
    toucher.checkpoint = &at(checkpoint(0, 0));
    toucher.truck = &at(truckPath());
    engine.runFrame();
    // 20 here would mean that the second entry was paid as well.
    EXPECT_EQ(store.ReadInt(game::keys::score), 10);
}

TEST_F(CheckPointCollectTest, VehicleNotTaggedPlayerLeavesTheCheckpointAlone) {
    startLevel(0);
    engine::GameObject* initialTarget = arrowTarget("/Truck0/Arrow", 0);
    at(truckPath()).setTag("Untagged");
    enter(checkpoint(0, 0), truckPath());
    engine.runFrame();
    EXPECT_TRUE(active(checkpoint(0, 0)));
    EXPECT_TRUE(component<engine::BoxCollider>(checkpoint(0, 0)).enabled);
    EXPECT_FALSE(active(checkpoint(0, 1)));
    // Asks for the key and not for a zero, which shows that nothing was written at all.
    EXPECT_FALSE(store.KeyExists(game::keys::score));
    EXPECT_EQ(arrowTarget("/Truck0/Arrow", 0), initialTarget);
}

TEST_F(CheckPointCollectTest, OnlyTheArrowOfTheTruckInPlayAndOnlyThisLevelsEntryMove) {
    struct Case {
        int truck;
        const char* moved;
        const char* kept;
    };
    const Case cases[] = {{0, "/Truck0/Arrow", "/Truck1/Arrow"}, {1, "/Truck1/Arrow", "/Truck0/Arrow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("truck " + std::to_string(c.truck));
        // Written before the level starts, since the manager reads the chosen truck when it is
        // created.
        store.WriteInt(game::keys::carselection, c.truck);
        // Level 2 leaves two other entries, 0 and 1, in which a change to the wrong level would
        // show.
        startLevel(2);
        std::vector<engine::GameObject*> movedBefore, keptBefore;
        for (int level = 0; level < 3; ++level) {
            movedBefore.push_back(arrowTarget(c.moved, level));
            keptBefore.push_back(arrowTarget(c.kept, level));
        }
        enter(checkpoint(2, 0), truckPath());
        engine.runFrame();
        engine::GameObject* next = &at(checkpoint(2, 1));
        EXPECT_EQ(arrowTarget(c.moved, 2), next);
        EXPECT_EQ(arrowTarget(c.moved, 0), movedBefore[0]);
        EXPECT_EQ(arrowTarget(c.moved, 1), movedBefore[1]);
        EXPECT_EQ(arrowTarget(c.kept, 0), keptBefore[0]);
        EXPECT_EQ(arrowTarget(c.kept, 1), keptBefore[1]);
        // Its entry still names the collected checkpoint, which is gone now.
        EXPECT_EQ(arrowTarget(c.kept, 2), nullptr);
    }
}

TEST_F(CheckPointCollectTest, ArrowPickIsTheFirstTrucksOwnFlagNotItsHierarchy) {
    // The first truck sits under a parent that is switched off: its own flag still picks the first arrow.
    startLevel(0);
    engine::GameObject& holder = engine.activeScene()->createRoot("Holder", false);
    // Replaces the manager's list entry alone; the vehicle that enters the checkpoint below is
    // still the scene's own /Truck0.
    manager().Trucks[0] = &holder.createChild("ParkedTruck", true);
    EXPECT_FALSE(manager().Trucks[0]->activeInHierarchy());
    enter(checkpoint(0, 0), "/Truck0");
    engine.runFrame();
    EXPECT_EQ(arrowTarget("/Truck0/Arrow", 0), &at(checkpoint(0, 1)));
}

TEST_F(CheckPointCollectTest, ReloadingTheLevelBringsTheCheckpointsBackAndTheyPayAgain) {
    startLevel(0);
    enter(checkpoint(0, 0), truckPath());
    engine.runFrame();
    command("Restart");
    // The reload comes at the end of a frame, and the new manager starts the level on a frame
    // after that.
    runFrames(3);
    EXPECT_TRUE(active(checkpoint(0, 0)));
    enter(checkpoint(0, 0), truckPath());
    engine.runFrame();
    // The points outlive the reload: 10 from before it and 10 from after it.
    EXPECT_EQ(store.ReadInt(game::keys::score), 20);
}

class ArrowTest : public Mode1Test {};

TEST_F(ArrowTest, FacesTheTargetOfTheLevelBeingPlayedAndFollowsIt) {
    startLevel(1);
    engine::GameObject& arrow = at("/Truck0/Arrow");
    // Taken once at the start: the angles below are measured from here, and the arrow must still
    // stand here after its target has moved.
    const engine::Vec3 place = arrow.position();
    auto facing = [&](const engine::Vec3& point) {
        return engine::angleBetween(arrow.forward(), point - place);
    };
    EXPECT_NEAR(facing(checkpointPosition(1, 0)), 0, 1e-6);

    // The same numbers are used below as a world position, which holds as long as /Level1 itself
    // is neither moved nor turned.
    at("/Level1/Checkpoint0").setLocalPosition({-40, 3, -9});
    engine.runFrame();
    EXPECT_NEAR(facing({-40, 3, -9}), 0, 1e-6);
    EXPECT_EQ(arrow.position(), place);

    // Collecting hands the arrow its next target, so it must now face checkpoint 1 and no longer
    // the moved one.
    enter("/Level1/Checkpoint0", truckPath());
    engine.runFrame();
    EXPECT_NEAR(facing(checkpointPosition(1, 1)), 0, 1e-6);
}

}  // namespace
}  // namespace mode1_test
