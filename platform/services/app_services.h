#pragma once

// What the game asks of the operating system: open a link in the browser, quit. Headless runs record
// the requests instead of acting on them.

#include <string>
#include <vector>

#include "platform/services/player_notices.h"

namespace engine {

class AppServices {
  public:
    void OpenURL(const std::string& url) { opened_.push_back(url); }
    void Quit() { quitRequested_ = true; }

    const std::vector<std::string>& openedLinks() const { return opened_; }
    bool quitRequested() const { return quitRequested_; }

    // What the first screen must show the player (a moved-aside store, ...); see player_notices.h.
    PlayerNotices& notices() { return notices_; }
    const PlayerNotices& notices() const { return notices_; }

  private:
    PlayerNotices notices_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace engine
