#pragma once

// The tone curve of the shaders' display step, on the CPU: a colour that is the same for every pixel
// (the fog's) goes through it once a frame instead of once a pixel.

#include "platform/core/math.h"

namespace engine::render {

// Leaves light up to 0.7 as it is and rolls brighter light off toward 1, scaled by the brightest
// channel so that a bright colour keeps its hue; negative light is none. As TRUCK_DISPLAY's
// toneMapped in shader_sources.cpp.
Vec3 toneMapped(const Vec3& linear);

}  // namespace engine::render
