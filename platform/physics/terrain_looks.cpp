#include "platform/physics/terrain_looks.h"

#include "platform/terrain/terrain_mesh.h"
#include "platform/terrain/value_noise.h"

namespace engine {

namespace {

// Linear colours of the surfaces, to be multiplied by the ground's grain (the `grass` texture, light and
// nearly grey: about 0.8 on average).
struct SurfaceLook {
    Vec3 color;
    double roughness;
};
constexpr SurfaceLook kLooks[terrain::kSurfaceCount] = {
    {{0.27, 0.46, 0.16}, 0.95},  // grass
    {{0.42, 0.30, 0.18}, 0.95},  // dirt
    {{0.44, 0.42, 0.38}, 0.9},   // gravel
    {{0.36, 0.34, 0.33}, 0.8},   // rock
};
// Metres of ground per repeat of the grain.
constexpr double kGrainMetres = 7;
// Lighter and darker stretches of grass, so that a wide meadow does not read as one flat colour.
constexpr double kMeadowMetres = 45;

}  // namespace

GeneratedMeshPtr terrainLooks(const terrain::HeightField& field, const Vec3& origin,
                              const std::string& name) {
    const terrain::TerrainMesh mesh = terrain::buildTerrainMesh(field);
    GeneratedPart part;
    part.texture = "grass";
    part.vertices.reserve(mesh.vertices.size() * GeneratedPart::kFloatsPerVertex);
    for (const auto& v : mesh.vertices) {
        VertexMaterial material;
        material.paint = 0;
        material.roughness = 0;
        material.color = {};
        const double meadow =
            0.86 + 0.28 * terrain::layeredNoise(v.x / kMeadowMetres, v.z / kMeadowMetres, 77, 2);
        for (int s = 0; s < terrain::kSurfaceCount; ++s) {
            const double share = v.share[s];
            material.color += kLooks[s].color * (share * (s == terrain::kGrass ? meadow : 1.0));
            material.roughness += kLooks[s].roughness * share;
        }
        part.addVertex(Vec3{v.x, v.y, v.z} - origin, {v.nx, v.ny, v.nz}, v.x / kGrainMetres,
                       v.z / kGrainMetres, material);
    }
    part.indices = mesh.indices;
    std::vector<GeneratedPart> parts;
    parts.push_back(std::move(part));
    return std::make_shared<const GeneratedMesh>(name, std::move(parts));
}

}  // namespace engine
