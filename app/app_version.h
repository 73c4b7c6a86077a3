#pragma once

namespace app {

// The game's version, shown by --version.
const char* version();

}  // namespace app
