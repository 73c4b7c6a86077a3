// Work run before every physics step (a truck's wheels, a hitch): once per step for each owner that is
// switched on, and only its latest work, even when the owner registers again while its work runs.

#include "platform/physics/physics_world.h"
#include "unit/physics/physics_scene.h"

namespace physics_test {
namespace {

// Counts the steps each registration of its work saw. The first registration's work registers a
// second one for the same owner while it runs, when asked to.
class StepCounter final : public engine::Component {
  public:
    std::vector<int> runsByRegistration;
    bool registerAgainWhileRunning = false;

    void OnEnable() override { registerWork(); }

    void registerWork() {
        auto* world = engine::PhysicsWorld::of(engine());
        ASSERT_NE(world, nullptr);
        const std::size_t mine = runsByRegistration.size();
        runsByRegistration.push_back(0);
        world->beforeEachStep(*this, [this, mine](double) {
            ++runsByRegistration[mine];
            if (registerAgainWhileRunning) {
                registerAgainWhileRunning = false;
                registerWork();
            }
        });
    }
};

class StepWork : public World {
  protected:
    void SetUp() override {
        addRoad(scene());
        counter = &scene().createRoot("Counter").addComponent<StepCounter>();
        start();
        frames(1);
        ASSERT_EQ(counter->runsByRegistration, std::vector<int>{1});
    }
    StepCounter* counter = nullptr;
};

TEST_F(StepWork, RegisteringAgainWhileRunningReplacesTheWorkFromTheNextStep) {
    counter->registerAgainWhileRunning = true;
    frames(1);
    EXPECT_EQ(counter->runsByRegistration, (std::vector<int>{2, 0})) << "the new work waits a step";
    frames(3);
    EXPECT_EQ(counter->runsByRegistration, (std::vector<int>{2, 3})) << "only the new work runs";
}

TEST_F(StepWork, SwitchedOffOwnersMissStepsAndComeBackOnce) {
    counter->gameObject().SetActive(false);
    frames(3);
    EXPECT_EQ(counter->runsByRegistration, std::vector<int>{1});
    counter->gameObject().SetActive(true);  // registers again
    frames(2);
    EXPECT_EQ(counter->runsByRegistration, (std::vector<int>{1, 2})) << "one run a step, not two";
}

}  // namespace
}  // namespace physics_test
