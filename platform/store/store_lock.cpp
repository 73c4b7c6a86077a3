#include "platform/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

StoreLock StoreLock::acquire(const std::filesystem::path& lockFile, std::string& error, bool& inUse) {
    inUse = false;
    // O_CLOEXEC: a browser started for an outbound link must not inherit the lock and keep it after we quit.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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
    return StoreLock(fd);
}

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    release();
}

void StoreLock::release() {
    // The lock file itself stays: removing it would let a third process lock a fresh inode while a
    // second one still waits on the old one.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
