#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a side file, held for as long as this object lives. It keeps a
// second running copy of the game away from a store the first one is writing. flock belongs to the open
// file description, so even a second open inside the same process is refused; the kernel drops the lock
// when the process dies, so a crash never leaves the store locked.
class StoreLock {
  public:
    // Takes the lock without waiting. On failure the result holds nothing and `error` says why;
    // `inUse` is set when another holder has it (as opposed to an I/O or permission problem).
    static StoreLock acquire(const std::filesystem::path& lockFile, std::string& error, bool& inUse);

    StoreLock() = default;
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    bool held() const { return fd_ >= 0; }

  private:
    explicit StoreLock(int fd) : fd_(fd) {}
    void release();

    int fd_ = -1;
};

}  // namespace engine
