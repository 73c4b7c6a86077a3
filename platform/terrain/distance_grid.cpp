#include "platform/terrain/distance_grid.h"

#include <cmath>
#include <limits>

namespace engine::terrain {

namespace {

constexpr double kFar = 1e20;  // stands for "no marked sample on this line", squared spacings

// One line: `f` holds squared distances found so far (0 at marks, kFar elsewhere); `d` gets, for every
// sample, the least (q - p)^2 + f[p] over all p: the lower envelope of parabolas rooted at each p.
void envelope(const double* f, int n, double* d, std::vector<int>& roots, std::vector<double>& bounds) {
    roots.assign(static_cast<std::size_t>(n), 0);
    bounds.assign(static_cast<std::size_t>(n) + 1, 0);
    const auto at = [](auto& list, int i) -> auto& {
        return list[static_cast<std::size_t>(i)];
    };
    int k = 0;
    at(roots, 0) = 0;
    at(bounds, 0) = -std::numeric_limits<double>::infinity();
    at(bounds, 1) = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        // Where the parabola of q comes under the last one kept; the first bound is minus infinity, so
        // this stops at the latest at k = 0.
        const auto meets = [&](int p) {
            return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
        };
        double s = meets(at(roots, k));
        while (s <= at(bounds, k)) s = meets(at(roots, --k));
        ++k;
        at(roots, k) = q;
        at(bounds, k) = s;
        at(bounds, k + 1) = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (at(bounds, k + 1) < q) ++k;
        const int p = at(roots, k);
        d[q] = double(q - p) * (q - p) + f[p];
    }
}

}  // namespace

std::vector<double> distanceToMarked(const std::vector<std::uint8_t>& marked, int side) {
    const auto n = static_cast<std::size_t>(side);
    std::vector<double> squared(n * n);
    for (std::size_t i = 0; i < n * n; ++i) squared[i] = marked[i] ? 0.0 : kFar;
    std::vector<int> roots;
    std::vector<double> bounds, line(n), out(n);
    // Along x, row by row.
    for (std::size_t z = 0; z < n; ++z) {
        envelope(&squared[z * n], side, out.data(), roots, bounds);
        for (std::size_t x = 0; x < n; ++x) squared[z * n + x] = out[x];
    }
    // Then along z, column by column, over the rows' results.
    for (std::size_t x = 0; x < n; ++x) {
        for (std::size_t z = 0; z < n; ++z) line[z] = squared[z * n + x];
        envelope(line.data(), side, out.data(), roots, bounds);
        for (std::size_t z = 0; z < n; ++z) squared[z * n + x] = out[z];
    }
    for (double& v : squared) v = v >= kFar * 0.5 ? std::numeric_limits<double>::infinity() : std::sqrt(v);
    return squared;
}

}  // namespace engine::terrain
