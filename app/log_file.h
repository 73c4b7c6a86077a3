#pragma once

// The --log file: every debug-log line of every engine of the run, appended one per line. The game in
// its window, run by a player with no --log, keeps its debug log in a file of its own instead of
// printing it on a terminal the player may not have.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/debug_log.h"

namespace app {

// $XDG_STATE_HOME/truckgame/truckgame.log when XDG_STATE_HOME is an absolute folder, otherwise
// $HOME/.local/state/truckgame/truckgame.log; nothing when neither variable gives one.
std::optional<std::filesystem::path> defaultLogPath();

class LogFile {
  public:
    // Append: the --log file, which gathers run after run. Replace: the window's own log, which holds
    // the last session, so that it never grows without end.
    enum class Mode { Append, Replace };

    // Throws std::runtime_error naming the path when it cannot be opened for writing.
    explicit LogFile(const std::filesystem::path& path, Mode mode = Mode::Append);

    // A sink for DebugLog::addSink; it writes through this file, which must outlive the engines.
    engine::DebugLog::Sink sink();

  private:
    std::filesystem::path path_;
    std::shared_ptr<std::ofstream> file_;
};

}  // namespace app
