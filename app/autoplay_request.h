#pragma once

// The argument of --autoplay: MODE:LEVEL, the game mode (1 or 2) and the level number (from 0).

#include <optional>
#include <string>

namespace app {

struct AutoplayRequest {
    int mode = 1;
    int level = 0;
};

// The request, or the reason the text is none (into `error`).
std::optional<AutoplayRequest> parseAutoplayRequest(const std::string& text, std::string& error);

}  // namespace app
