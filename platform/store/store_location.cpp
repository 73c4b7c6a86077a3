#include "platform/store/store_location.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

// An absolute folder from the environment, or an empty path.
std::filesystem::path absoluteFolderFrom(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return {};
    std::filesystem::path folder(value);
    return folder.is_absolute() ? folder : std::filesystem::path();
}

}  // namespace

std::filesystem::path defaultStorePath() {
    if (auto data = absoluteFolderFrom("XDG_DATA_HOME"); !data.empty())
        return data / "truckgame" / "progress.db";
    if (auto home = absoluteFolderFrom("HOME"); !home.empty())
        return home / ".local" / "share" / "truckgame" / "progress.db";
    throw std::runtime_error(
        "cannot tell where to keep the progress store: neither XDG_DATA_HOME nor HOME is set to an absolute "
        "folder; pass --store PATH");
}

}  // namespace engine
