#pragma once

// The mesh of a scene's roads, made from their layout (road_layout.h): asphalt with its edge lines and
// dashed centre line, a kerb along each side, and a verge of gravel that falls away under the grass
// (or, in a town, a footway at the kerb's height). A part per texture, so all the roads of a network
// cost two draws (three with a yard): the marked asphalt in the `road` texture, plain asphalt, and
// everything else in the grain of the `dirt` texture. The markings are the texture's, not triangles
// of their own: long slivers of paint cost a software renderer more than the whole road.

#include <string>

#include "platform/components/generated_mesh.h"
#include "platform/world/road_layout.h"

namespace engine::world {

struct RoadLook {
    // A run wider than this (a yard) is plain asphalt, without markings.
    double markedUpTo = 16.0;
    // Metres of road per repeat of the marked texture along the run (its dashes: half on, half off).
    double markingRepeat = 8.0;
    // Where a road comes in at a side: the strip along that side (metres) whose edge line gives way,
    // shifted this far across the texture onto asphalt without a line.
    double markedStrip = 0.9;
    double lineFreeShift = 0.1;
    bool kerbs = true;
    double kerbWidth = 0.25;
    double kerbHeight = 0.12;
    double vergeWidth = 1.75;
    // The verge at the kerb's height, ending in a step down (a footway), instead of falling away.
    bool footway = false;
    // How far below the road's top the verge's outer edge lies: under the ground, so the grass covers
    // its last stretch and no edge of it shows.
    double vergeDrop = 0.07;
    // How far a road that ends on another goes on under it, and how far below its surface.
    double tuckUnder = 0.3;
    double tuckDepth = 0.012;
    // Linear colours. The verge goes from gravel at the kerb to the grass's colour at its outer edge.
    Vec3 asphaltColor{0.9, 0.9, 0.9};
    Vec3 kerbColor{0.5, 0.5, 0.48};
    Vec3 vergeColor{0.36, 0.32, 0.26};
    Vec3 grassColor{0.33, 0.55, 0.22};
    double asphaltRoughness = 0.85;
    double textureMetres = 5.0;
};

GeneratedMeshPtr buildRoadMesh(const RoadLayout& layout, const RoadLook& look, const std::string& name);

// The parts of the mesh, by number.
inline constexpr int kAsphaltPart = 0;
inline constexpr int kMarkedPart = 1;
inline constexpr int kSurroundPart = 2;
inline constexpr const char* kAsphaltTexture = "asphalt";
inline constexpr const char* kMarkedTexture = "road";
inline constexpr const char* kSurroundTexture = "dirt";

}  // namespace engine::world
