// Two surfaces drawn in the same plane, facing the same way, fight for depth: the picture flickers
// between them in stair steps as the camera moves (a road laid on a ground plane at its own height, two
// roads crossing at one height). This walks what every shipped scene draws, each level of a level scene
// on its own as a player meets it, and names every pair of box or plane faces that lie in one plane
// and overlap.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"
#include "platform/view/extract_frame.h"

namespace scenefile_test {
namespace {

using engine::dot;
using engine::Vec3;

// Closer than this, faces count as one plane: at driving distances the depth buffer cannot part them.
constexpr double kSamePlane = 0.004;
// Overlaps thinner than this are faces that only touch along an edge.
constexpr double kTouching = 0.002;

struct Face {
    std::uint64_t objectId = 0;
    Vec3 centre, normal, u, v;  // u and v: half the face's sides, in world space
};

// The faces of a box (six) or a plane (its two sides) as drawn.
void facesOf(const engine::DrawItem& d, std::vector<Face>& out) {
    // A model or a generated mesh (a road network, the terrain) is drawn by its own meshes, not by the
    // primitive its draw item's mesh kind names.
    if (!d.model.empty() || d.generated) return;
    const Vec3 ax = d.rotation * Vec3{1, 0, 0}, ay = d.rotation * Vec3{0, 1, 0},
               az = d.rotation * Vec3{0, 0, 1};
    const Vec3 hx = ax * (d.size.x / 2), hy = ay * (d.size.y / 2), hz = az * (d.size.z / 2);
    if (d.mesh == engine::MeshKind::Plane) {
        out.push_back({d.objectId, d.position, ay, hx, hz});
        out.push_back({d.objectId, d.position, ay * -1.0, hx, hz});
        return;
    }
    if (d.mesh != engine::MeshKind::Box) return;
    for (const double s : {1.0, -1.0}) {
        out.push_back({d.objectId, d.position + hx * s, ax * s, hy, hz});
        out.push_back({d.objectId, d.position + hy * s, ay * s, hx, hz});
        out.push_back({d.objectId, d.position + hz * s, az * s, hx, hy});
    }
}

// Whether two faces in one plane overlap by more than a touch: no separating axis among their sides.
bool overlap(const Face& a, const Face& b) {
    const Vec3 axes[] = {a.u, a.v, b.u, b.v};
    for (const Vec3& axis : axes) {
        const double length = std::sqrt(dot(axis, axis));
        if (length < 1e-9) return false;
        const Vec3 n = axis * (1.0 / length);
        const double reachA = std::abs(dot(a.u, n)) + std::abs(dot(a.v, n));
        const double reachB = std::abs(dot(b.u, n)) + std::abs(dot(b.v, n));
        if (std::abs(dot(b.centre - a.centre, n)) >= reachA + reachB - kTouching) return false;
    }
    return true;
}

// The pairs of objects, by id, that have faces in one plane overlapping; each pair of faces once.
std::vector<std::pair<std::uint64_t, std::uint64_t>> coplanar(const std::vector<engine::DrawItem>& items) {
    std::vector<Face> faces;
    for (const auto& item : items)
        if (!item.transparent()) facesOf(item, faces);
    // Faces looking down at or under the road's height look into the earth: nobody sees them.
    std::erase_if(faces, [](const Face& f) { return f.normal.y < -0.99 && f.centre.y <= 0.01; });
    std::vector<std::pair<std::uint64_t, std::uint64_t>> found;
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const Face &a = faces[i], &b = faces[j];
            if (a.objectId == b.objectId || dot(a.normal, b.normal) < 0.9999) continue;
            if (std::abs(dot(b.centre - a.centre, a.normal)) > kSamePlane || !overlap(a, b)) continue;
            found.emplace_back(a.objectId, b.objectId);
        }
    return found;
}

std::vector<std::string> coplanarPairs(engine::Scene& scene, const engine::FrameExtract& frame) {
    std::map<std::uint64_t, std::string> paths;
    scene.forEachObject([&](engine::GameObject& o) {
        paths[o.id()] = o.path();
        return true;
    });
    std::vector<std::string> found;
    for (const auto& [a, b] : coplanar(frame.items)) found.push_back(paths[a] + " and " + paths[b]);
    return found;
}

class CoplanarSurfaces : public ::testing::Test {
  protected:
    CoplanarSurfaces() : library_(open()), engine_(store_, *library_) {}
    void TearDown() override { engine::Registry::instance().resetStatics(); }

