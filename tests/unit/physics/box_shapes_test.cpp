// Box shapes shared by size: what boxes of a level get, and that a shape nobody holds goes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/box_shapes.h"

namespace engine::physics {
namespace {

TEST(BoxShapes, BoxesOfOneSizeShareAShapeAndOtherSizesGetTheirOwn) {
    BoxShapes shapes;
    const auto road = shapes.of({12, 1, 24});
    EXPECT_EQ(shapes.of({12, 1, 24}), road);
    EXPECT_EQ(shapes.of({-12, 1, -24}), road) << "a size is a size whichever way the data writes it";
    const auto wall = shapes.of({12, 1, 24.001});
    EXPECT_NE(wall, road);
    EXPECT_EQ(shapes.sizesHeld(), 2u);
}

TEST(BoxShapes, AShapeIsMadeAsABoxOfItsOwnWouldBe) {
    BoxShapes shapes;
    struct Case {
        Vec3 size;
        btVector3 half;
        btScalar margin;
    };
    const Case cases[] = {
        {{12, 1, 24}, {6, 0.5f, 12}, 0.04f},  // Bullet's margin, from inside the box
        {{0.1, 2, 2}, {0.05f, 1, 1}, 0.01f},  // a thin side keeps the margin well inside it
        {{0, 2, 2}, {0.005f, 1, 1}, 0.001f},  // no thickness: made thin, not empty
    };
    for (const Case& c : cases) {
        const auto shape = shapes.of(c.size);
        const btVector3 half = shape->getHalfExtentsWithMargin();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(half[axis], c.half[axis], 1e-6) << axis;
        EXPECT_NEAR(shape->getMargin(), c.margin, 1e-6);
        EXPECT_EQ(boxHalfExtents(c.size), c.half);
    }
}

TEST(BoxShapes, AShapeNobodyHoldsIsFreedAndTheTableDoesNotGrowWithEveryOldSize) {
    BoxShapes shapes;
    std::weak_ptr<btBoxShape> first = shapes.of({1, 1, 1});
    EXPECT_TRUE(first.expired()) << "nobody held it";
    const auto kept = shapes.of({2, 2, 2});
    // A box that changes its size every step, for a long time.
    for (int step = 0; step < 10000; ++step) shapes.of({1, 1, 1 + step * 0.01});
    EXPECT_EQ(shapes.sizesHeld(), 1u);
    EXPECT_LT(shapes.sizesListed(), 200u) << "sizes nobody holds are swept out as the table grows";
    EXPECT_EQ(shapes.of({2, 2, 2}), kept);
}

}  // namespace
}  // namespace engine::physics
