// The terrain's height field: flat ground of the exact flat height around everything placed, hills
// farther out, the same ground for the same seed, a drawn mesh that is the collider's surface, and
// settings that cannot be built refused with the field named.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/terrain/distance_grid.h"
#include "platform/terrain/height_field.h"
#include "platform/terrain/terrain_mesh.h"

namespace {

using namespace engine::terrain;

// Builds height fields from one valid set of settings, hilly(), altered in a copy where a test
// needs other ground, and checks them against figures worked out here: distances to footprints,
// slopes between neighbouring samples, points inside mesh triangles. The footprints decide where
// the ground must stay flat; seed, relief and ramp shape the rest. The last two tests compare the
// distance grid with a brute-force search and check that settingsFault accepts hilly() but names
// the field broken in each case.
TerrainSettings hilly() {
    TerrainSettings s;
    s.extent = 1600;
    s.seed = 5;
    s.reliefHeight = 30;
    s.cellSize = 8;
    s.flatHeight = -0.05;
    s.flatMargin = 36;
    s.rampWidth = 150;
    return s;
}

// A turned road, a post, a wide zone off to one side: the kinds of things a level places.
std::vector<Footprint> levelThings() {
    // The third and fourth numbers are half sizes in metres, so the road is 12 wide and 200 long;
    // the fifth turns it and the last marks it as a road.
    return {boxFootprint(0, 100, 6, 100, 30, true), pointFootprint(-150, -60), boxFootprint(220, 40, 26, 55)};
}

TEST(HeightField, FlatAtTheFlatHeightWithinTheMarginOfEveryFootprint) {
    const TerrainSettings s = hilly();
    const std::vector<Footprint> things = levelThings();
    const HeightField field = buildHeightField(s, things);
    // The margin is kept at the samples; between them a cell may start to rise up to a few cells sooner.
    const double kept = s.flatMargin - 2.5 * s.cellSize;
    // With these settings kept is 36 - 2.5 * 8 = 16 metres. The count guards against a loop that
    // skips every point and so passes without checking anything.
    int probed = 0;
    // Steps of 1.3 and 1.7 do not divide the 8 metre cell, so the probes land at many different
    // places inside the cells, not just on samples.
    for (double x = -400; x <= 400; x += 1.3)
        for (double z = -400; z <= 400; z += 1.7) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const Footprint& f : things) nearest = std::min(nearest, distanceTo(f, x, z));
            if (nearest > kept) continue;
            ++probed;
            // The expected height is narrowed to float first: -0.05 rounds differently as a float
            // and as a double, and this comparison allows no tolerance.
            ASSERT_EQ(field.heightAt(x, z), static_cast<float>(s.flatHeight))
                << "at (" << x << ", " << z << ")";
            ASSERT_TRUE(field.flatAt(x, z)) << "at (" << x << ", " << z << ")";
        }
    EXPECT_GT(probed, 10000);
}

TEST(HeightField, RisesInHillsFartherOutAndNeverSinksBelowTheFlatPart) {
    const TerrainSettings s = hilly();
    const HeightField field = buildHeightField(s, levelThings());
    EXPECT_GE(field.lowest, static_cast<float>(s.flatHeight));
    EXPECT_LE(field.highest, static_cast<float>(s.flatHeight + s.reliefHeight) + 1e-3f);
    // On a ring well beyond the ramp the ground stands clear of the flat part all round, and varies.
    double low = 1e9, high = -1e9;
    // The footprints reach at most about 264 metres from the origin, at the zone's corner (246,
    // 95). Margin and ramp add 36 + 150, so the slope up is over by about 450 and a ring at 650 is
    // clear of it. It is probed every 5 degrees.
    for (int k = 0; k < 72; ++k) {
        const double a = k * 5 * 3.14159265358979 / 180;
        const double h = field.heightAt(650 * std::cos(a), 650 * std::sin(a));
        low = std::min(low, h), high = std::max(high, h);
    }
    // That is 2.35 metres for a relief of 30: -0.05 + 0.08 * 30. The lowest point of the ring must
    // pass it, so no flat gap is left in the hills.
    EXPECT_GT(low, s.flatHeight + 0.08 * s.reliefHeight);
    EXPECT_GT(high - low, 0.1 * s.reliefHeight) << "hills, not a plateau";
}

