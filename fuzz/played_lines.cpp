#include "fuzz/played_lines.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace fuzzing {

namespace {

std::vector<std::string> wordsOf(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<double> number(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// How many frames the line runs, as the runner counts them (at most; it may stop sooner).
std::optional<long long> framesOf(const std::vector<std::string>& words) {
    static const std::set<std::string, std::less<>> kOneEvent = {"keydown",     "keyup",     "pointerdown",
                                                                 "pointermove", "pointerup", "pad"};
    const std::string& command = words.front();
    if (kOneEvent.contains(command)) return 0;
    if (command == "load") return 1;
    if (command == "tap") return 2;
    if (command == "step") {
        if (words.size() == 1) return 1;
        const auto n = number(words[1]);
        return n ? std::optional<long long>(static_cast<long long>(*n)) : std::nullopt;
    }
    // Lines that run for S seconds, S their last word: wait S, key NAME S, swipe ... S, drive ... S,
    // autodrive REF S (without S it drives for a minute, past any budget).
    const bool timed = command == "wait" || command == "key" || command == "swipe" || command == "drive" ||
                       (command == "autodrive" && words.size() >= 3);
    if (!timed || words.size() < 2) return std::nullopt;
    const auto seconds = number(words.back());
    if (!seconds || *seconds > 3600) return std::nullopt;
    return static_cast<long long>(std::ceil(*seconds * 60)) + 2;
}

}  // namespace

PlayedLines playedLines(std::string_view text, long long frameBudget) {
    PlayedLines played;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto words = wordsOf(line);
        if (words.empty()) continue;
        const auto frames = framesOf(words);
        if (!frames || played.frames + *frames > frameBudget) continue;
        played.frames += *frames;
        played.script.append(line).push_back('\n');
    }
    return played;
}

}  // namespace fuzzing
