#include "platform/services/browser/browser_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <system_error>

namespace engine {

namespace {

// One write back at a time; a change seen while one runs is written by the next look.
EM_JS(void, startFolderSync, (), {
    if (Module.truckgameSyncing) {
        Module.truckgameSyncAgain = true;
        return;
    }
    Module.truckgameSyncing = true;
    FS.syncfs(
        false, function(error) {
            Module.truckgameSyncing = false;
            if (error)
                console.warn("truckgame: the progress could not be written to the browser's storage: " +
                             error);
            if (Module.truckgameSynced) Module.truckgameSynced(error);
            if (Module.truckgameSyncAgain) {
                Module.truckgameSyncAgain = false;
                _truckgame_sync_again();
            }
        });
});

EM_JS(void, showClosedPage, (), {
    if (Module.truckgameClosed) Module.truckgameClosed();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_sync_again() {
    startFolderSync();
}

std::uint64_t BrowserStorage::fingerprint() const {
    std::uint64_t sum = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0) continue;
        const auto modified = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1'000'000'000ull +
                              static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
        sum = sum * 1'000'003ull + modified + static_cast<std::uint64_t>(info.st_size) * 7919ull + 1;
    }
    return sum;
}

void BrowserStorage::syncIfChanged() {
    const std::uint64_t now = fingerprint();
    if (now == last_) return;
    last_ = now;
    startFolderSync();
}

void BrowserStorage::syncNow() {
    last_ = fingerprint();
    startFolderSync();
}

void showGameClosedPage() {
    showClosedPage();
}

}  // namespace engine
