/*
 * Turns the words of a scenario line into checked values: durations, frame counts, vectors and
 * field values. A reader wraps the line in Arguments and calls count first, because indexing does
 * not check bounds; only then does it hand single words to the converters. Each converter takes a
 * label, so that its ScenarioError names the value that was wrong. The caps on time and frames
 * come from scenario_limits.h and keep one line from running without end.
 */
#include "platform/scenario/line_arguments.h"

#include "platform/scenario/scenario_error.h"
#include "platform/scenario/scenario_limits.h"
#include "platform/scenario/words.h"

namespace engine::scenario {

void Arguments::count(std::size_t min, std::size_t max) const {
    // The size is an unsigned difference, so the line must hold at least first_ words; with fewer
    // it would wrap to a huge number.
    const std::size_t n = size();
    if (n < min || n > max)
        throw ScenarioError((n < min ? "too few" : "too many") + std::string(" words; usage: ") + usage_);
}

double nonNegative(const Token& word, const std::string& what) {
    const double v = parseNumber(word, what);
    if (v < 0) throw ScenarioError(what + " must not be negative, not " + word.text);
    return v;
}

namespace {

// The number as written, cut short when it is absurdly long: the message is for a person.
std::string spelled(const Token& word) {
    constexpr std::size_t kShown = 24;
    return word.text.size() <= kShown ? word.text : word.text.substr(0, kShown) + "...";
}

}  // namespace

double lineSeconds(const Token& word, const std::string& what) {
    const double seconds = nonNegative(word, what);
    // The limit itself is still accepted; only a longer time is refused.
    if (seconds > kLongestLineSeconds)
        throw ScenarioError(what + " " + spelled(word) + " is beyond the limit of " +
                            std::to_string(static_cast<long long>(kLongestLineSeconds)) +
                            " seconds (a day) for one line");
    return seconds;
}

long long lineFrames(const Token& word, const std::string& what) {
    // Built before parsing because two places throw it: the one for digits that do not fit an
    // integer and the one for a number that fits but is too big.
    const std::string tooMany = what + " " + spelled(word) + " is beyond the limit of " +
                                std::to_string(kMostLineFrames) +
                                " frames (a day at 60 a second) for one line";
    long long frames = 0;
    try {
        frames = parseInteger(word, what);
    } catch (const ScenarioError&) {
        // A run of digits too long for any integer is the same mistake as one that fits but is too big.
        std::string_view digits(word.text);
        // A leading + is dropped so that +999... counts as a run of digits; a minus stays and
        // leads to the rethrow below.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        if (!word.quoted && !digits.empty() &&
            digits.find_first_not_of("0123456789") == std::string_view::npos)
            throw ScenarioError(tooMany);
        // Quoted words and words with other characters keep the error parseInteger gave.
        throw;
    }
    if (frames < 0) throw ScenarioError(what + " must not be negative");
    if (frames > kMostLineFrames) throw ScenarioError(tooMany);
    return frames;
}

// Reads three words in a row from first; the caller must have counted them.
Vec3 vector(const Arguments& a, std::size_t first) {
    return {parseNumber(a[first], "X"), parseNumber(a[first + 1], "Y"), parseNumber(a[first + 2], "Z")};
}

Scalar fieldValue(const FieldPath& field, const Token& word, bool expecting) {
    const std::string what = "the value of " + field.spelled;
    switch (field.type().kind) {
        case ValueKind::Int:
            // An expectation may ask for 2.5 of a whole-number field, but set may not store it.
            if (expecting) return parseNumber(word, what);  // compared within 1e-4, like every number
            return parseInteger(word, what);
        case ValueKind::Float:
            return parseNumber(word, what);
        case ValueKind::Bool:
            return parseYesNo(word, what);
        case ValueKind::Text:
            return word.text;
        default:
            break;
    }
    throw ScenarioError(field.spelled + " holds no number, yes/no or text");
}

}  // namespace engine::scenario
