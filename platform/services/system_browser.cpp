#include "platform/services/system_browser.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

namespace engine {

// In the browser a link opens in a new tab of its own, which gets no hold on the game's page.
// The caller has already checked that the address is http or https.
// (With noopener the browser hands back no window even when it opened one: there is nothing to check.)
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

AppServices::Browser systemBrowser() {
    return [](const std::string& url) -> std::optional<std::string> {
        openInNewTab(url.c_str());
        return std::nullopt;
    };
}

}  // namespace engine

#else

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <memory>
#include <vector>

extern char** environ;

namespace engine {

namespace {

// Children that may still run; reaped without blocking so none stays a zombie for long.
struct Children {
    std::vector<pid_t> running;
    void reap() {
        std::erase_if(running, [](pid_t pid) {
            int status = 0;
            // Zero means still running; the child's id or -1 means there is nothing left to wait
            // for.
            return ::waitpid(pid, &status, WNOHANG) != 0;
        });
    }
};

}  // namespace

AppServices::Browser systemBrowser() {
    // Shared so that copies of the returned callable work on one list.
    auto children = std::make_shared<Children>();
    return [children](const std::string& url) -> std::optional<std::string> {
        children->reap();
        std::string program = "xdg-open";
        std::string address = url;
        char* argv[] = {program.data(), address.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number itself, so errno is not read.
        const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        if (error != 0) return "xdg-open cannot be started: " + std::string(std::strerror(error));
        children->running.push_back(pid);
        return std::nullopt;
    };
}

}  // namespace engine

#endif
