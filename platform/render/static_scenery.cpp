#include "platform/render/static_scenery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/primitive_mesh.h"

namespace engine::render {

namespace {

// Cells of the grid that orders a group's instances, along the longer side of the set's area: near
// neighbours sit next to each other in the buffer, so what the camera sees comes in few runs.
constexpr double kCellsAcross = 16.0;

// Unseen instances between two seen ones that are drawn rather than starting a new run.
constexpr std::uint32_t kJoinGap = 8;

// A grid coordinate as a key part; a position that is no number (a fault in the scene's data) or far
// off the grid lands on its edge.
std::uint64_t cellOf(double v) {
    if (!(v > 0)) return 0;
    return v < 65535.0 ? static_cast<std::uint64_t>(v) : 65535;
}

}  // namespace

bool StaticScenery::update(const FrameExtract& frame, const std::vector<bool>& settled, bool changed) {
    if (laidOut_ && !changed) return false;
    laidOut_ = true;
    const auto& items = frame.items;
    held_.assign(items.size(), false);
    struct Entry {
        std::uint64_t key;
        std::uint32_t item;
        int mesh = 0, texture = 0;
        const DrawShape* shape = nullptr;
    };
    std::vector<Entry> entries;
    double minX = std::numeric_limits<double>::max(), minZ = minX;
    double maxX = -minX, maxZ = -minX;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (i >= settled.size() || !settled[i] || item.transparent() || item.alpha <= 0.0) continue;
        const DrawShape* shape = nullptr;
        if (item.hasShape()) {
            // A model that cannot be drawn is drawn by nobody: not held here either.
            shape = shapes_ ? shapes_(item) : nullptr;
            if (!shape) continue;
        }
        held_[i] = true;
        minX = std::min(minX, item.position.x);
        maxX = std::max(maxX, item.position.x);
        minZ = std::min(minZ, item.position.z);
        maxZ = std::max(maxZ, item.position.z);
        if (shape) {
            for (const DrawShape::Part& part : shape->parts)
                entries.push_back({0, i, part.mesh, part.texture, shape});
        } else {
            entries.push_back(
                {0, i, primitiveMeshNumber(item), item.texture.empty() ? 0 : textures_(item.texture)});
        }
    }
    const double cell = std::max({maxX - minX, maxZ - minZ, 1.0}) / kCellsAcross;
    for (Entry& e : entries) {
        const DrawItem& item = items[e.item];
        e.key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.mesh) & 0xffffu) << 48) |
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.texture) & 0xffffu) << 32) |
                (cellOf((item.position.z - minZ) / cell) << 16) | cellOf((item.position.x - minX) / cell);
    }
    // Ties keep the scene's order, so the same set is always laid out the same way.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    instances_.clear();
    radius_.clear();
    groups_.clear();
    centre_.clear();
    for (const Entry& e : entries) {
        const DrawItem& item = items[e.item];
        if (groups_.empty() || groups_.back().mesh != e.mesh || groups_.back().texture != e.texture)
            groups_.push_back({e.mesh, e.texture, static_cast<std::uint32_t>(instances_.size()), 0});
        ++groups_.back().count;
        instances_.push_back(instanceOf(item));
        const ItemSphere sphere = sphereOf(item, e.shape);
        radius_.push_back(static_cast<float>(sphere.radius));
        centre_.push_back({static_cast<float>(sphere.center.x), static_cast<float>(sphere.center.y),
                           static_cast<float>(sphere.center.z)});
    }
    return true;
}

void StaticScenery::visibleRuns(const std::array<Plane, 6>& planes, const Vec3& eye,
                                std::vector<Batch>& out) {
    out.clear();
    const float ex = static_cast<float>(eye.x), ey = static_cast<float>(eye.y),
                ez = static_cast<float>(eye.z);
    for (const Group& g : groups_) {
        runs_.clear();
        for (std::uint32_t k = g.first; k < g.first + g.count; ++k) {
            const auto& f = centre_[k];
            if (!sphereVisible(planes, f[0], f[1], f[2], radius_[k])) continue;
            const float far =
                std::sqrt((f[0] - ex) * (f[0] - ex) + (f[1] - ey) * (f[1] - ey) + (f[2] - ez) * (f[2] - ez)) +
                radius_[k];
            if (!runs_.empty() && k - (runs_.back().first + runs_.back().count) <= kJoinGap) {
                runs_.back().count = k + 1 - runs_.back().first;
                runs_.back().nearest = std::min(runs_.back().nearest, far);
            } else {
                Batch b;
                b.mesh = g.mesh;
                b.texture = g.texture;
                b.first = k;
                b.count = 1;
                b.nearest = far;
                runs_.push_back(b);
            }
        }
        // Too many runs: join the two with the smallest gap between them until few enough are left.
        while (runs_.size() > static_cast<std::size_t>(kMaxRunsPerGroup)) {
            std::size_t best = 0;
            std::uint32_t bestGap = std::numeric_limits<std::uint32_t>::max();
            for (std::size_t r = 0; r + 1 < runs_.size(); ++r) {
                const std::uint32_t gap = runs_[r + 1].first - (runs_[r].first + runs_[r].count);
                if (gap < bestGap) {
                    bestGap = gap;
                    best = r;
                }
            }
            Batch& a = runs_[best];
            const Batch& b = runs_[best + 1];
            a.count = b.first + b.count - a.first;
            a.nearest = std::min(a.nearest, b.nearest);
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(best) + 1);
        }
        out.insert(out.end(), runs_.begin(), runs_.end());
    }
}

}  // namespace engine::render
