#pragma once

// The input lines of a scenario (input_lines.h), read; nullopt for any other command.
// Internal to the scenario parser.

#include <optional>

#include "platform/scenario/line_arguments.h"

namespace engine::scenario {

std::optional<Action> parseInputCommand(const Words& words);

}  // namespace engine::scenario
