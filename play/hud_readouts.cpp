/*
 * Turns plain numbers and label texts into what the display shows, without touching the scene.
 * Most of it is stateless; only the points' pulse remembers anything, namely the last text and the
 * time left. Its follow step advances that state, and scale and colour derive from it.
 */
#include "play/hud_readouts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace game::hud {

// Halves round away from zero, so 42.5 and -42.5 both read "43". Anything above 999 reads "999",
// and NaN or infinity reads "0".
std::string speedReadout(double kmh) {
    if (!std::isfinite(kmh)) return "0";
    return std::to_string(static_cast<long long>(std::lround(std::min(std::abs(kmh), 999.0))));
}

std::string distanceReadout(double metres) {
    if (!std::isfinite(metres) || metres < 0) metres = 0;
    if (metres >= 1000) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
        return text;
    }
    // From 100 m on the value is rounded to the nearest ten: 123 shows as 120 and 125 as 130.
    const long long shown = metres >= 100 ? std::lround(metres / 10) * 10 : std::lround(metres);
    return std::to_string(shown) + " m";
}

std::optional<int> shownSeconds(const std::string& label) {
    const auto colon = label.find(':');
    // Exactly two characters must follow the colon and at least one precede it: "100:05" passes,
    // "1:5" and ":30" do not.
    if (colon == std::string::npos || colon == 0 || label.size() - colon != 3) return std::nullopt;
    int minutes = 0, seconds = 0;
    const char* begin = label.data();
    const char* end = begin + label.size();
    auto m = std::from_chars(begin, begin + colon, minutes);
    auto s = std::from_chars(begin + colon + 1, end, seconds);
    // The end pointers are checked too, since from_chars stops quietly at the first non-digit and
    // would read "1a" as 1.
    if (m.ec != std::errc{} || m.ptr != begin + colon || s.ec != std::errc{} || s.ptr != end)
        return std::nullopt;
    // from_chars accepts a minus sign, hence the tests below zero. The cap on minutes keeps the
    // product within int. "01:30" gives 90.
    if (minutes < 0 || seconds < 0 || seconds > 59 || minutes > 100000) return std::nullopt;
    return minutes * 60 + seconds;
}

engine::Vec3 countdownColour(std::optional<int> seconds, int warnSeconds, double beat) {
    if (!seconds || *seconds > warnSeconds) return {1, 1, 1};
    // 1 at the turn of a second, fading to 0 before the next.
    const double pulse = 1 - std::clamp(beat - std::floor(beat), 0.0, 1.0);
    return {1, 0.25 + 0.35 * pulse, 0.2 + 0.3 * pulse};
}

void PointsPulse::follow(const std::string& text, double dt) {
    // Time is taken off before the text is compared, so a fresh change gets its full duration.
    left_ = std::max(0.0, left_ - std::max(0.0, dt));
    // The first text seen is where the level starts, not a change.
    if (last_ && *last_ != text) left_ = kSeconds;
    last_ = text;
}

double PointsPulse::scale() const {
    if (left_ <= 0) return 1;
    const double done = 1 - left_ / kSeconds;  // 0 just changed, 1 over
    // Starts at about 1.40, peaks shortly after and is back to 1 about 0.24 s in, where min holds
    // the sine at pi. The gold goes on fading for the full 0.6 s.
    return 1 + 0.45 * std::sin(std::numbers::pi * std::min(1.0, done * 1.6 + 0.35)) * (1 - done * 0.5);
}

engine::Vec3 PointsPulse::colour() const {
    const double gold = std::clamp(left_ / kSeconds, 0.0, 1.0);
    return {1, 1 - 0.18 * gold, 1 - 0.8 * gold};
}

}  // namespace game::hud
