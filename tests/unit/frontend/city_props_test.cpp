// The city's ambient props as a driver meets them: nothing of them is solid, nothing stands on the
// streets but the travellers (which keep to the streets all the way round their loops) and the flat
// crossing stripes, and what turns, flows or walks stands almost still while the city is paused.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "frontend/FreeDrive.h"
#include "platform/components/mesh_renderer.h"
#include "platform/physics/physics_body.h"
#include "props/EditorPath.h"
#include "props/MovePathScript.h"
#include "unit/frontend/shipped_menu.h"

namespace frontend_test {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kCity = 3;
constexpr int kFps = 60;

// A street's surface seen from above, in world metres.
struct Area {
    double minX, maxX, minZ, maxZ;
    // Whether a disc of that radius around the point reaches into the area.
    bool reaches(const Vec3& p, double radius) const {
        const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
        const double dz = std::max({minZ - p.z, 0.0, p.z - maxZ});
        return dx * dx + dz * dz < radius * radius;
    }
    // Whether that disc lies wholly on the area.
    bool holds(const Vec3& p, double radius) const {
        return p.x - radius >= minX && p.x + radius <= maxX && p.z - radius >= minZ && p.z + radius <= maxZ;
    }
};

void forSubtree(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (auto& child : root.children()) forSubtree(*child, visit);
}

class CityPropsTest : public ShippedScenesTest {
  protected:
    void SetUp() override {
        ShippedScenesTest::SetUp();
        load(kCity);
        frames(1);
    }

    // The road slabs' tops, from their colliders (the streets run along the world axes).
    std::vector<Area> streets() {
        std::vector<Area> out;
        for (auto& road : at("/Town/Roads").children()) {
            const auto& box = road->requireComponent<engine::BoxCollider>();
            Area a{1e9, -1e9, 1e9, -1e9};
            for (double sx : {-0.5, 0.5})
                for (double sz : {-0.5, 0.5}) {
                    const Vec3 corner =
                        road->transformPoint(box.center + Vec3{sx * box.size.x, 0, sz * box.size.z});
                    a = {std::min(a.minX, corner.x), std::max(a.maxX, corner.x), std::min(a.minZ, corner.z),
                         std::max(a.maxZ, corner.z)};
                }
            out.push_back(a);
        }
        return out;
    }
    // The streets stop at the avenues they meet, so a circle at a junction lies on two slabs: it is on
    // the streets when its middle and the points round its edge all are.
    bool onAStreet(const Vec3& p, double radius) {
        const auto all = streets();
        for (int i = -1; i < 8; ++i) {
            const double turn = i * 3.14159265358979323846 / 4;
            const Vec3 q = i < 0 ? p : p + Vec3{radius * std::cos(turn), 0, radius * std::sin(turn)};
            if (std::none_of(all.begin(), all.end(), [&](const Area& a) { return a.holds(q, 0); }))
                return false;
        }
        return true;
    }
    bool reachesAStreet(const Vec3& p, double radius) {
        const auto all = streets();
        return std::any_of(all.begin(), all.end(), [&](const Area& a) { return a.reaches(p, radius); });
    }

    // Every prop that looks like something and is not allowed on the road: all but the travellers
    // and the stripes painted on it.
    void expectOffTheStreets() {
        forSubtree(at("/Town/Props"), [&](GameObject& o) {
            const auto* looks = o.getComponent<engine::MeshRenderer>();
            if (!looks || !o.activeInHierarchy()) return;
            for (const char* onRoad : {"/Town/Props/RingCar", "/Town/Props/Tractor", "/Town/Props/Crossing"})
                if (o.path().rfind(onRoad, 0) == 0) return;
            // Half the longest side: enough however the mesh is turned.
            const double radius = std::max({looks->size.x, looks->size.y, looks->size.z}) / 2;
            EXPECT_FALSE(reachesAStreet(o.position(), radius)) << o.path() << " reaches into a street";
        });
    }

