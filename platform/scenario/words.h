#pragma once

// The plain values of a scenario line: whole numbers, numbers, yes/no. Each throws ScenarioError naming
// what it expected and the word it got; `what` says which argument it is ("the frame count").

#include <string>

#include "platform/scenario/tokenizer.h"

namespace engine::scenario {

long long parseInteger(const Token& word, const std::string& what);
// A whole number that fits the store's and the game's 32-bit integers.
int parseInt32(const Token& word, const std::string& what);
double parseNumber(const Token& word, const std::string& what);
// yes/no, true/false, on/off, in any case.
bool parseYesNo(const Token& word, const std::string& what);

}  // namespace engine::scenario
