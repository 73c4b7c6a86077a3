#include "platform/render/quality_ladder.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

RenderSettings rung(bool shadows, int shadowMapSize, double scale) {
    RenderSettings s;
    s.shadows = shadows;
    s.shadowMapSize = shadowMapSize;
    s.resolutionScale = scale;
    // Every rung lights the vertices: per pixel, the light alone would cost a software renderer as
    // much as the rest of the picture.
    s.vertexLighting = true;
    return s;
}

}  // namespace

const std::vector<RenderSettings>& QualityLadder::rungs() {
    // Shadows are what a player misses most, so the resolution goes first.
    static const std::vector<RenderSettings> ladder = {
        rung(true, 1024, 1.0),   rung(true, 1024, 0.75), rung(true, 1024, 0.6),
        rung(false, 1024, 0.75), rung(false, 1024, 0.5),
    };
    return ladder;
}

QualityLadder::QualityLadder(const RenderSettings& start) {
    // The rung that matches the start best: same shadows, nearest resolution.
    double best = 1e9;
    for (std::size_t i = 0; i < rungs().size(); ++i) {
        const auto& r = rungs()[i];
        // The penalty of 10 puts matching shadows before resolution: a start without shadows at
        // 1.0 picks the 0.75 rung without them (0.25), not the top one (10).
        const double d =
            (r.shadows == start.shadows ? 0.0 : 10.0) + std::abs(r.resolutionScale - start.resolutionScale);
        if (d < best) {
            best = d;
            rung_ = i;
        }
    }
    times_.reserve(kWindow);
}

std::optional<RenderSettings> QualityLadder::pictureTook(double milliseconds) {
    times_.push_back(milliseconds);
    if (static_cast<int>(times_.size()) < kWindow) return std::nullopt;
    // Only the middle element needs its sorted place; a few very slow pictures barely move it.
    std::nth_element(times_.begin(), times_.begin() + kWindow / 2, times_.end());
    const double median = times_[kWindow / 2];
    times_.clear();
    if (median <= kTargetMilliseconds || rung_ + 1 >= rungs().size()) return std::nullopt;
    ++rung_;
    return current();
}

}  // namespace engine::render
