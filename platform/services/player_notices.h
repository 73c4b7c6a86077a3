#pragma once

// Things the player must be told on the first screen, not only in a log they never read: a progress
// store that could not be used and was moved aside, say. The engine layer collects them; whatever shows
// the first screen (the window) reads `pending()`, shows each one until the player dismisses it, and
// calls `dismissAll()`. Headless runs leave them in the list, and the debug log has the same words.

#include <string>
#include <vector>

namespace engine {

struct PlayerNotice {
    std::string title;     // one short line, for a dialog's heading
    std::string text;      // the whole message, with the paths the player may need
    std::string keptFile;  // a file kept for the player (the moved-aside store), or empty
};

class PlayerNotices {
  public:
    void post(PlayerNotice notice) { pending_.push_back(std::move(notice)); }
    const std::vector<PlayerNotice>& pending() const { return pending_; }
    void dismissAll() { pending_.clear(); }

  private:
    std::vector<PlayerNotice> pending_;
};

}  // namespace engine
