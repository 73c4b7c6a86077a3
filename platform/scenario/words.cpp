/*
 * Reads single words of a scenario line as numbers or yes/no values. A word must be unquoted and
 * used up to its last character; otherwise `bad` throws a ScenarioError with the argument's
 * description and the word.
 */
#include "platform/scenario/words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/number_chars.h"
#include "platform/scenario/scenario_error.h"

namespace engine::scenario {

namespace {
std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void bad(const Token& word, const std::string& what, const char* kind) {
    throw ScenarioError(what + " must be " + kind + ", not \"" + word.text + "\"");
}
}  // namespace

long long parseInteger(const Token& word, const std::string& what) {
    const std::string& t = word.text;
    const char* begin = t.data();
    // from_chars accepts a leading minus but no plus, so the plus is skipped: "+5" reads as 5.
    if (!t.empty() && t[0] == '+') ++begin;
    long long value = 0;
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // The end test refuses "12x", where parsing stops after 12.
    if (word.quoted || t.empty() || ec != std::errc() || end != t.data() + t.size())
        bad(word, what, "a whole number");
    return value;
}

int parseInt32(const Token& word, const std::string& what) {
    const long long value = parseInteger(word, what);
    // Reading 64 bits first lets 3000000000 be reported as too large instead of as not a whole
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ScenarioError(what + " " + word.text + " does not fit a 32-bit integer");
    return static_cast<int>(value);
}

double parseNumber(const Token& word, const std::string& what) {
    const std::string& t = word.text;
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+') ++begin;
    double value = 0;
    auto [end, ec] = engine::doubleFromChars(begin, t.data() + t.size(), value);
    // Infinity and NaN are refused even if the parser accepts them.
    if (word.quoted || t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        bad(word, what, "a number");
    return value;
}

bool parseYesNo(const Token& word, const std::string& what) {
    const std::string t = lower(word.text);
    if (!word.quoted) {
        if (t == "yes" || t == "true" || t == "on") return true;
        if (t == "no" || t == "false" || t == "off") return false;
    }
    // A quoted "yes" ends up here too.
    bad(word, what, "yes or no");
}

}  // namespace engine::scenario
