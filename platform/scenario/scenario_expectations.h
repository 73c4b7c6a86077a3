#pragma once

#include <optional>
#include <string>

#include "platform/scenario/scenario_line.h"
#include "platform/scenario/scenario_session.h"

namespace engine::scenario {

// Checks an expectation line against the session's game. Nothing when it holds; otherwise what was
// found instead, for "expected ..., got <that>". Throws ScenarioError when it names something that is
// not there.
std::optional<std::string> check(const Action& action, ScenarioSession& session);

}  // namespace engine::scenario
