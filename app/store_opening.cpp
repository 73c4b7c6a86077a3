/*
 * Opens the progress store and carries the news of a replaced file to the player in two steps.
 * openStoreFile runs before there is a game to show anything, so it leaves a StoreNotice that
 * tellPlayer later turns into a log line and an on-screen notice. TemporaryFolder supplies a
 * directory that lives as long as its object.
 */
#include "app/store_opening.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace app {

std::unique_ptr<engine::SqliteStore> openStoreFile(const std::filesystem::path& path,
                                                   std::function<void(const std::string&)> onWriteError,
                                                   std::ostream& err, std::optional<StoreNotice>* notice) {
    auto opened = engine::SqliteStore::open(path, std::move(onWriteError));
    // No store at all ends in an exception; a warning comes with a usable store, and notice is
    // left untouched when there is none.
    if (!opened) throw std::runtime_error(opened.error);
    if (!opened.warning.empty()) {
        err << "truckgame: " << opened.warning << "\n";
        if (notice) *notice = StoreNotice{opened.warning, opened.movedAside};
    }
    return std::move(opened.store);
}

void tellPlayer(engine::Engine& engine, const StoreNotice& notice) {
    engine.log().write(notice.line);
    engine::PlayerNotice shown;
    shown.title = "Your saved progress could not be read";
    shown.text = "The game has started with fresh progress. The old progress file is kept at " +
                 notice.keptFile.string() + ".";
    shown.keptFile = notice.keptFile.string();
    engine.app().notices().post(std::move(shown));
}

TemporaryFolder::TemporaryFolder() {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
    // afterwards holds the real path.
    std::string pattern = (base / "truckgame-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": " +
                                 std::strerror(errno));
    path_ = pattern;
}

// The error code overload keeps a failed removal from throwing out of the destructor.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace app
