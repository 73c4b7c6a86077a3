#pragma once

// How a terrain looks: its drawn mesh (terrain/terrain_mesh.h) as a generated mesh of one part, each
// vertex coloured by the blend of its surfaces over a fine grain texture, so that grass, dirt, gravel
// and rock run into each other without a seam and the whole ground is one draw.

#include <string>

#include "platform/components/generated_mesh.h"
#include "platform/terrain/height_field.h"

namespace engine {

// The vertices in the frame of an object standing at `origin`, not turned.
GeneratedMeshPtr terrainLooks(const terrain::HeightField& field, const Vec3& origin, const std::string& name);

}  // namespace engine
