#pragma once

// The --log file: every debug-log line of every engine of the run, appended one per line.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/services/debug_log.h"

namespace app {

class LogFile {
  public:
    // Throws std::runtime_error naming the path when it cannot be opened for appending.
    explicit LogFile(const std::filesystem::path& path);

    // A sink for DebugLog::addSink; it writes through this file, which must outlive the engines.
    engine::DebugLog::Sink sink();

  private:
    std::filesystem::path path_;
    std::shared_ptr<std::ofstream> file_;
};

}  // namespace app
