// The road mesh made from road pieces' boxes: one seamless surface per run (no crack, gap or overlap
// anywhere inside it), bends that turn smoothly, markings only on the asphalt, and junctions where a
// street meets an avenue covered once everywhere.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/world/road_layout.h"
#include "platform/world/road_mesh.h"

namespace {

using engine::GeneratedMesh;
using engine::GeneratedPart;
using engine::Vec3;
using engine::world::RoadLayout;
using engine::world::RoadLook;
using engine::world::RoadSlab;

RoadSlab slab(double x, double y, double z, double heading, double length, double width = 12) {
    RoadSlab s;
    s.name = "piece";
    s.top = {x, y, z};
    s.heading = heading;
    s.length = length;
    s.width = width;
    return s;
}

struct Triangle {
    Vec3 a, b, c;
    Vec3 colour;
    std::string texture;
    double u[3], v[3];  // texture coordinates of a, b, c
    Vec3 face() const { return cross(b - a, c - a); }
    bool marked() const { return texture == engine::world::kMarkedTexture; }
};

std::vector<Triangle> trianglesOf(const GeneratedMesh& mesh) {
    std::vector<Triangle> out;
    for (const GeneratedPart& part : mesh.parts()) {
        auto at = [&](std::uint32_t i) {
            const float* v = &part.vertices[static_cast<std::size_t>(i) * GeneratedPart::kFloatsPerVertex];
            return Vec3{v[0], v[1], v[2]};
        };
        auto vertex = [&](std::size_t k) {
            return &part.vertices[static_cast<std::size_t>(part.indices[k]) *
                                  GeneratedPart::kFloatsPerVertex];
        };
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            const float* v = vertex(t);
            Triangle tri{at(part.indices[t]),
                         at(part.indices[t + 1]),
                         at(part.indices[t + 2]),
                         {v[8], v[9], v[10]},
                         part.texture,
                         {},
                         {}};
            for (int k = 0; k < 3; ++k) {
                tri.u[k] = vertex(t + k)[6];
                tri.v[k] = vertex(t + k)[7];
            }
            out.push_back(tri);
        }
    }
    return out;
}

// Every triangle faces the way its vertices' normal says: nothing folded over or turned inside out.
void expectFacingAsTheirNormals(const GeneratedMesh& mesh) {
    int wrong = 0;
    for (const GeneratedPart& part : mesh.parts())
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            auto v = [&](std::size_t k) {
                return &part.vertices[static_cast<std::size_t>(part.indices[t + k]) *
                                      GeneratedPart::kFloatsPerVertex];
            };
            const Vec3 a{v(0)[0], v(0)[1], v(0)[2]}, b{v(1)[0], v(1)[1], v(1)[2]},
                c{v(2)[0], v(2)[1], v(2)[2]};
            const Vec3 n{v(0)[3], v(0)[4], v(0)[5]};
            if (dot(cross(b - a, c - a), n) <= 0) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// The edges that only one triangle has, with vertices merged to the millimetre: a seamless surface
// has them only round its outline.
std::vector<std::pair<Vec3, Vec3>> openEdges(const std::vector<Triangle>& triangles) {
    using Key = std::tuple<long long, long long, long long>;
    auto key = [](const Vec3& p) {
        return Key{std::llround(p.x * 1000), std::llround(p.y * 1000), std::llround(p.z * 1000)};
    };
    std::map<std::pair<Key, Key>, std::pair<int, std::pair<Vec3, Vec3>>> edges;
    for (const Triangle& t : triangles) {
        const Vec3 corner[3] = {t.a, t.b, t.c};
        for (int i = 0; i < 3; ++i) {
            Key p = key(corner[i]), q = key(corner[(i + 1) % 3]);
            if (q < p) std::swap(p, q);
            auto& e = edges[{p, q}];
            ++e.first;
            e.second = {corner[i], corner[(i + 1) % 3]};
        }
    }
    std::vector<std::pair<Vec3, Vec3>> open;
    for (const auto& [k, e] : edges)
        if (e.first == 1) open.push_back(e.second);
    return open;
}

// The area the surface's upward faces cover, seen from above.
double coveredArea(const std::vector<Triangle>& triangles) {
    double area = 0;
    for (const Triangle& t : triangles)
        if (t.face().y > 0) area += t.face().y / 2;
    return area;
}

const RoadLook kLook;
const double kOuter = 6 + kLook.kerbWidth + kLook.vergeWidth;  // centre to the verge's outer edge

TEST(RoadMesh, AStraightRunOfPiecesIsOneSeamlessSurfaceWithMarkingsOnTheAsphalt) {
    // Three pieces in a line, at the two heights the levels alternate to keep their boxes apart.
    const std::vector<RoadSlab> slabs{slab(0, 0, -10, 0, 20), slab(0, -0.01, 30, 0, 60),
                                      slab(0, 0, 115, 0, 110)};
    const RoadLayout layout = engine::world::layOutRoads(slabs);
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_NEAR(layout.runs[0].length(), 190, 1e-6);
    const auto mesh = engine::world::buildRoadMesh(layout, kLook, "test");
    const auto triangles = trianglesOf(*mesh);
    expectFacingAsTheirNormals(*mesh);
    for (const auto& [p, q] : openEdges(triangles)) {
        const bool outline = (std::abs(p.x) > kOuter - 1e-3 && std::abs(q.x) > kOuter - 1e-3) ||
                             (std::abs(p.z + 20) < 1e-3 && std::abs(q.z + 20) < 1e-3) ||
                             (std::abs(p.z - 170) < 1e-3 && std::abs(q.z - 170) < 1e-3);
        EXPECT_TRUE(outline) << "an open edge inside the road from " << p.x << " " << p.y << " " << p.z
                             << " to " << q.x << " " << q.y << " " << q.z;
    }
    // Covered once: gaps or overlaps would change the area seen from above.
    EXPECT_NEAR(coveredArea(triangles), 190 * 2 * kOuter, 0.01);
    // The markings are the road texture's, laid edge to edge across the asphalt (its lines where
    // they belong) and on along the whole run: its dashes go on over the joints, not anew per piece.
    int marked = 0;
    for (const Triangle& t : triangles) {
        if (!t.marked()) continue;
        ++marked;
        const Vec3 corner[3] = {t.a, t.b, t.c};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(t.u[k], (corner[k].x + 6) / 12, 1e-5);
            EXPECT_NEAR(t.v[k], (corner[k].z + 20) / kLook.markingRepeat, 1e-4);
            EXPECT_NEAR(corner[k].y, 0, 1e-6);
        }
    }
    EXPECT_GT(marked, 0);
}

