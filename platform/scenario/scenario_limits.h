#pragma once

// How long one scenario line may keep the game running. Every line ends by itself: a time or a frame
// count beyond these is a typo or an overflow (`wait 1000000000` would run for decades with no output),
// so the parser refuses it as malformed and names the limit.

namespace engine::scenario {

// A day of frames at 60 a second: far longer than any level, paused ones included.
inline constexpr double kLongestLineSeconds = 24.0 * 60 * 60;
inline constexpr long long kMostLineFrames = 24LL * 60 * 60 * 60;

}  // namespace engine::scenario
