#pragma once

// The one way a scenario line fails as malformed (exit code 2): it cannot be read, or it names something
// that does not exist (an object, a class, a field, a scene), or asks for something the game cannot do
// (pressing an inactive button). Failed expectations are not errors: they come back as values.

#include <stdexcept>
#include <string>

#include "platform/services/printable_text.h"

namespace engine::scenario {

class ScenarioError : public std::runtime_error {
  public:
    // The cause quotes the script's words, which may hold any byte: escaped here, before what() would
    // cut it short at a NUL.
    explicit ScenarioError(const std::string& cause) : std::runtime_error(printable(cause)) {}
};

}  // namespace engine::scenario
