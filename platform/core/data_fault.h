#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A fault of the scene data met while a script runs: a reference that was never set or whose object is
// gone, an empty list, an index outside a list. Thrown by the checked accessors (Ref, Array) and caught by
// the engine at the boundary of the script step, which logs it once and lets the game go on.
class DataFault : public std::runtime_error {
  public:
    explicit DataFault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
