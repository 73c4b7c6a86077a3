#include "platform/scenario/line_arguments.h"

#include "platform/scenario/scenario_error.h"
#include "platform/scenario/words.h"

namespace engine::scenario {

void Arguments::count(std::size_t min, std::size_t max) const {
    const std::size_t n = size();
    if (n < min || n > max)
        throw ScenarioError((n < min ? "too few" : "too many") + std::string(" words; usage: ") + usage_);
}

double nonNegative(const Token& word, const std::string& what) {
    const double v = parseNumber(word, what);
    if (v < 0) throw ScenarioError(what + " must not be negative, not " + word.text);
    return v;
}

Vec3 vector(const Arguments& a, std::size_t first) {
    return {parseNumber(a[first], "X"), parseNumber(a[first + 1], "Y"), parseNumber(a[first + 2], "Z")};
}

Scalar fieldValue(const FieldPath& field, const Token& word, bool expecting) {
    const std::string what = "the value of " + field.spelled;
    switch (field.type().kind) {
        case ValueKind::Int:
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