TEST(HeightField, TheSeedPicksTheHills) {
    const HeightField a = buildHeightField(hilly(), levelThings());
    const HeightField b = buildHeightField(hilly(), levelThings());
    TerrainSettings other = hilly();
    other.seed = 6;
    const HeightField c = buildHeightField(other, levelThings());
    // Whole sample arrays are compared, so two separate builds from equal settings must agree
    // exactly, not just closely.
    EXPECT_EQ(a.heights, b.heights);
    EXPECT_NE(a.heights, c.heights);
    EXPECT_EQ(a.flat, c.flat) << "the flat part follows the footprints alone";
}

TEST(HeightField, NothingPlacedLeavesOnlyTheMiddleFlatAndARoadGetsGravelAlongItsEdges) {
    const TerrainSettings s = hilly();
    const HeightField bare = buildHeightField(s, {});
    // Without footprints nothing holds the ground down, not even at the origin, which must stand
    // more than 0.2 * 30 = 6 metres above the flat height.
    EXPECT_GT(bare.heightAt(0, 0) - s.flatHeight, 0.2 * s.reliefHeight);

    // The two boxes differ only in the road flag, so any difference in gravel comes from it.
    const HeightField field = buildHeightField(s, {boxFootprint(0, 0, 6, 300)});
    const HeightField road = buildHeightField(s, {boxFootprint(0, 0, 6, 300, 0, true)});
    // Samples 8 m apart: the one at x = 8 is 2 m off the road's edge, the one at x = 40 far from it.
    const int edge = static_cast<int>(std::lround((8 - road.originX) / s.cellSize));
    // World positions become sample indices by subtracting the origin and dividing by the cell
    // size; rounding keeps a tiny floating-point error from picking the neighbouring sample.
    const int far = static_cast<int>(std::lround((40 - road.originX) / s.cellSize));
    const int row = static_cast<int>(std::lround((0 - road.originZ) / s.cellSize));
    EXPECT_GT(road.surface(edge, row)[kGravel], 0.9f);
    EXPECT_LT(road.surface(far, row)[kGravel], 0.01f);
    EXPECT_LT(field.surface(edge, row)[kGravel], 0.01f) << "a box that is no road has no gravel";
    for (const HeightField* f : {&field, &road})
        for (int z = 0; z < f->side; z += 7)
            for (int x = 0; x < f->side; x += 7) {
                const auto share = f->surface(x, z);
                // The four surface shares are weights of one mix and must add up to 1 at each
                // sample looked at, every seventh in both directions.
                ASSERT_NEAR(share[0] + share[1] + share[2] + share[3], 1.0f, 1e-4f);
            }
}

TEST(HeightField, SteepGroundIsRockAndFlatGroundIsNot) {
    // Four times the relief over a much shorter ramp gives slopes above 0.8; the count of steep
    // samples below fails the test if there are none.
    TerrainSettings s = hilly();
    s.reliefHeight = 120;
    s.rampWidth = 60;
    const HeightField field = buildHeightField(s, levelThings());
    int steepRock = 0, steep = 0;
    // The outermost samples are left out because the slope needs a neighbour on both sides.
    for (int z = 1; z + 1 < field.side; ++z)
        for (int x = 1; x + 1 < field.side; ++x) {
            // Central difference across two cells, 16 metres here: a rise of 12.8 metres between
            // the neighbours is a slope of 0.8.
            const double dx = (field.height(x + 1, z) - field.height(x - 1, z)) / (2 * s.cellSize);
            const double dz = (field.height(x, z + 1) - field.height(x, z - 1)) / (2 * s.cellSize);
            const double slope = std::hypot(dx, dz);
            const float rock = field.surface(x, z)[kRock];
            if (slope < 0.3) {
                ASSERT_EQ(rock, 0.0f) << x << ", " << z;
            }
            // Slopes from 0.3 to 0.8 are left unchecked, as rock may blend in there. Above that,
            // each sample counts once as steep and once more if it is almost wholly rock, so the
            // two totals must match.
            if (slope > 0.8) ++steep, steepRock += rock > 0.99f;
        }
    ASSERT_GT(steep, 0);
    EXPECT_EQ(steepRock, steep);
}

