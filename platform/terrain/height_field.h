#pragma once

// A scene's terrain as samples on a square grid: flat (at the settings' flat height) under and around
// everything the game places on the ground, rising in gentle hills farther out, with the share of each
// surface (grass, dirt, gravel, rock) at every sample.
//
// The drawn mesh keeps every line of samples near the level and fewer far out (terrain_mesh.h); the
// samples between the lines it keeps lie on its surface, so the collider made of all of them (Bullet's
// height field) is the surface the player sees. Each cell is cut into two triangles along the diagonal
// from its (x+1, z) corner to its (x, z+1) corner, as Bullet cuts its height fields.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/terrain/footprint.h"
#include "platform/terrain/terrain_settings.h"

namespace engine::terrain {

enum Surface : int { kGrass = 0, kDirt = 1, kGravel = 2, kRock = 3, kSurfaceCount = 4 };
// "grass", "dirt", "gravel", "rock": the names colliders give the same kinds of ground.
const char* surfaceName(Surface surface);

struct HeightField {
    double originX = 0, originZ = 0;  // world position of sample (0, 0), the corner of least x and z
    double cellSize = 1;
    int side = 0;  // samples along each side
    double flatHeight = 0;
    float lowest = 0, highest = 0;
    std::vector<float> heights;      // side x side, row by row: index z * side + x
    std::vector<std::uint8_t> flat;  // 1 where a sample lies on the flat part
    std::vector<float> surfaces;     // kSurfaceCount shares per sample, summing to 1
    std::vector<int> keptX, keptZ;   // the sample lines the drawn mesh keeps, ascending

    std::size_t index(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x);
    }
    float height(int x, int z) const { return heights[index(x, z)]; }
    double sampleX(int x) const { return originX + x * cellSize; }
    double sampleZ(int z) const { return originZ + z * cellSize; }
    std::array<float, kSurfaceCount> surface(int x, int z) const;

    // The surface's height at a world point (clamped to the field's edge), on the cell's triangles.
    double heightAt(double x, double z) const;
    // The surface with the largest share at the sample nearest to a world point.
    Surface surfaceAt(double x, double z) const;
    // Whether the cell under a world point is flat at all four corners: nothing of the relief there.
    bool flatAt(double x, double z) const;
};

// Builds the field; the settings must be sound (settingsFault). Footprints are in world metres.
HeightField buildHeightField(const TerrainSettings& settings, const std::vector<Footprint>& footprints);

}  // namespace engine::terrain
