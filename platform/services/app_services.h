#pragma once

// What the game asks of the operating system: open a link in the browser, quit. Headless runs record
// the requests instead of acting on them.

#include <string>
#include <vector>

namespace engine {

class AppServices {
  public:
    void OpenURL(const std::string& url) { opened_.push_back(url); }
    void Quit() { quitRequested_ = true; }

    const std::vector<std::string>& openedLinks() const { return opened_; }
    bool quitRequested() const { return quitRequested_; }

  private:
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace engine
