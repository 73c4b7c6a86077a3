#include "app/log_file.h"

#include <stdexcept>

namespace app {

LogFile::LogFile(const std::filesystem::path& path)
    : path_(path), file_(std::make_shared<std::ofstream>(path, std::ios::app)) {
    if (!*file_) throw std::runtime_error("--log " + path.string() + ": cannot open the file for writing");
}

engine::DebugLog::Sink LogFile::sink() {
    return [file = file_](const std::string& line) {
        // Flushed line by line: a run that crashes still leaves what it logged.
        *file << line << std::endl;
    };
}

}  // namespace app
