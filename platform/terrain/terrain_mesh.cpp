/*
 * Lays one vertex at each crossing of the kept sample lines, row by row along x, then joins
 * neighbouring vertices into two triangles per cell. The index loop finds vertices by that row
 * order alone, so the two loops must agree on it.
 */
#include "platform/terrain/terrain_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::terrain {

TerrainMesh buildTerrainMesh(const HeightField& field) {
    TerrainMesh mesh;
    const auto& xs = field.keptX;
    const auto& zs = field.keptZ;
    const auto columns = static_cast<std::uint32_t>(xs.size());
    const auto rows = static_cast<std::uint32_t>(zs.size());
    // Fewer than two lines either way make no cell. Leaving here also keeps the unsigned columns -
    // 1 and rows - 1 below from wrapping round.
    if (columns < 2 || rows < 2) return mesh;
    mesh.vertices.reserve(std::size_t{columns} * rows);
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < columns; ++c) {
            const int x = xs[c], z = zs[r];
            // The normal from the neighbouring kept samples: smooth shading over the drawn cells.
            const int xl = xs[c == 0 ? c : c - 1], xh = xs[std::min(c + 1, columns - 1)];
            const int zl = zs[r == 0 ? r : r - 1], zh = zs[std::min(r + 1, rows - 1)];
            const double dx = (field.height(xh, z) - field.height(xl, z)) / ((xh - xl) * field.cellSize);
            const double dz = (field.height(x, zh) - field.height(x, zl)) / ((zh - zl) * field.cellSize);
            const double length = std::sqrt(dx * dx + 1 + dz * dz);
            TerrainMesh::Vertex v{};
            v.x = static_cast<float>(field.sampleX(x));
            v.y = field.height(x, z);
            v.z = static_cast<float>(field.sampleZ(z));
            v.nx = static_cast<float>(-dx / length);
            v.ny = static_cast<float>(1 / length);
            v.nz = static_cast<float>(-dz / length);
            const auto share = field.surface(x, z);
            std::copy(share.begin(), share.end(), v.share);
            mesh.vertices.push_back(v);
        }
    mesh.indices.reserve(std::size_t{columns - 1} * (rows - 1) * 6);
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t c = 0; c + 1 < columns; ++c) {
            // With 3 columns, r = 1 and c = 0 give corners 3, 4, 6 and 7, hence triangles 3, 6, 4
            // and 4, 6, 7, sharing the edge from 4 to 6.
            const std::uint32_t p00 = r * columns + c, p10 = p00 + 1, p01 = p00 + columns, p11 = p01 + 1;
            // Cut from the (x+1, z) corner to the (x, z+1) corner, as the collider is.
            mesh.indices.insert(mesh.indices.end(), {p00, p01, p10, p10, p01, p11});
        }
    return mesh;
}

}  // namespace engine::terrain
