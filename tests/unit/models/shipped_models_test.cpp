// The game's own models (assets/models), read by the engine's loader as the game reads them: every
// file loads, and the parts the scenes bind sit where the game's objects stand once the loader has
// turned them into the game's frame (a front left wheel on the truck's left, a barrier's rod reaching
// along +X from its hinge, an officer's left leg on his left).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/models/glb_loader.h"
#include "platform/models/model_files.h"

namespace models_test {
namespace {

using engine::models::ModelData;

const std::filesystem::path kModels = engine::models::modelsFolderOf(TRUCKGAME_SCENES_DIR);

std::shared_ptr<const ModelData> load(const std::string& file) {
    const auto loaded = engine::models::loadGlbFile(kModels / file, file);
    EXPECT_TRUE(loaded.model) << loaded.error;
    return loaded.model;
}

struct Place {
    float x, y, z;
};

Place placeOf(const ModelData& m, const std::string& node) {
    const int n = m.findNode(node);
    EXPECT_GE(n, 0) << node;
    if (n < 0) return {0, 0, 0};
    const auto g = m.globalOf(n);
    return {g.at(0, 3), g.at(1, 3), g.at(2, 3)};
}

// The largest x any vertex of the node's own meshes reaches, in the node's frame.
float reachX(const ModelData& m, const std::string& node) {
    const int n = m.findNode(node);
    float most = -std::numeric_limits<float>::max();
    if (n < 0 || m.nodes[static_cast<std::size_t>(n)].mesh < 0) return most;
    for (const auto& p : m.meshes[static_cast<std::size_t>(m.nodes[static_cast<std::size_t>(n)].mesh)])
        for (std::size_t i = 0; i < p.positions.size(); i += 3) most = std::max(most, p.positions[i]);
    return most;
}

TEST(ShippedModels, EveryFileLoadsWithSmallTextures) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        if (entry.path().extension() != ".glb") continue;
        ++files;
        const auto loaded = engine::models::loadGlbFile(entry.path(), entry.path().filename().string());
        ASSERT_TRUE(loaded.model) << loaded.error;
        EXPECT_FALSE(loaded.model->nodes.empty()) << entry.path();
        for (const auto& image : loaded.model->images) EXPECT_LE(std::max(image.width, image.height), 256);
    }
    EXPECT_GT(files, 20);
}

TEST(ShippedModels, EachTrucksWheelsSitWhereItsControllerPutsThem) {
    // The physics keeps the wheels 1.1 m out, 0.5 m up, the axles 2.5 m either side of the model's
    // origin; the game's left is -X.
    for (const char* file : {"truck_tipper.glb", "truck_dropside.glb", "tractor_cabover.glb",
                             "tractor_longnose.glb", "tractor_heavy.glb"}) {
        SCOPED_TRACE(file);
        const auto m = load(file);
        if (!m) continue;
        const struct {
            const char* node;
            float x, z;
        } wheels[] = {{"wheel_fl", -1.1f, 2.5f},
                      {"wheel_fr", 1.1f, 2.5f},
                      {"wheel_rl", -1.1f, -2.5f},
                      {"wheel_rr", 1.1f, -2.5f}};
        for (const auto& w : wheels) {
            const Place p = placeOf(*m, w.node);
            EXPECT_NEAR(p.x, w.x, 0.15f) << w.node;  // a dual rear wheel sits a little inward
            EXPECT_NEAR(p.y, 0.5f, 1e-3f) << w.node;
            EXPECT_NEAR(p.z, w.z, 1e-3f) << w.node;
        }
        for (const char* part : {"steering_wheel", "door_l", "door_r", "light_head", "light_brake"})
            EXPECT_GE(m->findNode(part), 0) << part;
        EXPECT_LT(placeOf(*m, "door_l").x, 0);
        EXPECT_GT(placeOf(*m, "door_r").x, 0);
    }
}

TEST(ShippedModels, MovingPartsTurnAboutTheirHingesOnTheRightSide) {
    const auto officer = load("police_officer.glb");
    ASSERT_TRUE(officer);
    EXPECT_LT(placeOf(*officer, "leg_l").x, 0);
    EXPECT_GT(placeOf(*officer, "leg_r").x, 0);
    EXPECT_NEAR(placeOf(*officer, "leg_l").y, 0.92f, 0.05f);  // the hip
    EXPECT_NEAR(placeOf(*officer, "arm_r").y, 1.39f, 0.05f);  // the shoulder
    // The barrier's arm is placed 8 m along +X from its hinge: the rod must reach that way, 16 m.
    const auto rod = load("barrier_rod.glb");
    ASSERT_TRUE(rod);
    EXPECT_NEAR(reachX(*rod, "rod"), 16.0f, 0.2f);
}

}  // namespace
}  // namespace models_test
