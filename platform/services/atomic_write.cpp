/*
 * Carries the new content through create, write, flush, close and rename; a failure after the
 * create skips the remaining steps except the close and the removal of the temporary file. The
 * first error is kept and returned as text built from errno.
 */
#include "platform/services/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::string because(const std::string& displayName, const char* what) {
    return displayName + ": " + what + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                                                 const std::string& displayName) {
    std::error_code ec;
    const auto permissions = std::filesystem::status(file, ec).permissions();
    const std::filesystem::path temporary = file.string() + "." + std::to_string(::getpid()) + ".tmp";
    // O_EXCL fails on a name already taken instead of writing into that file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return because(displayName, "cannot write a temporary file beside it");
    std::optional<std::string> error;
    std::size_t written = 0;
    while (!error && written < bytes.size()) {
        // A short write moves the start on: if 4 of 10 bytes were taken, the next call offers 6
        // from offset 4.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = because(displayName, "write error");
        else
            written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, or a power cut could leave the new name on a file whose bytes
    // never arrived.
    if (!error && ::fsync(fd) != 0) error = because(displayName, "cannot flush to disk");
    if (::close(fd) != 0 && !error) error = because(displayName, "write error");
    // Without an old file, status() has set ec, so mode 0600 stays; a failure here does not stop
    // the replacement.
    if (!error && !ec) std::filesystem::permissions(temporary, permissions, ec);
    if (!error && std::rename(temporary.c_str(), file.c_str()) != 0)
        error = because(displayName, "cannot replace it");
    if (error) {
        std::filesystem::remove(temporary, ec);
        return error;
    }
    // The rename itself reaches the disk with the folder.
    const int dir =
        ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace engine
