// The scenery a truck can meet off the road is solid where it is drawn: rocks, lamp posts, bridges and
// warehouses carry colliders that lie within what the model draws and span most of it, in every
// driving scene; bushes stay soft (drawn only), so a truck pushes through a shrub instead of stopping.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/components/mesh_renderer.h"
#include "platform/models/model_files.h"
#include "platform/physics/physics_body.h"
#include "unit/frontend/shipped_menu.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Bounds {
    Vec3 low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    void add(const Vec3& p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    bool empty() const { return low.x > high.x; }
};

// What the model draws, in the object's frame: every vertex, placed by its node, scaled by `size`.
Bounds drawn(const engine::models::ModelData& model, const Vec3& size) {
    Bounds b;
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        if (model.nodes[n].mesh < 0) continue;
        const engine::models::Matrix m = model.globalOf(static_cast<int>(n));
        for (const auto& primitive : model.meshes[static_cast<std::size_t>(model.nodes[n].mesh)])
            for (std::size_t v = 0; v + 2 < primitive.positions.size(); v += 3) {
                const float x = primitive.positions[v], y = primitive.positions[v + 1],
                            z = primitive.positions[v + 2];
                const Vec3 p{m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z + m.at(0, 3),
                             m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z + m.at(1, 3),
                             m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z + m.at(2, 3)};
                b.add({p.x * size.x, p.y * size.y, p.z * size.z});
            }
    }
    return b;
}

// The solid boxes of the object and its children, in the object's frame (children are not turned).
Bounds solids(const GameObject& object, int& count) {
    Bounds b;
    const auto take = [&](const GameObject& o, const Vec3& offset) {
        const auto* box = o.getComponent<engine::BoxCollider>();
        if (!box || box->isTrigger) return;
        ++count;
        b.add(offset + box->center - box->size * 0.5);
        b.add(offset + box->center + box->size * 0.5);
    };
    take(object, {});
    for (const auto& child : object.children()) take(*child, child->localPosition());
    return b;
}

class PropColliders : public frontend_test::ShippedScenesTest {};

TEST_F(PropColliders, SolidWhereDrawnAndBushesSoft) {
    // The share of the drawn extent, along x, y and z, that the solid boxes must span (0: no need: a lamp's
    // head overhangs the road above any truck; a bridge's deck is the road's own).
    const std::map<std::string, Vec3> spans = {{"rocks.glb", {0.8, 0.7, 0.8}},
                                               {"lamp_post.glb", {0.9, 0.95, 0}},
                                               {"warehouse.glb", {0.95, 0.9, 0.95}},
                                               {"bridge.glb", {0.95, 0, 0.95}}};
    engine::models::ModelFiles models(engine::models::modelsFolderOf(TRUCKGAME_SCENES_DIR));
    std::map<std::string, int> seen;
    for (const int scene : {2, 3, 4}) {
        load(scene);
        engine.activeScene()->forEachObject([&](GameObject& o) {
            const auto* looks = o.getComponent<engine::MeshRenderer>();
            if (!looks || looks->model.empty()) return true;
            int boxes = 0;
            const Bounds solid = solids(o, boxes);
            if (looks->model == "bush.glb") {
                ++seen["bush.glb"];
                EXPECT_EQ(boxes, 0) << o.path();
                return true;
            }
            const auto span = spans.find(looks->model);
            if (span == spans.end()) return true;
            ++seen[looks->model];
            SCOPED_TRACE(o.path());
            const auto& load = models.find(looks->model);
            EXPECT_TRUE(load.model) << load.error;
            if (!load.model) return true;
            Bounds art = drawn(*load.model, looks->size);
            art.low.y = std::max(art.low.y, 0.0);  // what is sunk into the ground is met by the ground
            EXPECT_GE(boxes, 1);
            if (boxes == 0) return true;
            constexpr double kSlack = 0.3;
            const double reach[3][2] = {{solid.low.x - art.low.x, art.high.x - solid.high.x},
                                        {solid.low.y - art.low.y, art.high.y - solid.high.y},
                                        {solid.low.z - art.low.z, art.high.z - solid.high.z}};
            const double share[3] = {(solid.high.x - solid.low.x) / (art.high.x - art.low.x),
                                     (solid.high.y - solid.low.y) / (art.high.y - art.low.y),
                                     (solid.high.z - solid.low.z) / (art.high.z - art.low.z)};
            const double wanted[3] = {span->second.x, span->second.y, span->second.z};
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(reach[axis][0], -kSlack) << "axis " << axis << ": the box stands out of the model";
                EXPECT_GE(reach[axis][1], -kSlack) << "axis " << axis << ": the box stands out of the model";
                EXPECT_GE(share[axis], wanted[axis]) << "axis " << axis << ": the box misses what is drawn";
            }
            return true;
        });
    }
    for (const char* model : {"bush.glb", "rocks.glb", "lamp_post.glb", "warehouse.glb", "bridge.glb"})
        EXPECT_GT(seen[model], 0) << model << " stands somewhere";
}

}  // namespace
