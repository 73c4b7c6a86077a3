#pragma once

// What a scene says of its terrain: how large, how hilly, how finely sampled, and how much room it
// keeps flat around what the game places on the ground. Plain numbers, checked by `settingsFault`
// before anything is built from them.

#include <optional>
#include <string>

namespace engine::terrain {

// A seed of this value was never written: a scene that wants hills must say which ones.
inline constexpr long long kNoSeed = -1;

struct TerrainSettings {
    double extent = 0;         // metres along each side of the square, centred on `centerX`, `centerZ`
    long long seed = kNoSeed;  // picks the hills; the same seed gives the same ground on every machine
    double reliefHeight = 0;   // metres of the highest hills above the flat part
    double cellSize = 8;       // metres between samples
    double flatHeight = 0;     // world height of the flat part
    double flatMargin = 36;    // metres kept flat around everything placed on the ground
    double rampWidth = 150;    // metres over which the ground rises from flat to full relief
    double gravelWidth = 4;    // metres of gravel beside a road's edge
    double centerX = 0;
    double centerZ = 0;
};

// The largest number of samples along a side; beyond it the height field would cost too much memory.
inline constexpr int kMaxSamplesPerSide = 2049;

// What is wrong with the settings, naming the field and the range it wants ("Terrain.extent is 0:
// expects 50 to 20000 metres"); nothing when they can be built.
std::optional<std::string> settingsFault(const TerrainSettings& settings);

}  // namespace engine::terrain
