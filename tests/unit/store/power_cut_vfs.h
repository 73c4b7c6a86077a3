#pragma once

// An SQLite VFS for tests that wraps the default one and can simulate a power cut.
//
// It passes every call through, and keeps for each file what a sudden loss of power would leave of it:
// the contents as of its last sync, and the writes and truncations made since. It counts the calls that
// change a file (writes, truncations, syncs); when the count reaches the chosen cut point, that call and
// every later one fails, as if the machine had stopped there. applyCut() then writes onto the disk what
// the platters might hold afterwards: the synced contents, and of each later change, chosen at random,
// all of it, none of it, or (a torn write) only some of its sectors.
//
// Syncs are not passed on: what is durable is this class's bookkeeping, which keeps a run of hundreds of
// cut points quick. Creating, removing and renaming files counts as durable at once; the store makes those
// durable itself by syncing their folder, which a VFS cannot see.

#include <sqlite3.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace power_cut {

class PowerCutVfs {
  public:
    // Registers itself as the default VFS, over the one that was the default.
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // The power goes at the changing call with this number (0 is the first); -1: never.
    void cutAt(long long operation) { cutAt_ = operation; }
    long long operations() const { return operations_; }
    bool powerIsOff() const { return off_; }

    enum class Fate { random, allLost, allKept };
    // Writes to the disk what the power cut leaves of every file. Call once every connection is closed.
    void applyCut(std::mt19937& random, Fate fate);

    // --- used by the VFS's C callbacks ---
    struct Change {
        bool truncate = false;
        sqlite3_int64 offset = 0;  // truncations: the new size
        std::string bytes;
    };
    struct FileState {
        std::string durable;  // what a power cut cannot take
        std::vector<Change> pending;
        int openHandles = 0;
        int sectorSize = 4096;
    };
    // False when the power is off (the call must fail) or goes off now.
    bool admit();
    FileState& track(const std::string& path, bool existedBefore);
    void closed(const std::string& path);
    void deleted(const std::string& path) { files_.erase(path); }
    sqlite3_vfs* real() const { return real_; }

  private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    long long operations_ = 0;
    long long cutAt_ = -1;
    bool off_ = false;
    std::map<std::string, FileState> files_;
};

}  // namespace power_cut
