#pragma once

// Doubles to and from text as std::to_chars and std::from_chars do it (locale-free, the shortest text
// that reads back as the same value), also where the C++ library lacks their floating-point forms:
// the browser build's libc++ 13 has only the integer ones.

#include <charconv>
#include <string>

namespace engine {

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value);

// The shortest text that reads back as exactly `value`.
std::string doubleToChars(double value);

}  // namespace engine
