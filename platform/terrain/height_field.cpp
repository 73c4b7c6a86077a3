#include "platform/terrain/height_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/terrain/distance_grid.h"
#include "platform/terrain/value_noise.h"

namespace engine::terrain {

namespace {

// Hills about this many metres from one crest to the next, at their broadest.
constexpr double kHillMetres = 340;
// Patches of bare dirt in the grass.
constexpr double kPatchMetres = 50;
// Beyond the ramp the hills keep growing for this many ramps more, so the horizon rises.
constexpr double kGrowthRamps = 4;
// Every line of samples is drawn this far beyond the ramp around the outermost footprint; farther out
// only every second, fourth, then eighth line, where the hills are seen from afar (a software renderer
// pays for every vertex of a mesh that is never culled).
constexpr double kFineBorder = 0;
// Slopes (rise over run) where rock begins to show, and where it is all there is.
constexpr double kRockFrom = 0.45, kRockFull = 0.75;

double smooth01(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct Box {
    double minX = std::numeric_limits<double>::infinity(), minZ = minX;
    double maxX = -minX, maxZ = -minX;
    bool empty() const { return minX > maxX; }
    void add(double x, double z) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    }
};

// The lines of samples along one axis that the mesh keeps: all of them within [low, high], fewer as
// they lie farther out, and always the two edges.
std::vector<int> keptLines(int side, double origin, double cell, double low, double high) {
    std::vector<int> kept;
    for (int i = 0; i < side; ++i) {
        const double at = origin + i * cell;
        const double out = std::max({low - at, at - high, 0.0});
        const int step = out <= 0 ? 1 : out < 100 ? 2 : out < 300 ? 4 : 8;
        if (i % step == 0 || i == 0 || i == side - 1) kept.push_back(i);
    }
    return kept;
}

// For each sample along an axis, the kept lines on either side of it (the same line twice when it is
// kept) and how far it lies from the first toward the second, 0 to 1.
struct Bracket {
    int low = 0, high = 0;
    double t = 0;
};
std::vector<Bracket> brackets(const std::vector<int>& kept, int side) {
    std::vector<Bracket> out(static_cast<std::size_t>(side));
    std::size_t k = 0;
    for (int i = 0; i < side; ++i) {
        while (k + 1 < kept.size() && kept[k + 1] <= i) ++k;
        Bracket& b = out[static_cast<std::size_t>(i)];
        b.low = kept[k];
        b.high = kept[k] == i || k + 1 >= kept.size() ? kept[k] : kept[k + 1];
        b.t = b.high == b.low ? 0 : double(i - b.low) / double(b.high - b.low);
    }
    return out;
}

// The height at (u, v) of a cell whose corners are h00 (low x, low z), h10, h01 and h11, on its two
// triangles: the cut runs from the (1, 0) corner to the (0, 1) corner.
double onCell(double h00, double h10, double h01, double h11, double u, double v) {
    if (u + v <= 1) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
}

}  // namespace

std::array<float, kSurfaceCount> HeightField::surface(int x, int z) const {
    const std::size_t at = index(x, z) * kSurfaceCount;
    return {surfaces[at], surfaces[at + 1], surfaces[at + 2], surfaces[at + 3]};
}

double HeightField::heightAt(double x, double z) const {
    if (side < 2) return flatHeight;
    const double last = side - 1;
    const double fx = std::clamp((x - originX) / cellSize, 0.0, last);
    const double fz = std::clamp((z - originZ) / cellSize, 0.0, last);
    const int i = std::min(static_cast<int>(fx), side - 2), j = std::min(static_cast<int>(fz), side - 2);
    return onCell(height(i, j), height(i + 1, j), height(i, j + 1), height(i + 1, j + 1), fx - i, fz - j);
}

const char* surfaceName(Surface surface) {
    switch (surface) {
        case kDirt:
            return "dirt";
        case kGravel:
            return "gravel";
        case kRock:
            return "rock";
        default:
            return "grass";
    }
}

Surface HeightField::surfaceAt(double x, double z) const {
    if (side < 1 || surfaces.empty()) return kGrass;
    const int i = std::clamp(static_cast<int>(std::lround((x - originX) / cellSize)), 0, side - 1);
    const int j = std::clamp(static_cast<int>(std::lround((z - originZ) / cellSize)), 0, side - 1);
    const auto share = surface(i, j);
    return static_cast<Surface>(std::max_element(share.begin(), share.end()) - share.begin());
}

bool HeightField::flatAt(double x, double z) const {
    if (side < 2) return true;
    const double last = side - 1;
    const double fx = std::clamp((x - originX) / cellSize, 0.0, last);
    const double fz = std::clamp((z - originZ) / cellSize, 0.0, last);
    const int i = std::min(static_cast<int>(fx), side - 2), j = std::min(static_cast<int>(fz), side - 2);
    return flat[index(i, j)] && flat[index(i + 1, j)] && flat[index(i, j + 1)] && flat[index(i + 1, j + 1)];
}

HeightField buildHeightField(const TerrainSettings& s, const std::vector<Footprint>& footprints) {
    HeightField field;
    field.cellSize = s.cellSize;
    field.side = std::max(2, static_cast<int>(std::floor(s.extent / s.cellSize)) + 1);
    const int side = field.side;
    const double span = (side - 1) * s.cellSize;
    field.originX = s.centerX - span / 2;
    field.originZ = s.centerZ - span / 2;
    field.flatHeight = s.flatHeight;
    const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);