    game::MovePathScript& follower(const std::string& path) {
        return at(path).requireComponent<game::MovePathScript>();
    }
    void pause(const char* command) {
        at("/FreeDrive").requireComponent<game::FreeDrive>().CityFunction(command);
    }
};

TEST_F(CityPropsTest, NothingOfThePropsIsSolid) {
    int seen = 0;
    forSubtree(at("/Town/Props"), [&](GameObject& o) {
        ++seen;
        EXPECT_EQ(o.getComponent<engine::BoxCollider>(), nullptr) << o.path() << " has a collider";
        EXPECT_EQ(o.getComponent<engine::Rigidbody>(), nullptr) << o.path() << " has a body";
    });
    EXPECT_GT(seen, 20);
}

TEST_F(CityPropsTest, TravellersKeepToTheStreetsRoundTheirWholeLoopsAndTheRestKeepsOff) {
    for (const char* route : {"/Town/Props/RingRoute", "/Town/Props/Tractor/Route"}) {
        const auto& path = at(route).requireComponent<game::EditorPath>();
        EXPECT_TRUE(path.listIsCurrent()) << route;
        for (const auto& node : path.path_objs)
            EXPECT_TRUE(onAStreet(node->position(), 2)) << node->path() << " is not on a street lane";
    }
    struct Lap {
        const char* path;
        std::vector<int> nodes;
    };
    // A lap of the ring is about 682 m at 8 m/s, of the park 264 m at 4 m/s: 90 s see both round.
    std::vector<Lap> laps{{"/Town/Props/RingCar", {1}}, {"/Town/Props/Tractor/Traveller", {1}}};
    for (int frame = 0; frame < 90 * kFps; ++frame) {
        frames(1);
        for (auto& lap : laps) {
            const Vec3 p = at(lap.path).position();
            // Half a car's width: its whole body is on the road.
            ASSERT_TRUE(onAStreet(p, 1)) << lap.path << " left the streets at " << p.x << ", " << p.z;
            const int id = follower(lap.path).currentWayPointID;
            if (id != lap.nodes.back()) lap.nodes.push_back(id);
        }
        if (frame % kFps == 0) expectOffTheStreets();
    }
    EXPECT_EQ(laps[0].nodes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(laps[1].nodes, (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST_F(CityPropsTest, TurningPropsAndWaterCrawlWhilePausedAndRunAgainAfter) {
    GameObject& rotor = at("/Town/Props/Windmill/Rotor");
    GameObject& sign = at("/Town/Props/TurningSign/Sign");
    auto& pond = at("/Town/Props/Pond").requireComponent<engine::MeshRenderer>();
    EXPECT_EQ(pond.texture, "water");
    // Degrees turned by the rotor and the sign, and the water's offset gained, over so many frames.
    struct Moved {
        double rotor, sign, water;
    };
    auto over = [&](int n) {
        const auto r = rotor.rotation(), s = sign.rotation();
        const double w = pond.textureOffset.x;
        frames(n);
        return Moved{engine::angleBetween(r, rotor.rotation()), engine::angleBetween(s, sign.rotation()),
                     pond.textureOffset.x - w};
    };
    const Moved running = over(kFps);
    EXPECT_NEAR(running.rotor, 30, 1e-6);
    EXPECT_NEAR(running.sign, 45, 1e-6);
    EXPECT_NEAR(running.water, 0.5, 1e-9);

    pause("Pause");
    const Moved paused = over(10 * kFps);  // 0.02 s of the game
    EXPECT_NEAR(paused.rotor, 0.6, 1e-6);
    EXPECT_NEAR(paused.sign, 0.9, 1e-6);
    EXPECT_NEAR(paused.water, 0.01, 1e-9);

    pause("Resume");
    const Moved resumed = over(kFps);
    EXPECT_NEAR(resumed.rotor, 30, 1e-6);
    EXPECT_NEAR(resumed.water, 0.5, 1e-9);
}

}  // namespace
}  // namespace frontend_test
