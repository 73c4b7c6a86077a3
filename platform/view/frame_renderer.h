#pragma once

// The engine's side of drawing: something that takes a frame's extract and puts it on a screen. The
// window's renderer is one; headless runs have none, and the tests use the recording stand-in.

#include <cstddef>

#include "platform/view/frame_extract.h"

namespace engine {

class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    // Draws the frame into a viewport of `width` x `height` pixels.
    virtual void draw(const FrameExtract& frame, int width, int height) = 0;
};

// Keeps the last frame it was given and counts them: what a test needs to see what would be drawn.
class RecordingRenderer final : public FrameRenderer {
  public:
    void draw(const FrameExtract& frame, int width, int height) override {
        last = frame;
        lastWidth = width;
        lastHeight = height;
        ++frames;
    }

    FrameExtract last;
    int lastWidth = 0;
    int lastHeight = 0;
    std::size_t frames = 0;
};

}  // namespace engine
