/*
 * Looks up key, axis and button names in constant tables without regard to letter case, and turns
 * pad axes and buttons back into text. The pad tables are indexed by enum value, so one table
 * serves both directions. Nothing here changes after start-up, and a name that matches no entry
 * gives nullopt.
 */
#include "platform/input/input_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::input {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Keys other than letters and digits, in SDL's spelling.
constexpr std::array<std::string_view, 30> kNamedKeys = {
    "Up",          "Down",      "Left",       "Right",    "Space",     "Escape",   "Return", "Tab",
    "Backspace",   "Delete",    "Home",       "End",      "PageUp",    "PageDown", "Insert", "Left Shift",
    "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "F1",       "F2",     "F3",
    "F4",          "F5",        "F6",         "F7",       "F8",        "F9"};
constexpr std::array<std::string_view, 3> kMoreKeys = {"F10", "F11", "F12"};

// Entry i must name the PadAxis whose value is i, since lookups cast the index to the enum and
// nameOf casts back.
constexpr std::array<std::string_view, kPadAxes> kAxisNames = {"leftx", "lefty", "triggerleft",
                                                               "triggerright"};
// In PadButton order: "dpup" at index 6 is DpadUp, the seventh enumerator. A new button needs its
// name at the same position.
constexpr std::array<std::string_view, kPadButtons> kButtonNames = {
    "a",         "b",         "x",      "y",       "start",        "back",
    "dpup",      "dpdown",    "dpleft", "dpright", "leftshoulder", "rightshoulder",
    "leftstick", "rightstick"};

}  // namespace

std::optional<std::string> canonicalKeyName(std::string_view name) {
    // A lone letter or digit needs no table: "w" becomes "W" and "7" stays "7". Other single
    // characters go on to the tables, match nothing there and give nullopt.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    for (std::string_view known : kNamedKeys)
        if (sameLetters(known, name)) return std::string(known);
    for (std::string_view known : kMoreKeys)
        if (sameLetters(known, name)) return std::string(known);
    return std::nullopt;
}

std::optional<PadAxis> padAxisNamed(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (sameLetters(kAxisNames[i], name)) return static_cast<PadAxis>(i);
    return std::nullopt;
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        if (sameLetters(kButtonNames[i], name)) return static_cast<PadButton>(i);
    return std::nullopt;
}

const char* nameOf(PadAxis axis) {
    // The views cover string literals, so data() is null-terminated and stays valid for the whole
    // run.
    return kAxisNames[static_cast<std::size_t>(axis)].data();
}

const char* nameOf(PadButton button) {
    return kButtonNames[static_cast<std::size_t>(button)].data();
}

bool isTrigger(PadAxis axis) {
    return axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
}

}  // namespace engine::input