    // What the scene draws as it loads, or with only the named level of its /Levels shown.
    std::vector<std::string> check(int scene, const std::string& level = "") {
        auto error = engine_.loadSceneNow(scene);
        if (error) return {*error};
        engine::Scene& s = *engine_.activeScene();
        if (auto* levels = s.findPath("/Levels"))
            for (auto& root : levels->children()) root->SetActive(root->name() == level);
        engine::FrameExtract frame;
        engine::extractFrame(&s, frame);
        return coplanarPairs(s, frame);
    }

    static std::unique_ptr<engine::JsonSceneLibrary> open() {
        auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
        if (auto* error = std::get_if<std::string>(&opened)) throw std::runtime_error(*error);
        return std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
    }

    engine::MemoryStore store_;
    std::unique_ptr<engine::JsonSceneLibrary> library_;
    engine::Engine engine_;
};

// Each pair on a line of its own, so that a fault names every place to mend.
void expectNone(const std::vector<std::string>& pairs, const std::string& where) {
    for (const auto& pair : pairs) ADD_FAILURE() << where << ": " << pair << " lie in one plane";
}

TEST_F(CoplanarSurfaces, NoneInTheSplashMenuOrCity) {
    for (const int scene : {0, 1, 3}) expectNone(check(scene), "scene " + std::to_string(scene));
}

TEST_F(CoplanarSurfaces, NoneInAnyLevelOfEitherMode) {
    for (const int scene : {2, 4})
        for (int level = 0; level < 6; ++level)
            expectNone(check(scene, "Level" + std::to_string(level)),
                       "scene " + std::to_string(scene) + " level " + std::to_string(level));
}

// The check itself: a slab on a ground plane at its own height is found, one a few centimetres up is
// not, nor is a box standing on another (their touching faces look at each other).
TEST(CoplanarFaces, AreFoundOnlyWhereTwoFacesShareAPlaneAndOverlap) {
    engine::DrawItem ground;
    ground.objectId = 1;
    ground.mesh = engine::MeshKind::Plane;
    ground.size = {100, 1, 100};
    engine::DrawItem slab;
    slab.objectId = 2;
    slab.size = {12, 0.5, 40};
    slab.rotation = engine::Quat::euler(0, 30, 0);
    auto pairs = [](const engine::DrawItem& a, const engine::DrawItem& b) { return coplanar({a, b}).size(); };
    slab.position = {5, -0.25, 5};  // top at the ground's height
    EXPECT_EQ(pairs(ground, slab), 1u);
    slab.position = {5, -0.2, 5};
    EXPECT_EQ(pairs(ground, slab), 0u);
    slab.position = {200, -0.25, 5};  // beside the ground, not over it
    EXPECT_EQ(pairs(ground, slab), 0u);
    engine::DrawItem onTop = slab;
    onTop.objectId = 3;
    onTop.position.y += 0.5;
    EXPECT_EQ(pairs(slab, onTop), 0u);
    // Two slabs end to end meet along an edge only; one slid 1 m into the other overlaps it.
    engine::DrawItem next = slab;
    next.objectId = 4;
    next.position = slab.position + slab.rotation * Vec3{0, 0, 40};
    EXPECT_EQ(pairs(slab, next), 0u);
    next.position = slab.position + slab.rotation * Vec3{0, 0, 39};
    EXPECT_GE(pairs(slab, next), 2u);  // tops, bottoms and the sides along them
}

}  // namespace
}  // namespace scenefile_test
