/*
 * Keeps one process-wide pointer to a table of disk calls, which calls() dereferences and
 * replaceCalls() swaps.
 */
#include "platform/services/disk_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine::disk {

namespace {

int systemOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int systemRename(const char* from, const char* to) {
    return std::rename(from, to);
}

const Calls kSystem = {systemOpen, ::write, ::fsync, ::close, systemRename, ::unlink};

const Calls* inUse = &kSystem;

}  // namespace

const Calls& calls() {
    return *inUse;
}

// Only the pointer is kept, so the replacement table must outlive its use.
void replaceCalls(const Calls* replacement) {
    inUse = replacement ? replacement : &kSystem;
}

}  // namespace engine::disk
