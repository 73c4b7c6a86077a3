#pragma once

// The browser build's persistent folder: the progress store and the settings file live in a folder
// that Emscripten keeps in the browser's IndexedDB. The page reads it back before the game starts
// (web/shell.js); the game writes it back whenever a file in it has changed, which is after every
// committed write of the store, and once more when the game ends.

#include <cstdint>
#include <filesystem>

namespace engine {

class BrowserStorage {
  public:
    explicit BrowserStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Cheap enough for every frame (the folder holds a few small files): looks at the folder's files and
    // starts the write back when they changed since the last look.
    void syncIfChanged();
    void syncNow();

  private:
    std::uint64_t fingerprint() const;

    std::filesystem::path folder_;
    std::uint64_t last_ = 0;
};

// Replaces the game's page by one that says the game can be closed, with a button back to the splash.
void showGameClosedPage();

}  // namespace engine
