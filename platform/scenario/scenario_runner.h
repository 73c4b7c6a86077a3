#pragma once

// Runs scenario scripts: reads every line first, then runs them in order on a fresh game and reports.
// Exit codes, and what each prints on `out`:
//   0  every line ran and every expectation held: "scenario passed: N expectations"
//   1  an expectation failed: "FILE:LINE: expected ..., got ..."
//   2  a line is malformed or names something that is not there: "FILE:LINE: <cause>"
//   128 + N  signal N (SIGINT, SIGTERM, SIGHUP) ended the run between two frames of a line:
//      "FILE:LINE: interrupted by SIGINT"; the session is closed as on any other way out

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/scenario/scenario_session.h"

namespace engine::scenario {

constexpr int kScenarioPassed = 0;
constexpr int kExpectationFailed = 1;
constexpr int kScenarioMalformed = 2;

// `label` is the FILE of the messages.
int runScenario(std::string_view text, const std::string& label, const ScenarioHost& host, std::ostream& out);
int runScenarioFile(const std::filesystem::path& file, const ScenarioHost& host, std::ostream& out);

}  // namespace engine::scenario
