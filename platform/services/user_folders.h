#pragma once

#include <filesystem>

namespace engine {

// The folder an environment variable names (XDG_CONFIG_HOME, HOME, ...), or an empty path when it is
// unset, empty or relative: the XDG rule is that a relative value is ignored.
std::filesystem::path absoluteFolderFromEnvironment(const char* variable);

}  // namespace engine
