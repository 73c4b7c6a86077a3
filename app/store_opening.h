#pragma once

// Opening the progress store for a run: the file named by --store, the player's own store, or a
// throwaway one in a temporary folder (scenarios), always through the real SQLite store.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/store/sqlite_store.h"

namespace app {

// Opens the store at `path`, creating it when absent; failed writes later go to `onWriteError`. A
// damaged file moved aside is reported on `err`. Throws std::runtime_error with the cause.
std::unique_ptr<engine::SqliteStore> openStoreFile(const std::filesystem::path& path,
                                                   std::function<void(const std::string&)> onWriteError,
                                                   std::ostream& err);

// A new, empty folder under the system's temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
  public:
    TemporaryFolder();  // throws std::runtime_error when no folder can be made
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace app
