#pragma once

#include <filesystem>

namespace engine {

// Where the progress store lives when no --store is given: $XDG_DATA_HOME/truckgame/progress.db when
// XDG_DATA_HOME is set to an absolute path (the XDG rule: a relative one is ignored), otherwise
// $HOME/.local/share/truckgame/progress.db.
//
// Throws std::runtime_error, with a message that says to pass --store, when neither variable gives an
// absolute folder: guessing a folder (the working directory, say) would scatter progress around.
std::filesystem::path defaultStorePath();

}  // namespace engine
