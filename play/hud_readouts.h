#pragma once

// What the driving HUD writes, as plain rules: the speed readout, the distance to the next target,
// the countdown's warning and the points' pulse. (The gear is the truck's own: gearName.) DriveHud applies
// them to the scene's labels.

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace game::hud {

// Whole km/h, forward or back: "0", "42".
std::string speedReadout(double kmh);
// Metres to the target: "8 m", "120 m" (tens beyond 100), "1.4 km" from a kilometre on.
std::string distanceReadout(double metres);
// The seconds a countdown label ("mm:ss", minutes may run past 99) shows; none for any other text.
std::optional<int> shownSeconds(const std::string& label);

// The countdown's colour: white, then, in its last `warnSeconds`, a warning red that beats once a
// second (brighter at the turn of each shown second).
engine::Vec3 countdownColour(std::optional<int> seconds, int warnSeconds, double beat);

// A short swell of the points label when its text changes: larger and golden at once, back to its
// size and white over `seconds`.
class PointsPulse {
  public:
    static constexpr double kSeconds = 0.6;
    // Called every frame with the label's text and the real seconds since the last frame.
    void follow(const std::string& text, double dt);
    double scale() const;
    engine::Vec3 colour() const;
    bool running() const { return left_ > 0; }

  private:
    std::optional<std::string> last_;
    double left_ = 0;
};

}  // namespace game::hud
