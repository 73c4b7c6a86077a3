/*
 * Splits the text at its first colon and takes each side only as a plain number, so "1:0" becomes
 * mode 1, level 0. Any refusal fills in the message and returns nothing.
 */
#include "app/autoplay_request.h"

#include <charconv>

namespace app {

namespace {

// A plain decimal whole number: digits only, no sign, no blanks, within int.
std::optional<int> wholeNumber(const std::string& text) {
    // Refuses "-1", "+1" and " 1" before any conversion.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: 99999999999 does not fit an int and is refused.
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AutoplayRequest> parseAutoplayRequest(const std::string& text, std::string& error) {
    // With "1:2:3" the level text is "2:3", which is then refused.
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        error = "--autoplay takes MODE:LEVEL (say 1:0), not \"" + text + "\"";
        return std::nullopt;
    }
    const std::string modeText = text.substr(0, colon);
    const std::string levelText = text.substr(colon + 1);
    const auto mode = wholeNumber(modeText);
    // The highest level depends on the scene, so only autoplay() checks that.
    if (!mode || (*mode != 1 && *mode != 2)) {
        error = "--autoplay " + text + ": the mode is 1 or 2, not \"" + modeText + "\"";
        return std::nullopt;
    }
    const auto level = wholeNumber(levelText);
    if (!level) {
        error = "--autoplay " + text + ": the level is a whole number from 0, not \"" + levelText + "\"";
        return std::nullopt;
    }
    return AutoplayRequest{*mode, *level};
}

}  // namespace app
