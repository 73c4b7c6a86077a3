#pragma once

// The automatic quality choice for a software renderer: a ladder of settings from the best looking
// down to the cheapest. Fed the time of every picture, it steps down one rung when the median of the
// last two seconds of pictures misses 60 per second, and stays put once a rung holds it (it never
// climbs back: a setting that flickers between two rungs is worse than either). No rung has
// anti-aliasing: on a software renderer four samples a pixel cost two to three times the picture.

#include <optional>
#include <vector>

#include "platform/render/render_settings.h"

namespace engine::render {

class QualityLadder {
  public:
    // Pictures per measurement: two seconds at the 60 per second aimed at.
    static constexpr int kWindow = 120;
    // 60 pictures a second, with room for a screen whose vsync holds it at exactly that.
    static constexpr double kTargetMilliseconds = 1.1 * 1000.0 / 60.0;

    // Starts on the rung nearest to `start` (the stored automatic choice, or the top).
    explicit QualityLadder(const RenderSettings& start);

    static const std::vector<RenderSettings>& rungs();

    const RenderSettings& current() const { return rungs()[rung_]; }
    // Takes one picture's time; returns the new settings when it stepped down.
    std::optional<RenderSettings> pictureTook(double milliseconds);

  private:
    std::size_t rung_ = 0;
    std::vector<double> times_;
};

}  // namespace engine::render