TEST(RoadMesh, ABendOfPiecesTurnsSmoothlyWithoutCrackOrFold) {
    // A bend as the levels make it: short pieces turned a few degrees more each, overlapping a little.
    const std::vector<RoadSlab> slabs{
        slab(0, 0, 50.024, 0, 100.048), slab(0.422, -0.01, 106.815, 3.57, 14.406),
        slab(2.055, 0, 119.731, 10.71, 13.274), slab(5.332, -0.01, 132.596, 17.86, 14.922),
        slab(10.16, 0, 144.909, 25, 13.174)};
    const RoadLayout layout = engine::world::layOutRoads(slabs);
    ASSERT_EQ(layout.runs.size(), 1u);
    const auto& run = layout.runs[0];
    ASSERT_EQ(run.slabs.size(), 5u);
    // The centre line turns by small steps and stays on the pieces' own centre lines.
    for (std::size_t i = 1; i < run.centre.size(); ++i) {
        const double turn = engine::angleBetween(run.centre[i - 1].direction, run.centre[i].direction);
        EXPECT_LE(turn, 2.1) << "at " << run.centre[i].along;
    }
    auto offPieces = [&](const Vec3& p) {
        double best = 1e9;
        for (const RoadSlab& s : slabs) {
            const double h = s.heading * 3.14159265358979 / 180;
            const Vec3 f{std::sin(h), 0, std::cos(h)}, r{std::cos(h), 0, -std::sin(h)};
            const Vec3 d{p.x - s.top.x, 0, p.z - s.top.z};
            if (std::abs(dot(d, f)) <= s.length / 2 + 0.5) best = std::min(best, std::abs(dot(d, r)));
        }
        return best;
    };
    for (const auto& c : run.centre) EXPECT_LT(offPieces(c.position), 0.3) << "at " << c.along;
    const auto mesh = engine::world::buildRoadMesh(layout, kLook, "test");
    expectFacingAsTheirNormals(*mesh);
    const auto triangles = trianglesOf(*mesh);
    // Open edges only along the outline: the verges' outer edges and the two ends.
    for (const auto& [p, q] : openEdges(triangles)) {
        for (const Vec3& v : {p, q}) {
            double along = 0, lateral = 1e9;
            for (std::size_t i = 0; i + 1 < run.centre.size(); ++i) {
                const Vec3 a = run.centre[i].position, b = run.centre[i + 1].position;
                const Vec3 ab{b.x - a.x, 0, b.z - a.z}, av{v.x - a.x, 0, v.z - a.z};
                const double t = std::clamp(dot(av, ab) / dot(ab, ab), 0.0, 1.0);
                const Vec3 off = av - ab * t;
                if (std::hypot(off.x, off.z) < lateral) {
                    lateral = std::hypot(off.x, off.z);
                    along = run.centre[i].along + t * (run.centre[i + 1].along - run.centre[i].along);
                }
            }
            const bool outline = lateral > kOuter - 1e-3 || along < 1e-3 || along > run.length() - 1e-3;
            EXPECT_TRUE(outline) << "an open edge inside the road at " << v.x << " " << v.y << " " << v.z;
        }
    }
    // The road texture spans the asphalt edge to edge, so its edge lines (0.48 to 0.78 m in from
    // either edge) lie on the slabs the trucks drive on, well inside their edges.
    for (const Triangle& t : triangles) {
        if (!t.marked()) continue;
        EXPECT_TRUE(t.u[0] == 0 || t.u[0] == 1);
    }
    for (double along = 0; along <= run.length(); along += 0.5) {
        const auto c = run.at(along);
        const Vec3 right{c.direction.z, 0, -c.direction.x};
        for (double side : {-1.0, 1.0})
            for (double in : {0.48, 0.78})
                EXPECT_LT(offPieces(c.position + right * (side * (6 - in))), 6 - 0.2);
    }
}

