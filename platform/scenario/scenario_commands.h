#pragma once

#include "platform/scenario/scenario_line.h"
#include "platform/scenario/scenario_session.h"

namespace engine::scenario {

// Carries out a command line (not an expectation) on the session's game. Throws ScenarioError when it
// names something that is not there or asks what the game cannot do.
void perform(const Action& action, ScenarioSession& session);

}  // namespace engine::scenario
