#include "platform/core/number_chars.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
    // strtod reads more than from_chars does: leading blanks, a plus sign, hexadecimal. Those are
    // refused here as from_chars refuses them.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (first == last || isSpace(*first) || *first == '+' ||
        (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = read;
    return {first + used, std::errc()};
}

std::string doubleToChars(double value) {
    std::array<char, 40> text{};
    // Fixed notation first, as to_chars picks for the everyday values; an exponent only when no
    // fixed text up to 17 decimals reads back.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
        if (std::strtod(text.data(), nullptr) == value) return text.data();
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*g", digits, value);
        if (std::strtod(text.data(), nullptr) == value) break;
    }
    return text.data();
}

#else

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::string doubleToChars(double value) {
    std::array<char, 32> text{};
    auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(text.data(), end);
}

#endif

}  // namespace engine
