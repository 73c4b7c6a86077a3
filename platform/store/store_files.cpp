/*
 * Does the store's work on whole files: it checks that a path can be written, makes its folders,
 * and renames, removes and syncs a database together with its side files. Nothing is kept between
 * calls, and failures come back as text, where an empty string means success; moveAside hands that
 * text out through its error parameter instead. Changes to a folder's entries are followed by
 * syncFolder so that they outlast a power cut, except in renameEntry, whose caller must sync once
 * its renames are done. Opens, fsyncs, renames and unlinks go through disk::calls(), while the
 * checks ask the system directly.
 */
#include "platform/store/store_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/services/disk_calls.h"

namespace engine::store_files {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// Looks at the entry itself and not at what a link points to, so a dangling symlink still counts
// as present.
bool entryExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Resolves to one second, so two calls within the same second give the same text; moveAside adds a
// counter for that case.
std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// The side names count too, because rename silently replaces an existing target and would destroy
// an earlier file kept under that name.
bool nameTaken(const fs::path& candidate) {
    return entryExists(candidate) || anySideFileExists(candidate);
}

std::string userName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    // getpwuid_r also returns 0 when the user has no entry, leaving found null; the number is
    // shown then.
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
    return "uid " + std::to_string(uid);
}

// "r--r--r--, owned by root; the game runs as nobody": what a player needs to put it right.
std::string permissionsOf(const fs::path& entry) {
    struct stat st {};
    if (::stat(entry.c_str(), &st) != 0) return {};
    std::string mode = "rwxrwxrwx";
    // Bit 0 tests 0400, the owner's read, and bit 8 tests 0001, execute for others: mode 0640
    // leaves "rw-r-----".
    for (int bit = 0; bit < 9; ++bit)
        if (!(st.st_mode & (0400 >> bit))) mode[static_cast<size_t>(bit)] = '-';
    return " (" + mode + ", owned by " + userName(st.st_uid) + "; the game runs as " + userName(::geteuid()) +
           ")";
}

bool isPermissionError(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

// Whether this user may write `entry` (the effective ids, as open() would judge), or why not.
std::string writeRefusal(const fs::path& entry, int access) {
    if (::faccessat(AT_FDCWD, entry.c_str(), access, AT_EACCESS) == 0) return {};
    // Taken at once, since the calls made while building the text may overwrite errno.
    const int err = errno;
    if (!isPermissionError(err)) return std::strerror(err);
    // On a read-only file system the mode and owner would not explain the refusal, so they are
    // left out.
    return std::string(std::strerror(err)) + (err == EROFS ? "" : permissionsOf(entry));
}

std::string describeType(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

}  // namespace

std::string whyNotWritable(const fs::path& database) {
    std::error_code ec;
    // status follows links, so a symlink to a regular file is accepted and judged by its target.
    const auto type = fs::status(database, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        return database.string() + " is " + describeType(type) + ", not a store file";
    if (type == fs::file_type::regular) {
        if (auto why = writeRefusal(database, W_OK); !why.empty())
            return "the file " + database.string() + " cannot be written: " + why;
    }
    const fs::path folder = database.parent_path().empty() ? fs::path(".") : database.parent_path();
    // Adding or removing an entry in a folder takes both write and search permission. This is
    // checked even when the database exists, as its side files are created beside it.
    if (auto why = writeRefusal(folder, W_OK | X_OK); !why.empty())
        return "its folder " + folder.string() +
               " cannot be written (the store keeps its journal there): " + why;
    return {};
}

std::vector<fs::path> sideFiles(const fs::path& database) {
    std::vector<fs::path> files;
    for (const char* suffix : kSideSuffixes) files.emplace_back(database.string() + suffix);
    return files;
}

bool anySideFileExists(const fs::path& database) {
    for (const auto& side : sideFiles(database))
        if (entryExists(side)) return true;
    return false;
}

std::string syncFolder(const fs::path& folder) {
    const disk::Calls& sys = disk::calls();
    int fd = sys.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return "cannot open folder " + folder.string() + ": " + std::strerror(errno);
    int rc = sys.fsync(fd);
    // Saved before close, which may change errno.
    int err = errno;
    sys.close(fd);
    if (rc != 0) return "cannot sync folder " + folder.string() + ": " + std::strerror(err);
    return {};
}

std::string createParentFolders(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) return {};
    // Remember which levels are new: each one is an entry in its parent that must reach the disk, or a
    // power cut could take the whole store folder with it even though every write was synced.
    std::vector<fs::path> created;
    // Walks upward to the first level that exists: for a/b/c/store.db with only a present, it
    // records a/b/c and then a/b.
    for (fs::path level = folder; !level.empty() && !entryExists(level); level = level.parent_path()) {
        created.push_back(level);
        // A root is its own parent, so without this the walk would never end.
        if (level == level.parent_path()) break;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    // Each new folder's entry lives in its parent.
    for (const auto& level : created)
        if (auto error = syncFolder(level.parent_path()); !error.empty()) return error;
    return {};
}

fs::path moveAside(const fs::path& database, const std::string& label, std::string& error) {
    const std::string base = database.string() + "." + label + "-" + localTimestamp();
    fs::path target = base;
    // The first free name wins: the plain base, then base-2, base-3 and so on.
    for (int counter = 2; nameTaken(target); ++counter) target = base + "-" + std::to_string(counter);

    // The database may be missing when only orphaned side files are left; the returned path then
    // serves just as the prefix of their new names.
    if (entryExists(database)) {
        if (auto why = renameEntry(database, target); !why.empty()) {
            error = why;
            return {};
        }
    }
    const auto from = sideFiles(database);
    const auto to = sideFiles(target);
    // Both lists follow the order of kSideSuffixes, so index i pairs the same suffix, and SQLite
    // can still match the moved WAL to the moved database by name.
    for (size_t i = 0; i < from.size(); ++i) {
        if (!entryExists(from[i])) continue;
        if (auto why = renameEntry(from[i], to[i]); !why.empty()) {
            error = why;
            return {};
        }
    }
    if (auto syncError = syncFolder(database.parent_path()); !syncError.empty()) {
        error = syncError;
        return {};
    }
    return target;
}

std::string renameEntry(const fs::path& from, const fs::path& to) {
    if (disk::calls().rename(from.c_str(), to.c_str()) == 0) return {};
    return "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
}

std::string removeWithSideFiles(const fs::path& database) {
    bool removed = false;
    std::vector<fs::path> files = sideFiles(database);
    files.insert(files.begin(), database);
    for (const auto& file : files) {
        // Absent files are skipped, so calling this when nothing is there succeeds without a sync.
        if (!entryExists(file)) continue;
        if (disk::calls().unlink(file.c_str()) != 0)
            return "cannot remove " + file.string() + ": " + std::strerror(errno);
        removed = true;
    }
    // A removal that a power cut undid would bring the scratch file back; its folder makes it stay done.
    return removed ? syncFolder(database.parent_path()) : std::string();
}

}  // namespace engine::store_files
