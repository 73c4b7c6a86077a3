#pragma once

// What the command and the expectation readers share: the words of a line checked against its usage,
// and the values both kinds of line take. Internal to the scenario parser.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/scenario/names.h"
#include "platform/scenario/scenario_line.h"
#include "platform/scenario/tokenizer.h"

namespace engine::scenario {

using Words = std::vector<Token>;

// Words after the command (and after "expect X"), checked against the usage line.
class Arguments {
  public:
    Arguments(const Words& words, std::size_t first, std::string usage)
        : words_(words), first_(first), usage_(std::move(usage)) {}

    // Throws ScenarioError, with the usage line, when there are fewer than `min` or more than `max`.
    void count(std::size_t min, std::size_t max) const;
    void count(std::size_t exact) const { count(exact, exact); }
    std::size_t size() const { return words_.size() - first_; }
    bool has(std::size_t i) const { return i < size(); }
    const Token& operator[](std::size_t i) const { return words_[first_ + i]; }

  private:
    const Words& words_;
    std::size_t first_;
    std::string usage_;
};

double nonNegative(const Token& word, const std::string& what);
// A duration in seconds from 0 up to a day (scenario_limits.h).
double lineSeconds(const Token& word, const std::string& what);
// A frame count from 0 up to a day of frames.
long long lineFrames(const Token& word, const std::string& what);
Vec3 vector(const Arguments& a, std::size_t first);
// The value of `set` and `expect field`, read as the field's own kind; an expected whole number may be
// any number (numbers compare within a tolerance).
Scalar fieldValue(const FieldPath& field, const Token& word, bool expecting);

// "expect ..." lines.
Action parseExpectation(const Words& words);

}  // namespace engine::scenario
