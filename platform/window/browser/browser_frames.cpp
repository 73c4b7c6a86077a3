#include "platform/window/browser/browser_frames.h"

#include <emscripten.h>

#include <utility>

namespace engine::window {

namespace {

struct FrameCalls {
    std::function<bool()> picture;
    std::function<void()> finished;
};

void onFrame(void* data) {
    auto* calls = static_cast<FrameCalls*>(data);
    if (calls->picture()) return;
    emscripten_cancel_main_loop();
    calls->finished();
    delete calls;
}

}  // namespace

void playInBrowserFrames(std::function<bool()> picture, std::function<void()> finished) {
    auto* calls = new FrameCalls{std::move(picture), std::move(finished)};
    // 0 frames per second: the browser's own pace. No simulated endless loop: the caller returns.
    emscripten_set_main_loop_arg(onFrame, calls, 0, 0);
}

}  // namespace engine::window
