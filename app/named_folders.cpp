/*
 * Makes sure the folder above an optional file exists, and tells the caller whether the run can go
 * on.
 */
#include "app/named_folders.h"

#include "platform/store/store_files.h"

namespace app {

bool makeFoldersFor(const std::optional<std::filesystem::path>& file, const char* option, std::ostream& err) {
    if (!file) return true;
    const std::filesystem::path folder = file->parent_path();
    std::error_code ec;
    // A bare file name has no folder to make. symlink_status does not follow links, so a link with
    // a missing target counts as existing.
    if (folder.empty() || std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return true;
    if (auto error = engine::store_files::createParentFolders(*file); !error.empty()) {
        err << "truckgame: " << option << " " << file->string() << ": " << error << "\n";
        return false;
    }
    err << "truckgame: " << option << " " << file->string() << ": made the folder " << folder.string()
        << ", which did not exist\n";
    return true;
}

}  // namespace app