    // Every sample within half a cell of a footprint is marked, so that a footprint smaller than a
    // cell (a post, a point) still marks the sample nearest to it.
    std::vector<std::uint8_t> marked(count, 0), markedRoad(count, 0);
    std::vector<const Footprint*> roads;
    Box placed;
    const double half = s.cellSize / 2;
    for (const Footprint& f : footprints) {
        const double reachX = std::abs(f.ux) * f.halfX + std::abs(f.uz) * f.halfZ + half;
        const double reachZ = std::abs(f.uz) * f.halfX + std::abs(f.ux) * f.halfZ + half;
        const int x0 = std::max(0, static_cast<int>(std::ceil((f.x - reachX - field.originX) / s.cellSize)));
        const int x1 =
            std::min(side - 1, static_cast<int>(std::floor((f.x + reachX - field.originX) / s.cellSize)));
        const int z0 = std::max(0, static_cast<int>(std::ceil((f.z - reachZ - field.originZ) / s.cellSize)));
        const int z1 =
            std::min(side - 1, static_cast<int>(std::floor((f.z + reachZ - field.originZ) / s.cellSize)));
        if (f.road) roads.push_back(&f);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                if (!covers(f, field.sampleX(x), field.sampleZ(z), half)) continue;
                marked[field.index(x, z)] = 1;
                if (f.road) markedRoad[field.index(x, z)] = 1;
                placed.add(field.sampleX(x), field.sampleZ(z));
            }
    }
    std::vector<double> away = distanceToMarked(marked, side);
    std::vector<double> fromRoad = distanceToMarked(markedRoad, side);

    // Which lines the mesh keeps.
    if (placed.empty()) placed.add(s.centerX, s.centerZ);
    const double border = s.flatMargin + s.rampWidth + kFineBorder;
    field.keptX = keptLines(side, field.originX, s.cellSize, placed.minX - border, placed.maxX + border);
    field.keptZ = keptLines(side, field.originZ, s.cellSize, placed.minZ - border, placed.maxZ + border);

    // The ground as it would be at every sample.
    const auto seed = static_cast<std::uint64_t>(s.seed);
    // Only where two kept lines cross does the ground need its noise: every other sample lies on the
    // drawn cells (below). Scenes load often in play and in the tests, so the noise is spared there.
    std::vector<std::uint8_t> keepsX(static_cast<std::size_t>(side), 0),
        keepsZ(static_cast<std::size_t>(side), 0);
    for (int x : field.keptX) keepsX[static_cast<std::size_t>(x)] = 1;
    for (int z : field.keptZ) keepsZ[static_cast<std::size_t>(z)] = 1;
    const auto crossing = [&](int x, int z) {
        return keepsX[static_cast<std::size_t>(x)] && keepsZ[static_cast<std::size_t>(z)];
    };
    std::vector<double> full(count, s.flatHeight);
    field.flat.assign(count, 0);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const std::size_t at = field.index(x, z);
            const double metres = away[at] * s.cellSize;
            if (metres <= s.flatMargin) {
                field.flat[at] = 1;
                continue;
            }
            if (!crossing(x, z)) continue;
            const double out = metres - s.flatMargin;
            const double rise = smooth01(out / s.rampWidth);
            const double growth = 0.45 + 0.55 * std::min(1.0, out / (kGrowthRamps * s.rampWidth));
            // Rounded crests over broad hollows: the noise's high values are stretched more than its low.
            const double noise =
                layeredNoise(field.sampleX(x) / kHillMetres, field.sampleZ(z) / kHillMetres, seed, 3);
            const double hills = 0.12 + 0.88 * std::pow(noise, 1.4);
            full[at] = s.flatHeight + s.reliefHeight * rise * growth * hills;
        }

    // The ground as it is drawn: samples between kept lines lie on the drawn cell's triangles.
    const std::vector<Bracket> bx = brackets(field.keptX, side), bz = brackets(field.keptZ, side);
    field.heights.resize(count);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const Bracket& a = bx[static_cast<std::size_t>(x)];
            const Bracket& b = bz[static_cast<std::size_t>(z)];
            const double h =
                onCell(full[field.index(a.low, b.low)], full[field.index(a.high, b.low)],
                       full[field.index(a.low, b.high)], full[field.index(a.high, b.high)], a.t, b.t);
            field.heights[field.index(x, z)] =
                field.flat[field.index(x, z)] ? static_cast<float>(s.flatHeight) : static_cast<float>(h);
        }
    const auto [low, high] = std::minmax_element(field.heights.begin(), field.heights.end());
    field.lowest = *low;
    field.highest = *high;

    // What covers the ground: gravel along the roads' edges, rock on the steep parts, patches of dirt,
    // grass elsewhere.
    field.surfaces.assign(count * kSurfaceCount, 0);
    const double band = s.gravelWidth + 2 * s.cellSize;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const std::size_t at = field.index(x, z);
            // Between kept lines the ground takes the surface of the crossing before it, as drawn.
            if (!crossing(x, z)) continue;
            const int xl = std::max(0, x - 1), xh = std::min(side - 1, x + 1);
            const int zl = std::max(0, z - 1), zh = std::min(side - 1, z + 1);
            const double dx = (field.height(xh, z) - field.height(xl, z)) / ((xh - xl) * s.cellSize);
            const double dz = (field.height(x, zh) - field.height(x, zl)) / ((zh - zl) * s.cellSize);
            const double slope = std::sqrt(dx * dx + dz * dz);
            // Near a road the grid's distance is refined to the exact one: the gravel is a band of a few
            // metres, finer than the cells.
            double road = fromRoad[at] * s.cellSize;
            if (road < band) {
                road = std::numeric_limits<double>::infinity();
                for (const Footprint* f : roads)
                    road = std::min(road, distanceTo(*f, field.sampleX(x), field.sampleZ(z)));
            }
            const double rock = smooth01((slope - kRockFrom) / (kRockFull - kRockFrom));
            const double gravel = (1 - rock) * (1 - smooth01((road - s.gravelWidth) / (0.6 * s.cellSize)));
            const double patch =
                layeredNoise(field.sampleX(x) / kPatchMetres, field.sampleZ(z) / kPatchMetres,
                             seed ^ 0xD1B54A32D192ED03ull, 2);
            const double dirt = (1 - rock - gravel) * 0.85 * smooth01((patch - 0.6) / 0.12);
            float* share = &field.surfaces[at * kSurfaceCount];
            share[kRock] = static_cast<float>(rock);
            share[kGravel] = static_cast<float>(gravel);
            share[kDirt] = static_cast<float>(dirt);
            share[kGrass] = static_cast<float>(std::max(0.0, 1 - rock - gravel - dirt));
        }
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            if (crossing(x, z)) continue;
            const std::size_t from =
                field.index(bx[static_cast<std::size_t>(x)].low, bz[static_cast<std::size_t>(z)].low);
            std::copy_n(&field.surfaces[from * kSurfaceCount], kSurfaceCount,
                        &field.surfaces[field.index(x, z) * kSurfaceCount]);
        }
    return field;
}

}  // namespace engine::terrain
