/*
 * Tests the settings one after another and returns the first fault as a sentence for the scene's
 * writer, or nothing. The order counts: extent and cell size must have passed their own ranges
 * before one is divided by the other.
 */
#include "platform/terrain/terrain_settings.h"

#include <cmath>
#include <sstream>

namespace engine::terrain {

namespace {

// A stream prints 50 as "50", where std::to_string would give "50.000000".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Both ends of the range are allowed; NaN and infinities are faults.
std::optional<std::string> outside(const char* field, double value, double low, double high,
                                   const char* unit) {
    if (std::isfinite(value) && value >= low && value <= high) return std::nullopt;
    return std::string("Terrain.") + field + " is " + number(value) + ": expects " + number(low) + " to " +
           number(high) + " " + unit;
}

}  // namespace

std::optional<std::string> settingsFault(const TerrainSettings& s) {
    if (auto fault = outside("extent", s.extent, 50, 20000, "metres")) return fault;
    // kNoSeed is itself negative, so this test must come before the next one, or a missing seed
    // would be reported as -1.
    if (s.seed == kNoSeed) return std::string("Terrain.seed is missing: write a whole number, 0 or more");
    if (s.seed < 0)
        return "Terrain.seed is " + std::to_string(s.seed) + ": expects a whole number, 0 or more";
    if (auto fault = outside("reliefHeight", s.reliefHeight, 0, 500, "metres")) return fault;
    if (auto fault = outside("cellSize", s.cellSize, 1, 100, "metres")) return fault;
    // The + 1 counts the sample closing the last cell: 20000 metres at 8 make 2501 samples, too
    // many, and the message asks for 20000 / 2048, about 9.77 metres.
    if (s.extent / s.cellSize + 1 > kMaxSamplesPerSide)
        return "Terrain.cellSize is " + number(s.cellSize) + ": " + number(s.extent) +
               " metres of extent want cells of at least " + number(s.extent / (kMaxSamplesPerSide - 1)) +
               " metres";
    if (auto fault = outside("flatHeight", s.flatHeight, -10000, 10000, "metres")) return fault;
    if (auto fault = outside("flatMargin", s.flatMargin, 0, 1000, "metres")) return fault;
    if (auto fault = outside("rampWidth", s.rampWidth, 1, 5000, "metres")) return fault;
    if (auto fault = outside("gravelWidth", s.gravelWidth, 0, 100, "metres")) return fault;
    return std::nullopt;
}

}  // namespace engine::terrain
