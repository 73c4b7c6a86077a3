#pragma once

// What "Pause" does to the clock, in the levels of both modes and in the city.

namespace game {

// Pause slows the drive to a crawl instead of stopping it: physics and timed sequences run on, 500 times
// slower.
inline constexpr double kPausedTimeScale = 0.002;

}  // namespace game
