#include "platform/services/browser/browser_storage.h"

#include <emscripten.h>

#include <fstream>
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

// The files' names, sizes and bytes. Their times are no use here: the browser's file system keeps them
// to the second, and the store rewrites its pages in place, so two commits within one second left the
// folder looking unchanged and the second was never written back. The folder holds a few small files.
std::uint64_t BrowserStorage::fingerprint() const {
    std::uint64_t sum = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&sum](unsigned char byte) {
        sum ^= byte;
        sum *= 1099511628211ull;
    };
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
        if (!entry.is_regular_file(error)) continue;
        for (const char c : entry.path().string()) mix(static_cast<unsigned char>(c));
        mix(0);
        std::ifstream in(entry.path(), std::ios::binary);
        char buffer[4096];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            const auto got = static_cast<std::size_t>(in.gcount());
            for (std::size_t i = 0; i < got; ++i) mix(static_cast<unsigned char>(buffer[i]));
        }
        mix(0xff);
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
