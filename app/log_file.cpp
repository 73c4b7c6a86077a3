#include "app/log_file.h"

#include <stdexcept>

#include "platform/services/user_folders.h"

namespace app {

std::optional<std::filesystem::path> defaultLogPath() {
    if (auto state = engine::absoluteFolderFromEnvironment("XDG_STATE_HOME"); !state.empty())
        return state / "truckgame" / "truckgame.log";
    if (auto home = engine::absoluteFolderFromEnvironment("HOME"); !home.empty())
        return home / ".local" / "state" / "truckgame" / "truckgame.log";
    return std::nullopt;
}

LogFile::LogFile(const std::filesystem::path& path, Mode mode)
    : path_(path),
      file_(std::make_shared<std::ofstream>(path, mode == Mode::Append ? std::ios::app : std::ios::trunc)) {
    if (!*file_) throw std::runtime_error("--log " + path.string() + ": cannot open the file for writing");
}

engine::DebugLog::Sink LogFile::sink() {
    return [file = file_](const std::string& line) {
        // Flushed line by line: a run that crashes still leaves what it logged.
        *file << line << std::endl;
    };
}

}  // namespace app
