#pragma once

// Lines of text to ScenarioLines. The whole file is read before anything runs, so a typo far down
// stops the run at once; what only the running game knows (objects, instances) is checked as each
// line runs.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/scene_library.h"
#include "platform/scenario/scenario_line.h"

namespace engine::scenario {

// One line; nullopt for a blank line or a # comment. Throws ScenarioError with the cause. Scene names
// and indices are checked against `scenes`.
std::optional<Action> parseAction(std::string_view line, const SceneLibrary& scenes);

struct ParseFailure {
    int line = 0;
    std::string cause;
};

// Every line of a scenario, or the first that cannot be read.
std::variant<std::vector<ScenarioLine>, ParseFailure> parseScenario(std::string_view text,
                                                                    const SceneLibrary& scenes);

}  // namespace engine::scenario
