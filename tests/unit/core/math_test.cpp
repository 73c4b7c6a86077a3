/*
 * Checks the engine's rotation and vector helpers, then how an object's local and world values
 * combine through its parent. Angles are in degrees, forward is +Z at zero rotation, and +Y is up.
 * Most results are compared within a small tolerance, while exact comparison is kept for cases
 * that must not drift at all.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "support/code_scene_library.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The tolerance absorbs trigonometric rounding: the cosine of 90 degrees, for instance, comes out
// as a tiny number instead of zero.
void expectNear(const Vec3& a, const Vec3& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerAnglesFollowTheGameConvention) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},   // yaw right turns forward to +X
        {{0, -90, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}},  // positive pitch tips the nose down
        {{0, 180, 0}, {0, 0, -1}}, {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
    };
    for (const auto& c : cases) expectNear(Quat::euler(c.euler).forward(), c.forward);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 0, 300}, {0, 0, 0}};
    for (const auto& e : cases) {
        // Compares rotations and not angle triples, since different triples can describe the same
        // turn, such as a yaw of 270 and one of -90.
        const Quat back = Quat::euler(Quat::euler(e).eulerAngles());
        EXPECT_NEAR(engine::angleBetween(back, Quat::euler(e)), 0.0, 1e-6) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, MoveTowardsNeverPassesTheTarget) {
    expectNear(engine::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    expectNear(engine::moveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0});
    // Start and target coincide here, so there is no direction to normalise; dividing by the zero
    // distance would give NaN.
    expectNear(engine::moveTowards({1, 2, 3}, {1, 2, 3}, 0), {1, 2, 3});
    expectNear(engine::moveTowards({0, 0, 0}, {0, 0, 10}, 0), {0, 0, 0});
}

TEST(Math, AngleBetweenDirectionsIsUnsigned) {
    EXPECT_NEAR(engine::angleBetween(Vec3{1, 0, 0}, Vec3{0, 0, 1}), 90, 1e-9);
    EXPECT_NEAR(engine::angleBetween(Vec3{1, 0, 0}, Vec3{0, 0, -1}), 90, 1e-9);
    EXPECT_NEAR(engine::angleBetween(Vec3{1, 0, 0}, Vec3{-2, 0, 0}), 180, 1e-9);
    // A zero vector has no direction, and the agreed answer is exactly 0. The case above it shows
    // that length does not matter.
    EXPECT_EQ(engine::angleBetween(Vec3{}, Vec3{1, 0, 0}), 0);
}

TEST(Math, SlerpGoesAlongTheShorterArc) {
    const Quat a = Quat::euler(0, 350, 0), b = Quat::euler(0, 10, 0);
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is no turn at all. The long
    // way round would give 180.
    EXPECT_NEAR(engine::angleBetween(engine::slerp(a, b, 0.5), Quat::identity()), 0, 1e-6);
    EXPECT_NEAR(engine::angleBetween(engine::slerp(a, b, 0), a), 0, 1e-6);
    EXPECT_NEAR(engine::angleBetween(engine::slerp(a, b, 2), b), 0, 1e-6);  // t is clamped
}

TEST(Math, SlerpBetweenATurnAndItselfGivesThatTurnExactly) {
    const Quat q = Quat::euler(13.7, 251.3, -4.2);
    for (double t : {0.0, 0.3, 0.5, 0.97, 1.0}) {
        const Quat r = engine::slerp(q, q, t);
        // Exact equality on each component: even a last-digit change from blending or
        // renormalising would fail.
        EXPECT_EQ(r.w, q.w) << "t " << t;
        EXPECT_EQ(r.x, q.x) << "t " << t;
        EXPECT_EQ(r.y, q.y) << "t " << t;
        EXPECT_EQ(r.z, q.z) << "t " << t;
    }
}

TEST(Transform, WorldValuesComposeThroughParentsAndLookAtFacesThePoint) {
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine eng(store, scenes);
    scenes.add("s", [](engine::Scene& s) {
        auto& parent = s.createRoot("Parent");
        parent.setLocalPosition({10, 0, 0});
        parent.setLocalEulerAngles({0, 90, 0});
        parent.createChild("Child").setLocalPosition({0, 0, 2});
    });
    ASSERT_FALSE(eng.loadSceneNow(0));
    auto* child = eng.activeScene()->findPath("/Parent/Child");
    // The parent's yaw of 90 turns the child's local (0, 0, 2) into (2, 0, 0), and adding the
    // parent's (10, 0, 0) gives 12.
    expectNear(child->position(), {12, 0, 0});  // the parent's forward is +X

    child->setPosition({10, 5, 0});
    expectNear(child->localPosition(), {0, 5, 0});

    // The point lies straight along world -Z from the child, so the parent's yaw has to be
    // cancelled out.
    child->LookAt({10, 5, -10});
    expectNear(child->forward(), {0, 0, -1});
    // Facing -Z is a yaw of 180; 90 more makes 270, which faces -X.
    child->Rotate({0, 1, 0}, 90);
    expectNear(child->forward(), {-1, 0, 0});
}

}  // namespace