// How many upward faces of the road's top lie over a point of the ground (the asphalt tucked under a
// crossing road not counted), with the faces sorted into square metres for speed.
class Coverage {
  public:
    explicit Coverage(const std::vector<Triangle>& triangles) {
        for (const Triangle& t : triangles) {
            if (t.face().y <= 1e-9) continue;
            // The asphalt tucked under a crossing road, below its surface.
            if (distance(t.colour, kLook.asphaltColor) < 1e-3 && std::min({t.a.y, t.b.y, t.c.y}) < -0.005)
                continue;
            const int x0 = cell(std::min({t.a.x, t.b.x, t.c.x})), x1 = cell(std::max({t.a.x, t.b.x, t.c.x}));
            const int z0 = cell(std::min({t.a.z, t.b.z, t.c.z})), z1 = cell(std::max({t.a.z, t.b.z, t.c.z}));
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z) cells_[{x, z}].push_back(t);
        }
    }
    int at(double x, double z) const {
        auto it = cells_.find({cell(x), cell(z)});
        if (it == cells_.end()) return 0;
        int n = 0;
        for (const Triangle& t : it->second) {
            auto edge = [&](const Vec3& p, const Vec3& q) {
                return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x);
            };
            const double e0 = edge(t.a, t.b), e1 = edge(t.b, t.c), e2 = edge(t.c, t.a);
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) ++n;
        }
        return n;
    }

  private:
    static int cell(double v) { return static_cast<int>(std::floor(v)); }
    std::map<std::pair<int, int>, std::vector<Triangle>> cells_;
};

