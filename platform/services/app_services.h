#pragma once

// What the game asks of the operating system: open a link in the browser, quit. Every link handed on
// is recorded (the scenario runner checks them); only a game with a window installs a browser that
// really opens them, so headless runs never start a program.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/player_notices.h"

namespace engine {

// Whether `url` is an address the game may hand to the browser: http or https (any case), a host, and
// no control characters. Anything else (file:, javascript:, a program name) is refused.
bool isWebAddress(std::string_view url);

class AppServices {
  public:
    // Opens an accepted address; returns what went wrong, or nothing. Must not wait for the browser.
    using Browser = std::function<std::optional<std::string>(const std::string& url)>;

    // The outbound links by name, as the settings give them.
    void setLinks(std::map<std::string, std::string, std::less<>> links) { links_ = std::move(links); }
    std::optional<std::string> link(std::string_view name) const;

    void setBrowser(Browser browser) { browser_ = std::move(browser); }
    // Hands `url` to the browser. Refused unless it is a web address; returns the reason, or what the
    // browser reported, as a line for the debug log. Nothing when it was handed on.
    std::optional<std::string> OpenURL(const std::string& url);
    void Quit() { quitRequested_ = true; }

    const std::vector<std::string>& openedLinks() const { return opened_; }
    bool quitRequested() const { return quitRequested_; }

    // What the first screen must show the player (a moved-aside store, ...); see player_notices.h.
    PlayerNotices& notices() { return notices_; }
    const PlayerNotices& notices() const { return notices_; }

  private:
    std::map<std::string, std::string, std::less<>> links_;
    Browser browser_;
    PlayerNotices notices_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace engine
