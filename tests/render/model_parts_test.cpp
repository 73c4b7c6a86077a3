// The models' triangles against the renderer's own primitives (no GL needed).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/models/glb_loader.h"
#include "platform/models/model_shape.h"
#include "platform/render/primitive_mesh.h"

namespace {

using engine::models::ModelPart;

// Winding as the renderer's own primitives have it: the cross product of a triangle's edges points
// the same way (outwards or inwards) against its normal, so culling keeps the outsides of both.
TEST(ModelParts, TrianglesWindAsThePrimitivesDo) {
    auto windingSign = [](const std::vector<float>& v, int stride, const std::vector<std::uint32_t>& idx) {
        int outward = 0, inward = 0;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const float* a = &v[idx[t] * stride];
            const float* b = &v[idx[t + 1] * stride];
            const float* c = &v[idx[t + 2] * stride];
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                u[0] * w[1] - u[1] * w[0]};
            const float along = n[0] * a[3] + n[1] * a[4] + n[2] * a[5];
            if (along > 1e-6f) ++outward;
            if (along < -1e-6f) ++inward;
        }
        return outward > 0 && inward == 0 ? 1 : inward > 0 && outward == 0 ? -1 : 0;
    };
    const auto box = engine::render::buildPrimitive(engine::MeshKind::Box);
    const int primitiveSign =
        windingSign(box.vertices, engine::render::MeshData::kFloatsPerVertex, box.indices);
    ASSERT_NE(primitiveSign, 0);
    std::ifstream in(std::string(TRUCKGAME_TEST_DATA) + "/scenes/assets/models/fixture_cart.glb",
                     std::ios::binary);
    const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    const auto load = engine::models::loadGlb(bytes.data(), bytes.size(), "fixture_cart.glb");
    ASSERT_TRUE(load.model) << load.error;
    std::string error;
    auto shape = engine::models::buildShape(*load.model, {}, error);
    ASSERT_TRUE(shape) << error;
    for (const ModelPart& part : shape->parts)
        EXPECT_EQ(windingSign(part.vertices, ModelPart::kFloatsPerVertex, part.indices), primitiveSign);
}

}  // namespace
