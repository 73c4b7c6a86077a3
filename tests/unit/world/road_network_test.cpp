// The road network on a scene object: it draws the pieces it can lay as one mesh, leaves the boxes
// and colliders as they are, and a piece it cannot lay draws itself and is said once in the log.

#include <gtest/gtest.h>

#include "platform/components/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_body.h"
#include "platform/services/debug_log.h"
#include "platform/world/road_network.h"
#include "platform/world/road_piece.h"
#include "support/code_scene_library.h"

namespace {

engine::GameObject& addPiece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at,
                             const engine::Vec3& euler, double length) {
    auto& o = parent.createChild(name);
    o.setLocalPosition(at);
    o.setLocalEulerAngles(euler);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.center = {0, -0.25, 0};
    box.size = {12, 0.5, length};
    o.addComponent<engine::RoadPiece>();
    return o;
}

class RoadNetworkTest : public ::testing::Test {
  protected:
    void start(testing_support::CodeSceneLibrary::Builder build) {
        scenes_.add("scene", std::move(build));
        engine_ = std::make_unique<engine::Engine>(store_, scenes_);
        ASSERT_FALSE(engine_->loadSceneNow(0));
    }
    engine::GameObject& find(const std::string& path) { return *engine_->activeScene()->findPath(path); }

    engine::MemoryStore store_;
    testing_support::CodeSceneLibrary scenes_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(RoadNetworkTest, DrawsItsPiecesAsOneMeshAndLeavesTheOthersToDrawThemselves) {
    start([](engine::Scene& s) {
        auto& level = s.createRoot("Level");
        level.setLocalPosition({100, 0, 0});  // the mesh lies in the network's own frame
        level.addComponent<engine::RoadNetwork>();
        addPiece(level, "Road1", {0, 0, 10}, {0, 0, 0}, 20);
        addPiece(level, "Road2", {0, 0, 40}, {0, 0, 0}, 40);
        addPiece(level, "Ramp", {0, 1, 200}, {5, 0, 0}, 20);  // tilted: not laid flat
        addPiece(s.createRoot("Elsewhere"), "Lone", {0, 0, 0}, {0, 0, 0}, 30);
    });
    const auto& network = find("/Level").getComponent<engine::RoadNetwork>();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->runs(), 1);
    EXPECT_EQ(network->piecesDrawn(), 2);
    const auto* surface = find("/Level").getComponent<engine::MeshRenderer>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->generated, nullptr);
    EXPECT_FALSE(surface->castShadows);
    // Centred on the run from z 0 to 60 in the level's frame, wherever the level stands.
    EXPECT_NEAR(surface->generated->center().x, 0, 1e-3);
    EXPECT_NEAR(surface->generated->center().z, 30, 0.5);
    const std::pair<const char*, double> laid[] = {{"/Level/Road1", 20.0}, {"/Level/Road2", 40.0}};
    for (const auto& [piece, length] : laid) {
        EXPECT_TRUE(find(piece).getComponent<engine::RoadPiece>()->drawnByNetwork);
        EXPECT_EQ(find(piece).getComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(find(piece).getComponent<engine::BoxCollider>()->size.z, length);  // as the scene has it
    }
    // The tilted piece and the one with no network above it draw their own slabs, as roads did.
    for (const char* piece : {"/Level/Ramp", "/Elsewhere/Lone"}) {
        const auto* own = find(piece).getComponent<engine::MeshRenderer>();
        ASSERT_NE(own, nullptr) << piece;
        EXPECT_EQ(own->fitCollider, "box");
        EXPECT_EQ(own->texture, "road");
    }
    int said = 0;
    for (const std::string& line : engine_->log().lines())
        if (line.find("/Level/Ramp is tilted") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

}  // namespace
