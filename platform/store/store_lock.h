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

    // Lets go and, when this lock made the lock file, removes it too: for an open that was refused, which
    // must leave nothing beside the path. Safe against other openers because acquire() only keeps a lock
    // on the file that still has the name.
    void discard();

  private:
    StoreLock(int fd, std::filesystem::path file, bool created)
        : fd_(fd), file_(std::move(file)), created_(created) {}
    void release();

    int fd_ = -1;
    std::filesystem::path file_;
    bool created_ = false;  // the lock file did not exist before acquire()
};

}  // namespace engine