TEST(HeightField, TheMeshIsTheSurfaceOfTheFieldAndCoarserFarOut) {
    TerrainSettings s = hilly();
    s.extent = 3000;
    const HeightField field = buildHeightField(s, levelThings());
    const TerrainMesh mesh = buildTerrainMesh(field);
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_LT(mesh.vertices.size(), static_cast<std::size_t>(field.side) * field.side / 2)
        << "fewer lines far out";
    for (const auto& v : mesh.vertices) ASSERT_FLOAT_EQ(v.y, static_cast<float>(field.heightAt(v.x, v.z)));
    // Anywhere inside a drawn triangle, the triangle's height is the field's (the collider's): the
    // samples the mesh leaves out lie on it.
    double worst = 0;
    // Dividing by 3 and multiplying again steps back to a triangle's first index: t = 97 gives 96.
    // Roughly one triangle in 32 is tested.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 97) {
        const auto& a = mesh.vertices[mesh.indices[t / 3 * 3]];
        const auto& b = mesh.vertices[mesh.indices[t / 3 * 3 + 1]];
        const auto& c = mesh.vertices[mesh.indices[t / 3 * 3 + 2]];
        // Weights of the three corners, with wc making the sum 1. All are positive, so each point
        // lies strictly inside the triangle.
        for (const auto& [wa, wb] : {std::pair{0.2, 0.3}, std::pair{0.6, 0.1}, std::pair{0.33, 0.33}}) {
            const double wc = 1 - wa - wb;
            const double x = a.x * wa + b.x * wb + c.x * wc, z = a.z * wa + b.z * wb + c.z * wc;
            const double y = a.y * wa + b.y * wb + c.y * wc;
            worst = std::max(worst, std::abs(y - field.heightAt(x, z)));
        }
        // Clockwise seen from above in the game's frame: the face the renderer keeps.
        const double turn = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        // A zero fails as well, so a triangle with no area seen from above is refused along with
        // one wound the other way.
        ASSERT_LT(turn, 0);
    }
    EXPECT_LT(worst, 0.25) << "metres between the drawn surface and the collider's";
    for (const auto& v : mesh.vertices) ASSERT_GT(v.ny, 0.5f);
}

TEST(DistanceGrid, MatchesTheNearestMarkByBruteForce) {
    constexpr int kSide = 23;
    std::vector<std::uint8_t> marks(kSide * kSide, 0);
    // An index is z * 23 + x: 3 lies in the first row, 40 and 41 are neighbours, and 528 is the
    // far corner (22, 22).
    for (int i : {3, 40, 41, 200, 333, 528}) marks[static_cast<std::size_t>(i)] = 1;
    const std::vector<double> d = distanceToMarked(marks, kSide);
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) {
            double best = std::numeric_limits<double>::infinity();
            for (int i = 0; i < kSide * kSide; ++i)
                if (marks[static_cast<std::size_t>(i)])
                    best = std::min(best, std::hypot(i % kSide - x, i / kSide - z));
            ASSERT_NEAR(d[static_cast<std::size_t>(z * kSide + x)], best, 1e-9) << x << ", " << z;
        }
    // With no mark at all there is no nearest one, and the distance is infinite rather than zero
    // or some large number.
    EXPECT_TRUE(std::isinf(distanceToMarked(std::vector<std::uint8_t>(16, 0), 4)[5]));
}

TEST(TerrainSettings, FaultsNameTheFieldAndWhatItWants) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(TerrainSettings&);
        const char* says;
    };
    const Case cases[] = {
        {"no extent", [](TerrainSettings& s) { s.extent = 0; },
         "Terrain.extent is 0: expects 50 to 20000 metres"},
        {"extent not a number", [](TerrainSettings& s) { s.extent = std::nan(""); }, "Terrain.extent is nan"},
        {"missing seed", [](TerrainSettings& s) { s.seed = kNoSeed; }, "Terrain.seed is missing"},
        {"negative seed", [](TerrainSettings& s) { s.seed = -4; }, "Terrain.seed is -4"},
        {"relief below ground", [](TerrainSettings& s) { s.reliefHeight = -3; },
         "Terrain.reliefHeight is -3"},
        {"cells too fine", [](TerrainSettings& s) { s.cellSize = 0.5; },
         "Terrain.cellSize is 0.5: expects 1 to 100"},
        {"too many samples", [](TerrainSettings& s) { s.extent = 20000, s.cellSize = 2; },
         "Terrain.cellSize is 2: 20000 metres of extent want cells of at least"},
        {"no ramp", [](TerrainSettings& s) { s.rampWidth = 0; }, "Terrain.rampWidth is 0"},
    };
    // The unchanged settings must pass first; otherwise a fault below could come from hilly() and
    // not from the case's change.
    EXPECT_EQ(settingsFault(hilly()), std::nullopt);
    for (const Case& c : cases) {
        TerrainSettings s = hilly();
        c.change(s);
        const auto fault = settingsFault(s);
        ASSERT_TRUE(fault) << c.what;
        // rfind limited to position 0 is a prefix test: the message must begin with the expected
        // words but may go on after them.
        EXPECT_EQ(fault->rfind(c.says, 0), 0u) << c.what << ": " << *fault;
    }
}

}  // namespace
