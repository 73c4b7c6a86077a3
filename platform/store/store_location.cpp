/*
 * Builds the default database path by trying XDG_DATA_HOME, then HOME. An empty result from the
 * lookup means the variable gives no usable folder, so the next choice is tried before throwing.
 */
#include "platform/store/store_location.h"

#include <stdexcept>

#include "platform/services/user_folders.h"

namespace engine {

std::filesystem::path defaultStorePath() {
    if (auto data = absoluteFolderFromEnvironment("XDG_DATA_HOME"); !data.empty())
        return data / "truckgame" / "progress.db";
    if (auto home = absoluteFolderFromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "truckgame" / "progress.db";
    throw std::runtime_error(
        "cannot tell where to keep the progress store: neither XDG_DATA_HOME nor HOME is set to an absolute "
        "folder; pass --store PATH");
}

}  // namespace engine
