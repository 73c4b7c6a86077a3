#pragma once

// The system calls by which the game changes its files and folders (the progress store's own file
// chores, files replaced whole, the recording), in one table, so that a test can stand between them and
// the disk: the power-cut tests keep what a sudden loss of power would leave, folder entries included.
// Each member behaves as the system call of its name.

#include <sys/types.h>

namespace engine::disk {

struct Calls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The table in use: the system's own unless a test put another in place.
const Calls& calls();

// Puts `replacement` in place of the system's calls; nullptr puts the system's back. Tests only.
void replaceCalls(const Calls* replacement);

}  // namespace engine::disk
