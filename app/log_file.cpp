#include "app/log_file.h"

#include <stdexcept>

#include "platform/services/atomic_write.h"
#include "platform/services/user_folders.h"

namespace app {

std::optional<std::filesystem::path> defaultLogPath() {
    if (auto state = engine::absoluteFolderFromEnvironment("XDG_STATE_HOME"); !state.empty())
        return state / "truckgame" / "truckgame.log";
    if (auto home = engine::absoluteFolderFromEnvironment("HOME"); !home.empty())
        return home / ".local" / "state" / "truckgame" / "truckgame.log";
    return std::nullopt;
}

namespace {

// A pipe would hold the game until something reads it, a device is no log: only a regular file (or
// none yet) is opened.
const std::filesystem::path& regularOrAbsent(const std::filesystem::path& path) {
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
        throw std::runtime_error("--log " + path.string() + ": it is " + engine::describeFileType(type) +
                                 ", not a regular file");
    return path;
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& path, Mode mode)
    : path_(regularOrAbsent(path)),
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