TEST(RoadMesh, StreetsMeetingAnAvenueAreCoveredOnceWithNoEdgeLineAcrossTheirMouths) {
    // An avenue along z; a street comes in from each side at z = 0 (a crossing), another from the
    // east at z = 30 (a T-join).
    const std::vector<RoadSlab> slabs{slab(0, 0, 0, 0, 100), slab(30, 0, 0, 90, 48), slab(-30, 0, 0, 90, 48),
                                      slab(30, 0, 30, 90, 48)};
    const RoadLayout layout = engine::world::layOutRoads(slabs);
    ASSERT_EQ(layout.runs.size(), 4u);
    int meeting = 0, openings = 0;
    for (const auto& run : layout.runs) {
        meeting += run.startMeetsRoad + run.endMeetsRoad;
        openings += static_cast<int>(run.openings.size());
    }
    EXPECT_EQ(meeting, 3);  // each street's end at the avenue; their far ends lie in the open
    EXPECT_EQ(openings, 3);
    const auto mesh = engine::world::buildRoadMesh(layout, kLook, "test");
    expectFacingAsTheirNormals(*mesh);
    const auto triangles = trianglesOf(*mesh);
    const Coverage coverage(triangles);
    auto expected = [](double x, double z) {
        const bool avenue = std::abs(x) <= kOuter;
        const bool streets =
            (std::abs(z) <= kOuter || std::abs(z - 30) <= kOuter * (x > 0)) && std::abs(x) >= 6;
        return avenue || streets ? 1 : 0;
    };
    // Centimetre steps over both junctions, off the round figures where bands meet.
    int wrong = 0;
    for (double z : {0.0, 30.0})
        for (double x = -12 + 0.0043; x < 12; x += 0.01)
            for (double dz = -12 + 0.0047; dz < 12; dz += 0.05)
                if (coverage.at(x, z + dz) != expected(x, z + dz) && ++wrong < 5)
                    ADD_FAILURE() << "covered " << coverage.at(x, z + dz) << " times at " << x << " "
                                  << z + dz;
    EXPECT_EQ(wrong, 0);
    // Along the avenue's sides the road texture shows its edge lines (0.04 to 0.065 of the way
    // across from either edge), except over the streets' mouths, where the strip along that side
    // takes a stretch of the texture with no line.
    auto crossesLine = [](const Triangle& t) {
        const double lo = std::min({t.u[0], t.u[1], t.u[2]}), hi = std::max({t.u[0], t.u[1], t.u[2]});
        return (lo < 0.065 && hi > 0.04) || (lo < 0.96 && hi > 0.935);
    };
    int inMouth = 0, beside = 0;
    for (const Triangle& t : triangles) {
        // The streets' asphalt tucked under the avenue is no part of its surface.
        if (!t.marked() || std::min({t.a.y, t.b.y, t.c.y}) < -0.005) continue;
        const Vec3 m = (t.a + t.b + t.c) / 3.0;
        if (std::abs(m.x) < 5.2 || std::abs(m.x) > 6 || !crossesLine(t)) continue;
        if (std::abs(m.z) < 6 || (m.x > 0 && std::abs(m.z - 30) < 6)) ++inMouth;
        if (std::abs(m.z) > 40) ++beside;
    }
    EXPECT_EQ(inMouth, 0);
    EXPECT_GT(beside, 0);
}

TEST(RoadMesh, ARoadIntoAWiderYardGoesOnIntoItWithoutAGap) {
    // A road's end on the end of a yard twice as wide, their left sides in one line, and out again.
    const std::vector<RoadSlab> slabs{slab(0, 0, 30, 0, 60), slab(7, 0, 140, 0, 160, 26),
                                      slab(0, 0, 290, 0, 140)};
    const RoadLayout layout = engine::world::layOutRoads(slabs);
    ASSERT_EQ(layout.runs.size(), 3u);
    const auto mesh = engine::world::buildRoadMesh(layout, kLook, "test");
    const Coverage coverage(mesh ? trianglesOf(*mesh) : std::vector<Triangle>{});
    int wrong = 0;
    for (double z : {60.0, 220.0})
        for (double x = -10 + 0.0043; x < 24; x += 0.01)
            for (double dz = -3 + 0.0047; dz < 3; dz += 0.05) {
                const bool yard = x >= 7 - 13 - kLook.kerbWidth - kLook.vergeWidth &&
                                  x <= 7 + 13 + kLook.kerbWidth + kLook.vergeWidth;
                const bool inYard = z < 100 ? dz > 0 : dz < 0;
                const int expected = (inYard ? yard : std::abs(x) <= kOuter) ? 1 : 0;
                if (coverage.at(x, z + dz) != expected && ++wrong < 5)
                    ADD_FAILURE() << "covered " << coverage.at(x, z + dz) << " times at " << x << " "
                                  << z + dz;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(RoadMesh, PiecesThatCannotBeLaidAreSaidAndTheRestIsBuilt) {
    std::vector<RoadSlab> slabs{slab(0, 0, 0, 0, 50), slab(0, 0, 80, 0, 0), slab(0, 0, 200, 0, NAN)};
    slabs[1].name = "/Level/Flat";
    slabs[2].name = "/Level/Broken";
    const RoadLayout layout = engine::world::layOutRoads(slabs);
    ASSERT_EQ(layout.runs.size(), 1u);
    ASSERT_EQ(layout.notes.size(), 2u);
    EXPECT_NE(layout.notes[0].find("/Level/Flat"), std::string::npos);
    EXPECT_NE(layout.notes[1].find("/Level/Broken"), std::string::npos);
    const auto mesh = engine::world::buildRoadMesh(layout, kLook, "test");
    EXPECT_GT(mesh->triangleCount(), 0u);
    EXPECT_NEAR(mesh->center().z, 0, 0.1);  // the one good piece's, from z -25 to 25
}

}  // namespace
