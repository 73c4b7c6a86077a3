#pragma once

// Carrying out the input lines of a scenario (input_lines.h) on the game of a session.

#include "platform/scenario/input_lines.h"
#include "platform/scenario/scenario_session.h"

namespace engine::scenario {

void performInput(const command::HoldKey& line, ScenarioSession& session);
void performInput(const command::Tap& line, ScenarioSession& session);
void performInput(const command::Swipe& line, ScenarioSession& session);
void performInput(const command::InputChange& line, ScenarioSession& session);

}  // namespace engine::scenario
