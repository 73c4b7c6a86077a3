// A mesh made in code: its parts as the renderer will upload them, its bounds and its content key.

#include <gtest/gtest.h>

#include "platform/components/generated_mesh.h"

namespace {

using engine::GeneratedMesh;
using engine::GeneratedPart;
using engine::Vec3;

// Builds a part with one triangle whose vertices share an upward normal and one material.
// addVertex returns the new vertex's index, and since the three are added in a row, i, i + 1 and i
// + 2 name them.
GeneratedPart triangle(const Vec3& a, const Vec3& b, const Vec3& c, const std::string& texture = "") {
    GeneratedPart part;
    part.texture = texture;
    engine::VertexMaterial m;
    m.color = {0.5, 0.25, 0.125};
    m.roughness = 0.3;
    const auto i = part.addVertex(a, {0, 1, 0}, 0, 0, m);
    part.addVertex(b, {0, 1, 0}, 0, 1, m);
    part.addVertex(c, {0, 1, 0}, 1, 0, m);
    part.addTriangle(i, i + 1, i + 2);
    return part;
}

// The offsets are a contract with whatever reads the vertex buffer: position from 0, normal from
// 3, colour from 8, roughness at 14. The three colour channels differ, so a swapped order would
// show.
TEST(GeneratedMesh, VerticesCarryTheirMaterialInTheModelLayout) {
    const GeneratedPart part = triangle({1, 2, 3}, {1, 2, 4}, {2, 2, 3});
    ASSERT_EQ(part.vertices.size(), 3u * GeneratedPart::kFloatsPerVertex);
    const float* v = part.vertices.data();
    EXPECT_FLOAT_EQ(v[0], 1);
    EXPECT_FLOAT_EQ(v[2], 3);
    EXPECT_FLOAT_EQ(v[4], 1);     // the normal's y
    EXPECT_FLOAT_EQ(v[8], 0.5f);  // colour
    EXPECT_FLOAT_EQ(v[10], 0.125f);
    EXPECT_FLOAT_EQ(v[11], 1);     // painted by default
    EXPECT_FLOAT_EQ(v[14], 0.3f);  // roughness
}

TEST(GeneratedMesh, BoundsCoverEveryVertexAndEmptyOrBrokenTrianglesAreDropped) {
    std::vector<GeneratedPart> parts;
    parts.push_back(triangle({-4, 0, 0}, {0, 0, 3}, {0, 0, -3}));
    parts.push_back(triangle({4, 1, 0}, {3, 0, 0}, {3, 0, 1}, "grass"));
    parts.push_back(GeneratedPart{});  // nothing in it
    // A triangle naming a vertex that is not there would read past the GPU's buffer.
    GeneratedPart broken = triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    // The part has vertices 0 to 2, so index 7 makes this triangle invalid. The part's first
    // triangle is sound and has to survive, which is why its index count is expected to be 3 and
    // not 0.
    broken.addTriangle(0, 1, 7);
    parts.push_back(broken);
    const GeneratedMesh mesh("test", std::move(parts));
    // Four parts go in and the empty one is dropped, which moves the broken part to index 2. Three
    // parts with one good triangle each give 3 triangles and 9 vertices.
    ASSERT_EQ(mesh.parts().size(), 3u);
    EXPECT_EQ(mesh.parts()[1].texture, "grass");
    EXPECT_EQ(mesh.parts()[2].indices.size(), 3u);
    EXPECT_EQ(mesh.triangleCount(), 3u);
    EXPECT_EQ(mesh.vertexCount(), 9u);
    for (const GeneratedPart& part : mesh.parts())
        for (std::size_t v = 0; v < part.vertices.size(); v += GeneratedPart::kFloatsPerVertex)
            EXPECT_LE(engine::distance(mesh.center(),
                                       Vec3{part.vertices[v], part.vertices[v + 1], part.vertices[v + 2]}),
                      mesh.radius() + 1e-9);
    // The vertices span x -4 to 4, y 0 to 1 and z -3 to 3. The farthest from the middle is sqrt(4²
    // + 0.5²), about 4.03; half the box's diagonal would be about 5.02, so the radius is measured
    // to real vertices and not to the box's corners.
    EXPECT_NEAR(mesh.radius(), 4.03, 0.01);  // from the middle (0, 0.5, 0) to the ends at x -4 and 4
}

TEST(GeneratedMesh, TheKeyFollowsTheContent) {
    // Builds a new mesh on every call, so equal keys can come only from equal content and not from
    // a shared object.
    auto make = [](double x, const std::string& texture) {
        std::vector<GeneratedPart> parts{triangle({x, 0, 0}, {0, 0, 1}, {1, 0, 0}, texture)};
        return GeneratedMesh("road", std::move(parts)).key();
    };
    EXPECT_EQ(make(0, "asphalt"), make(0, "asphalt"));
    EXPECT_NE(make(0, "asphalt"), make(0.001, "asphalt"));
    EXPECT_NE(make(0, "asphalt"), make(0, "grass"));
    std::vector<GeneratedPart> parts{triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, "asphalt")};
    // Same part, other name: the name is part of the key too.
    EXPECT_NE(GeneratedMesh("terrain", std::move(parts)).key(), make(0, "asphalt"));
}

}  // namespace
