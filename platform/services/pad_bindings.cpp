/*
 * Keeps one pad control per drive action, with kBindable as the single list that decides both what
 * bind() accepts and which name is shown. The defaults follow DriveAction's order, and actionOf()
 * searches the same array from control to action.
 */
#include "platform/services/pad_bindings.h"

namespace engine {

namespace {

constexpr std::array<const char*, kDriveActions> kDefaults = {
    "triggerright", "triggerleft", "leftx-", "leftx+", "x", "leftshoulder", "rightshoulder"};

struct Shown {
    const char* control;
    const char* name;
};
// Every control an action may take, with the name the page shows for it.
constexpr std::array<Shown, 12> kBindable = {{
    {"triggerright", "RT"},
    {"triggerleft", "LT"},
    {"leftx-", "Stick left"},
    {"leftx+", "Stick right"},
    {"lefty-", "Stick up"},
    {"lefty+", "Stick down"},
    {"x", "X"},
    {"back", "Back"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"leftstick", "Stick press"},
    {"rightstick", "Right stick press"},
}};

}  // namespace

PadBindings::PadBindings() {
    for (std::size_t i = 0; i < kDriveActions; ++i) controls_[i] = kDefaults[i];
}

void PadBindings::bind(DriveAction action, const std::string& control) {
    if (!bindable(control)) return;
    std::string& mine = controls_[index(action)];
    // Under the defaults, binding "x" to Brake hands "triggerleft" to Handbrake before Brake takes
    // "x".
    for (std::string& other : controls_)
        if (&other != &mine && other == control) other = mine;
    mine = control;
}

// bind() keeps the controls distinct, so the first match is the only one.
std::optional<DriveAction> PadBindings::actionOf(std::string_view control) const {
    for (std::size_t i = 0; i < kDriveActions; ++i)
        if (controls_[i] == control) return static_cast<DriveAction>(i);
    return std::nullopt;
}

bool PadBindings::bindable(std::string_view control) {
    for (const Shown& s : kBindable)
        if (control == s.control) return true;
    return false;
}

std::string PadBindings::shownName(std::string_view control) {
    for (const Shown& s : kBindable)
        if (control == s.control) return s.name;
    // A control outside the table is shown by its raw name.
    return std::string(control);
}

}  // namespace engine
