// The ambient props of the shipped mode 2 levels (windmills, turning signs, running water, looped
// travellers): every level has some, they come alive with it, they carry no collider, and neither
// they nor a traveller's route come near the road or the way the truck is driven.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frontend/menumanager2.h"
#include "platform/components/mesh_renderer.h"
#include "platform/physics/physics_body.h"
#include "platform/vehicle/drive_line.h"
#include "props/EditorPath.h"
#include "props/MovePathScript.h"
#include "props/PowerUpRotation.h"
#include "props/rotatecubre.h"
#include "props/water.h"
#include "unit/frontend/shipped_menu.h"

namespace mode2_test {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kLevelScene2 = 4;
constexpr int kLevelCount = 6;
// Kept clear on the ground: from the road's edge, and from the line the truck drives along.
constexpr double kClearOfRoad = 2.5;
constexpr double kClearOfDriveLine = 8;

bool isProp(const GameObject& o) {
    return o.getComponent<game::rotatecubre>() || o.getComponent<game::PowerUpRotation>() ||
           o.getComponent<game::MovePathScript>() || o.getComponent<game::water>();
}

template <class Visit>
void forSubtree(GameObject& root, const Visit& visit) {
    visit(root);
    for (auto& child : root.children()) forSubtree(*child, visit);
}

bool subtreeHas(GameObject& root, bool (*test)(const GameObject&)) {
    bool found = false;
    forSubtree(root, [&](GameObject& o) { found = found || test(o); });
    return found;
}

// Ground distance from p to the segment a-b.
double groundDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double length2 = dx * dx + dz * dz;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// Ground distance from p to a solid box's footprint (0 inside it); the level's boxes are not turned.
double distanceToFootprint(const Vec3& p, const GameObject& o, const engine::BoxCollider& box) {
    const Vec3 centre = o.position() + box.center;
    const double outX = std::max(0.0, std::abs(p.x - centre.x) - box.size.x / 2);
    const double outZ = std::max(0.0, std::abs(p.z - centre.z) - box.size.z / 2);
    return std::hypot(outX, outZ);
}

class Mode2LevelProps : public frontend_test::ShippedScenesTest {
  protected:
    GameObject& startLevel(int level) {
        game::menumanager2::LevelSelectionNo2 = level;
        load(kLevelScene2);
        frames(2);
        return at("/Levels/Level" + std::to_string(level));
    }

    // The truck's way: from the starting point through every waypoint of the level's drive line.
    std::vector<Vec3> driveLineOf(GameObject& level) {
        std::vector<Vec3> points{level.findChild("StartingPoint")->position()};
        GameObject* line = level.findChild("DriveLine");
        if (!line) return points;
        for (auto& waypoint : line->children()) {
            auto* point = waypoint->getComponent<engine::DriveLinePoint>();
            points.push_back(point && point->at ? point->at->position() : waypoint->position());
        }
        return points;
    }

    // Where a prop stands: each of its visible parts, and for a traveller every metre of its route.
    std::vector<Vec3> groundPointsOf(GameObject& prop) {
        std::vector<Vec3> points;
        forSubtree(prop, [&](GameObject& o) {
            if (o.getComponent<engine::MeshRenderer>()) points.push_back(o.position());
            auto* route = o.getComponent<game::EditorPath>();
            if (!route || route->path_objs.empty()) return;
            for (std::size_t i = 0; i < route->path_objs.size(); ++i) {
                const Vec3 a = route->path_objs[i]->position();
                const Vec3 b = route->path_objs[(i + 1) % route->path_objs.size()]->position();
                const int steps = static_cast<int>(std::ceil(engine::distance(a, b)));
                for (int s = 0; s <= steps; ++s)
                    points.push_back(a + (b - a) * (double(s) / std::max(steps, 1)));
            }
        });
        return points;
    }
};

TEST_F(Mode2LevelProps, StandClearOfTheRoadAndTheTrucksWayWithoutColliders) {
    for (int l = 0; l < kLevelCount; ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        GameObject& level = startLevel(l);
        const std::vector<Vec3> way = driveLineOf(level);
        ASSERT_GE(way.size(), 3u);

        std::vector<std::pair<GameObject*, engine::BoxCollider*>> solids;
        for (auto& child : level.children())
            forSubtree(*child, [&](GameObject& o) {
                auto* box = o.getComponent<engine::BoxCollider>();
                if (box && !box->isTrigger) solids.emplace_back(&o, box);
            });

        int props = 0, moving = 0;
        for (auto& child : level.children()) {
            if (!subtreeHas(*child, isProp)) continue;
            ++props;
            SCOPED_TRACE(child->path());
            EXPECT_TRUE(child->activeInHierarchy());
            forSubtree(*child, [&](GameObject& o) {
                EXPECT_EQ(o.getComponent<engine::BoxCollider>(), nullptr) << o.path();
                moving += o.getComponent<game::MovePathScript>() != nullptr;
            });
            // Water lies under the road's level and may run beneath a deck; it is flat and out of the way.
            if (child->getComponent<game::water>()) continue;
            for (const Vec3& p : groundPointsOf(*child)) {
                double nearestLeg = std::numeric_limits<double>::max();
                for (std::size_t i = 1; i < way.size(); ++i)
                    nearestLeg = std::min(nearestLeg, groundDistance(p, way[i - 1], way[i]));
                EXPECT_GE(nearestLeg, kClearOfDriveLine) << "at (" << p.x << ", " << p.z << ")";
                for (auto& [o, box] : solids)
                    EXPECT_GE(distanceToFootprint(p, *o, *box), kClearOfRoad)
                        << "at (" << p.x << ", " << p.z << ") by " << o->path();
            }
        }
        // Something turns or travels in every level, water or none.
        EXPECT_GE(props, 2);
        if (l == 4) {
            EXPECT_EQ(moving, 1) << "the boat on the river";
        }
    }
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A traveller keeps to its route while the level runs, through a lap and more: it stays as far from
// the road (12 m wide along x = 0 in every mode 2 level) as its route.
TEST_F(Mode2LevelProps, TravellersKeepToTheirRoutes) {
    for (int l = 0; l < kLevelCount; ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        GameObject& level = startLevel(l);
        std::vector<GameObject*> travellers;
        forSubtree(level, [&](GameObject& o) {
            if (o.getComponent<game::MovePathScript>()) travellers.push_back(&o);
        });
        std::vector<double> left;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            engine.runFrame();
            if (frame % 30) continue;
            for (GameObject* t : travellers)
                EXPECT_GE(std::abs(t->position().x), 6 + kClearOfDriveLine) << t->path();
        }
        for (GameObject* t : travellers) EXPECT_GT(t->getComponent<game::MovePathScript>()->speed, 0);
    }
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mode2_test
