#pragma once

// The sky's clouds as a picture made once: a few octaves of value noise that repeat seamlessly, so
// that the sky reads one texel a pixel instead of working the noise out for every pixel each frame.

#include <cstdint>
#include <vector>

namespace engine::render {

struct CloudTexture {
    // Noise cells of the broadest octave along each side: the sky lays one cell per unit of its
    // cloud plane.
    static constexpr int kCells = 16;
    static constexpr int kSize = 512;  // texels along each side
    // One byte a texel, rows from the top: the noise's level, 0 to 1 as 0 to 255.
    std::vector<std::uint8_t> level;
};

CloudTexture makeCloudTexture();

}  // namespace engine::render
