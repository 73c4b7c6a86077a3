#pragma once

// Reading one scenario line against the lab scenes, for the parser's tests: the action it becomes, or
// the cause given when it cannot be read.

#include <stdexcept>
#include <string>

#include "platform/scenario/scenario_error.h"
#include "platform/scenario/scenario_parser.h"
#include "unit/scenario/lab_scenes.h"

namespace scenario_test {

inline const CodeSceneLibrary& labScenes() {
    static const CodeSceneLibrary library = labLibrary();
    return library;
}

inline engine::scenario::Action parse(const std::string& line) {
    auto action = engine::scenario::parseAction(line, labScenes());
    if (!action) throw std::runtime_error("no action in: " + line);
    return *action;
}

inline std::string failureOf(const std::string& line) {
    try {
        engine::scenario::parseAction(line, labScenes());
    } catch (const engine::scenario::ScenarioError& e) {
        return e.what();
    }
    return "<read without error>";
}

}  // namespace scenario_test
