#pragma once

// The interstitial ad as a desktop build shows it: there is no ad network, so a full-screen
// placeholder card stands in for the ad. It opens when the game asks the ad service for one, takes
// every tap and key while it is up, and can be closed (its close button, Escape, Return, the
// gamepad's A or B) once it has been up for two seconds of real time, as a real interstitial can.
//
// Only interactive play puts the card up: scenario runs, in a window or not, keep recording the
// request alone, so a scenario gives the same result with and without a window.

#include "platform/ui/screen_layout.h"

namespace engine {
class Engine;
}

namespace engine::ui {

inline constexpr double kInterstitialSeconds = 2.0;

class InterstitialCard {
  public:
    void enable(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Opens the card when the game has asked for another interstitial since the last frame.
    void update(Engine& engine);
    bool open() const { return open_; }
    // Whether the close button works yet, and how long until it does.
    bool closable(const Engine& engine) const;
    double secondsLeft(const Engine& engine) const;
    // The close button, in screen pixels, on a screen of that size.
    static ScreenBox closeBox(ScreenSize screen);
    // A press that reaches the card: closes it when it may be closed and the press is on the button
    // (or is a key, `onButton` true). The card takes the press either way.
    void press(const Engine& engine, bool onButton);

  private:
    bool enabled_ = false;
    bool open_ = false;
    double openedAt_ = 0;
    int seen_ = 0;
};

}  // namespace engine::ui
