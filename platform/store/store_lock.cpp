#include "platform/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Whether `fd` is still the file that `path` names: a lock on an inode that lost its name guards nothing.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

StoreLock StoreLock::acquire(const std::filesystem::path& lockFile, std::string& error, bool& inUse) {
    inUse = false;
    // A refused open removes the lock file it made; should that happen between our open and our flock,
    // the lock would be on a nameless file, so it is taken again on the file that has the name.
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // O_EXCL first, to know whether this open makes the file (and may remove it on refusal).
        // O_CLOEXEC: a browser started for an outbound link must not inherit the lock and keep it after
        // we quit.
        bool created = true;
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;  // removed in between: try again
        }
        if (fd < 0) {
            error = "cannot open lock file " + lockFile.string() + ": " + std::strerror(errno);
            return StoreLock();
        }
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            int err = errno;
            ::close(fd);
            inUse = err == EWOULDBLOCK;
            error = inUse ? "held by another process"
                          : "cannot lock " + lockFile.string() + ": " + std::strerror(err);
            return StoreLock();
        }
        if (stillNamed(fd, lockFile)) return StoreLock(fd, lockFile, created);
        ::close(fd);
    }
    error = "cannot lock " + lockFile.string() + ": it keeps being replaced";
    return StoreLock();
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      file_(std::move(other.file_)),
      created_(std::exchange(other.created_, false)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
        created_ = std::exchange(other.created_, false);
    }
    return *this;
}

StoreLock::~StoreLock() {
    release();
}

void StoreLock::discard() {
    // Removed while still held: whoever opens the name afterwards makes a new file, and whoever opened
    // the old one finds it nameless once it has the lock, and tries again.
    if (fd_ >= 0 && created_) ::unlink(file_.c_str());
    release();
}

void StoreLock::release() {
    // The lock file itself stays after a store was used: it is where the next run takes its lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
