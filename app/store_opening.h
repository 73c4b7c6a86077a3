#pragma once

// Opening the progress store for a run: the file named by --store, the player's own store, or a
// throwaway one in a temporary folder (scenarios), always through the real SQLite store.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/sqlite_store.h"

namespace app {

// A store file that could not be used was moved aside and a fresh one started: the player's progress
// was reset, which they must learn even when they started the game from a desktop icon.
struct StoreNotice {
    std::string line;                // for stderr and the debug log: what was wrong, the paths
    std::filesystem::path keptFile;  // where the old file is kept
};

// Opens the store at `path`, creating it when absent; failed writes later go to `onWriteError`. A
// damaged file moved aside is reported on `err` at once and, when `notice` is given, left there for
// tellPlayer() once the game runs. Throws std::runtime_error with the cause.
std::unique_ptr<engine::SqliteStore> openStoreFile(const std::filesystem::path& path,
                                                   std::function<void(const std::string&)> onWriteError,
                                                   std::ostream& err,
                                                   std::optional<StoreNotice>* notice = nullptr);

// Passes the notice on to the running game: a line of its debug log (so also of the --log file) and a
// player notice that the first screen shows, with the path of the kept file.
void tellPlayer(engine::Engine& engine, const StoreNotice& notice);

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
