/*
 * Replaces a file by writing a temporary one beside it, flushing that to disk and renaming it over
 * the old one. The temporary carries the number of the writing process, and a sweep uses that
 * number to delete those whose process has ended. Until the rename succeeds the old file is
 * untouched, and a failure before that removes the temporary and returns a message.
 */
#include "platform/services/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/services/disk_calls.h"

namespace engine {

namespace {

// Reads errno, so it must be called before anything else that could change it.
std::string because(const std::string& displayName, const char* what) {
    return displayName + ": " + what + ": " + std::strerror(errno);
}

// Process 4242 writes settings.json as settings.json.4242.tmp. It stays in the same folder because
// a rename cannot cross file systems, and the sweep relies on this exact form.
std::filesystem::path temporaryFor(const std::filesystem::path& file, long pid) {
    return file.string() + "." + std::to_string(pid) + ".tmp";
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& file) {
    std::error_code ec;
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const std::string prefix = file.filename().string() + ".";
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For settings.json.4242.tmp the prefix has 14 characters and the name 22, which leaves 22
        // - 14 - 4 = 4 digits. The length test rejects settings.json.tmp (17), where prefix and
        // suffix share a dot and the subtraction would wrap around.
        if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 || !name.ends_with(".tmp"))
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // Nine digits at most fit a 32-bit pid_t, and stol cannot overflow.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::stol(digits);
        // Zero would make kill ask about our own process group, not one process.
        if (pid <= 0) continue;
        // Only a process that is gone leaves its file for good; EPERM means it runs under another user.
        // One with our own number is a file of an earlier process (numbers come round again after a
        // restart): this one writes its file only after this sweep.
        if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

// Meant for a type already known not to be regular, as regular itself would fall to the default.
std::string describeFileType(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

// Calls for the same file must not overlap within one process, since they share one temporary
// name.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                                                 const std::string& displayName) {
    const disk::Calls& sys = disk::calls();
    std::error_code ec;
    // When there is no old file, ec stays set until the permissions step below, and the new file
    // keeps 0600.
    const auto permissions = std::filesystem::status(file, ec).permissions();
    removeStaleTemporaries(file);
    const std::filesystem::path temporary = temporaryFor(file, ::getpid());
    // O_EXCL fails on an existing name instead of writing into it; the sweep just before clears
    // our own leftovers.
    const int fd = sys.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return because(displayName, "cannot write a temporary file beside it");
    std::optional<std::string> error;
    std::size_t written = 0;
    // One write may take only part: if 4096 of 10000 bytes go out, the next starts at 4096 with
    // 5904 left.
    while (!error && written < bytes.size()) {
        const ssize_t n = sys.write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = because(displayName, "write error");
        else
            written += static_cast<std::size_t>(n);
    }
    // Must precede the rename, or a power cut could leave the new name with incomplete contents.
    if (!error && sys.fsync(fd) != 0) error = because(displayName, "cannot flush to disk");
    // Closes after an error too, but keeps the first message.
    if (sys.close(fd) != 0 && !error) error = because(displayName, "write error");
    if (!error && !ec) std::filesystem::permissions(temporary, permissions, ec);
    if (!error && sys.rename(temporary.c_str(), file.c_str()) != 0)
        error = because(displayName, "cannot replace it");
    if (error) {
        sys.unlink(temporary.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder: until then a power cut can undo it.
    const int dir = sys.open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // Failure here is not reported, as the new file is already in place.
    if (dir >= 0) {
        sys.fsync(dir);
        sys.close(dir);
    }
    return std::nullopt;
}

}  // namespace engine
