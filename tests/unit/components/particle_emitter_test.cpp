/*
 * Checks how an emitter gives off, moves, ages and limits its puffs, at three levels. A bare
 * ParticleEmitter is stepped by hand to count puffs and to check their motion, size and alpha. The
 * same component is then put on a scene object, where game time, pausing, activation and the
 * object's own movement drive it. Last, scene text with faulty fields is loaded to check that the
 * error names the object and the field.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/components/particle_emitter.h"
#include "platform/services/debug_log.h"
#include "unit/props/prop_scene.h"
#include "unit/scenefile/scene_file_support.h"

namespace components_test {
namespace {

using engine::ParticleEmitter;

// One second of fixed steps.
constexpr int kSecond = 60;

// One row of the table: the emitter's settings, how many fixed steps to run and how many puffs
// should then be alive.
struct EmitterCase {
    const char* name;
    double rate;
    double lifetime;
    int maxParticles;
    bool on;
    double boostRate;
    double boost;
    int steps;
    int expected;  // puffs alive after `steps`, give or take one where a puff's age meets its lifetime
};

// The count follows (rate + boostRate × boost) × time, with time limited by the lifetime and the
// result by the cap. So 30 a second living 0.5 s settles at 15 however long it runs, and 0 + 60 ×
// 0.5 gives 30. A boost of 5 counts as 1: 10 + 20 × 1 is 30, where the raw value would give 110. A
// cap of 100000 still yields to kMaxPerEmitter.
const EmitterCase kCases[] = {
    {"RatePerSecond", 60, 10, 200, true, 0, 0, kSecond, 60},
    {"SteadyStateIsRateTimesLifetime", 30, 0.5, 200, true, 0, 0, 2 * kSecond, 15},
    {"CapHoldsTheCount", 600, 10, 20, true, 0, 0, kSecond, 20},
    {"CapIsBoundedForEveryEmitter", 6000, 10, 100000, true, 0, 0, kSecond, ParticleEmitter::kMaxPerEmitter},
    {"OffGivesNothing", 60, 10, 200, false, 0, 0, kSecond, 0},
    {"HalfBoostAddsHalfTheBoostRate", 0, 10, 200, true, 60, 0.5, kSecond, 30},
    {"BoostBeyondFullCountsAsFull", 10, 10, 200, true, 20, 5, kSecond, 30},
    {"NoCapNoPuffs", 60, 10, 0, true, 0, 0, kSecond, 0},
};

class EmitterSimulation : public ::testing::TestWithParam<EmitterCase> {};

// Steps the emitter directly, without an engine or scene, so only the table's settings decide the
// count.
TEST_P(EmitterSimulation, KeepsTheExpectedNumberOfPuffs) {
    const EmitterCase& c = GetParam();
    ParticleEmitter e;
    e.rate = c.rate;
    e.lifetime = c.lifetime;
    e.maxParticles = c.maxParticles;
    e.on = c.on;
    e.boostRate = c.boostRate;
    e.boost = c.boost;
    for (int i = 0; i < c.steps; ++i) e.step({1, 2, 3});
    EXPECT_NEAR(static_cast<double>(e.particles().size()), c.expected, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Table, EmitterSimulation, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

// Two emitters with the same settings must agree exactly, puff by puff, so the sideways scatter
// has to be repeatable and not differ between instances. Each puff's place and size are then
// worked out from its age: at 0.5 s it is at y 4 + 1.5 × 0.5 = 4.75, at most 0.2 to the side and
// 0.55 in size.
TEST(EmitterPuffs, RiseSpreadGrowAndFadeTheSameWayEveryRun) {
    ParticleEmitter a, b;
    for (ParticleEmitter* e : {&a, &b}) {
        e->rate = 20;
        e->lifetime = 2;
        e->riseSpeed = 1.5;
        e->spread = 0.4;
        e->startSize = 0.3;
        e->growth = 0.5;
        e->alpha = 0.6;
        for (int i = 0; i < kSecond; ++i) e->step({10, 4, -2});
    }
    ASSERT_EQ(a.particles().size(), b.particles().size());
    // 20 a second for one second gives about 20; 19 leaves room for one lost to rounding. It also
    // ensures the loop has puffs to check and front() below is valid.
    ASSERT_GE(a.particles().size(), 19u);
    // The limit on sideways drift would also hold if every puff rose straight up, so at least one
    // must be seen to stray.
    bool spreadAtAll = false;
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        const auto& p = a.particles()[i];
        EXPECT_EQ(p.position, b.particles()[i].position) << "puff " << i;
        EXPECT_NEAR(p.position.y, 4 + 1.5 * p.age, 1e-9);
        const double sideways = std::hypot(p.position.x - 10, p.position.z + 2);
        EXPECT_LE(sideways, 0.4 * p.age + 1e-9);
        spreadAtAll = spreadAtAll || sideways > 0.01;
        EXPECT_NEAR(a.sizeOf(p), 0.3 + 0.5 * p.age, 1e-9);
    }
    EXPECT_TRUE(spreadAtAll);
    // The oldest is fainter than one in its prime, and none is stronger than the emitter's alpha.
    const auto& oldest = a.particles().front();
    // alphaOf needs just a puff's age besides the emitter's settings, so puffs made by hand can
    // probe chosen moments: 0.3 s into a life of 2 s, and 2 s, where the alpha must have reached
    // 0.
    ParticleEmitter::Particle prime;
    prime.age = 0.3;
    EXPECT_LT(a.alphaOf(oldest), a.alphaOf(prime));
    EXPECT_LE(a.alphaOf(prime), 0.6);
    ParticleEmitter::Particle dying;
    dying.age = 2;
    EXPECT_NEAR(a.alphaOf(dying), 0, 1e-9);
}

class EmitterInScene : public props_test::PropSceneTest {
  protected:
    // riseSpeed is left at its default, and the height check in the pause test counts on that
    // being 1.
    void SetUp() override {
        stack = &scene().createRoot("Stack");
        stack->setLocalPosition({0, 3, 0});
        emitter = &stack->addComponent<ParticleEmitter>();
        emitter->rate = 30;
        emitter->lifetime = 5;
    }
    engine::GameObject* stack = nullptr;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(EmitterInScene, EmitsOnlyWhileActiveAndHoldsInAPause) {
    go();
    runGameSeconds(1);
    // Kept so that the pause can be checked for an exact count: at time scale 0 puffs are neither
    // added, aged out nor moved.
    const auto alive = emitter->particles().size();
    EXPECT_NEAR(static_cast<double>(alive), 30, 2);
    EXPECT_NEAR(emitter->particles().front().position.y, 3 + 1.0 * emitter->particles().front().age, 1e-6);

    engine.setTimeScale(0);
    const auto held = emitter->particles().front().position;
    runRealSeconds(0.5);
    EXPECT_EQ(emitter->particles().size(), alive);
    EXPECT_EQ(emitter->particles().front().position, held);
    engine.setTimeScale(1);

    // An inactive object's puffs go with it and none are given off until it is back.
    stack->SetActive(false);
    // Checked before any frame runs, so the puffs have to be cleared by SetActive itself.
    EXPECT_TRUE(emitter->particles().empty());
    runGameSeconds(0.5);
    EXPECT_TRUE(emitter->particles().empty());
    stack->SetActive(true);
    runGameSeconds(0.5);
    // 30 a second over 0.5 s gives 15: the time spent inactive is not made up for with extra
    // puffs.
    EXPECT_NEAR(static_cast<double>(emitter->particles().size()), 15, 2);
}

// Dust thrown up by a moving wheel: a puff takes its share of the emitter's speed and the air slows it;
// an emitter put somewhere else in one frame hands on no speed.
TEST_F(EmitterInScene, APuffTakesItsShareOfTheEmittersSpeedAndTheAirSlowsIt) {
    // With no rise and no spread, whatever velocity a puff has comes from the emitter's movement.
    emitter->riseSpeed = 0;
    emitter->spread = 0;
    emitter->inheritVelocity = 0.5;
    emitter->drag = 1;
    go();
    // Moving 10/60 m in each frame of 1/60 s is 10 m/s, and a share of 0.5 gives a new puff 5 m/s.
    // The newest has hardly been slowed; the oldest has had nearly half a second of drag.
    const double metresPerFrame = 10.0 / 60.0;  // 10 m/s along +z
    for (int i = 0; i < 30; ++i) {
        stack->setLocalPosition(stack->localPosition() + engine::Vec3{0, 0, metresPerFrame});
        runGameSeconds(1.0 / 60.0);
    }
    const auto& newest = emitter->particles().back();
    EXPECT_NEAR(newest.velocity.z, 5, 0.2);
    const auto& oldest = emitter->particles().front();
    EXPECT_LT(oldest.velocity.z, newest.velocity.z - 1) << "not slowed by the air";
    EXPECT_GT(oldest.velocity.z, 0);
    EXPECT_LT(oldest.position.z, stack->position().z) << "a puff outran its emitter";

    // Taken as speed, a leap of some 495 m in one frame would be nearly 30000 m/s. At 30 puffs a
    // second, two frames bring one new puff, so back() is one given off after the jump.
    stack->setLocalPosition({0, 3, 500});
    runGameSeconds(2.0 / 60.0);
    EXPECT_NEAR(emitter->particles().back().velocity.z, 0, 1e-9) << "a jump handed on as speed";
}

// The bad value is set in code, so no file check catches it; the emitter meets it while running.
// Half a second is many frames, yet one log line is expected.
TEST_F(EmitterInScene, AFieldOutOfRangeIsReportedOnceByNameAndGivesNothing) {
    emitter->lifetime = -1;
    go();
    runGameSeconds(0.5);
    EXPECT_TRUE(emitter->particles().empty());
    EXPECT_EQ(engine.log().count("data fault on /Stack: ParticleEmitter.lifetime takes seconds, more than 0"),
              1);
}

struct BadField {
    const char* name;
    const char* fields;
    const char* message;
};

// SceneFileTest already is a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EmitterFieldInFile : public scenefile_test::SceneFileTest,
                           public ::testing::WithParamInterface<BadField> {};

TEST_P(EmitterFieldInFile, FailsTheLoadNamingTheField) {
    auto built =
        load(std::string(
                 "{\"objects\": [\n  {\"name\": \"Exhaust\", \"components\": {\"ParticleEmitter\":\n    ") +
             GetParam().fields + "}}]}");
    EXPECT_FALSE(built.scene);
    EXPECT_NE(built.error.find(GetParam().message), std::string::npos) << built.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EmitterFieldInFile,
    ::testing::Values(BadField{"RateAsText", "{\"rate\": \"lots\"}",
                               "test.json: line 3: /Exhaust: ParticleEmitter.rate: expects a number"},
                      BadField{"MisspeltField", "{\"lifetme\": 2}",
                               "test.json: line 3: /Exhaust: ParticleEmitter.lifetme: unknown field"},
                      BadField{"ShortColour", "{\"color\": [1, 1]}",
                               "/Exhaust: ParticleEmitter.color: expects three numbers"},
                      BadField{"InheritVelocityAsText", "{\"inheritVelocity\": \"some\"}",
                               "/Exhaust: ParticleEmitter.inheritVelocity: expects a number"},
                      BadField{"FractionalCap", "{\"maxParticles\": 2.5}",
                               "/Exhaust: ParticleEmitter.maxParticles: expects an integer"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace components_test
