#pragma once

// A power cut for tests: an SQLite VFS that wraps the default one, and the game's own disk calls
// (disk_calls.h), both kept as a sudden loss of power would leave them.
//
// Every call is passed through to the disk, and the layer keeps, beside it, what the platters hold: for
// each file its contents as of its last sync with the writes and truncations made since, and for each
// folder its entries as of its last sync with the files created, renamed and removed since. It counts
// the calls that change a file or a folder (writes, truncations, syncs, creations, renames, removals);
// when the count reaches the chosen cut point, that call and every later one fails, as if the machine
// had stopped there. applyCut() then writes onto the disk what the platters might hold afterwards: in
// each folder the entries it last synced, each file with its synced contents and, chosen at random, all,
// none or (a torn write) some sectors of each later change.
//
// SQLite's own VFS syncs the folder of a journal or WAL it has just created at that file's first sync;
// the layer does the same. Nothing else makes a folder's entries durable but a sync of the folder.
// Syncs are not passed on to the disk: what is durable is this bookkeeping, which keeps a run of
// hundreds of cut points quick.

#include <sqlite3.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/services/disk_calls.h"

namespace power_cut {

class PowerCutVfs {
  public:
    // Registers itself as SQLite's default VFS and as the game's disk calls.
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // The power goes at the changing call with this number (0 is the first); -1: never.
    void cutAt(long long operation) { cutAt_ = operation; }
    long long operations() const { return operations_; }
    bool powerIsOff() const { return off_; }

    enum class Fate { random, allLost, allKept };
    // Writes to the disk what the power cut leaves of every folder and file the layer saw. Call once
    // every connection and file is closed.
    void applyCut(std::mt19937& random, Fate fate);

    // --- used by the C callbacks ---
    struct Change {
        bool truncate = false;
        sqlite3_int64 offset = 0;  // truncations: the new size
        std::string bytes;
    };
    struct Inode {
        std::string durable;  // what a power cut cannot take
        std::vector<Change> pending;
        int sectorSize = 4096;
        // A journal or WAL that SQLite created: its folder is synced at its first sync.
        bool entrySyncedAtFirstSync = false;
    };
    struct Folder {
        std::map<std::string, int> live;     // name -> inode, as the system shows it now
        std::map<std::string, int> durable;  // as of the folder's last sync
    };

    // False when the power is off (the call must fail) or goes off now.
    bool admit();
    // The inode the path names now, or -1; the folder is taken in at first sight.
    int inodeAt(const std::string& path);
    // A new file at `path` (made on the disk already), its entry not yet durable.
    int created(const std::string& path);
    void renamed(const std::string& from, const std::string& to);
    void removed(const std::string& path, bool durably);
    void folderSynced(const std::string& folder);
    // A sync of the file: its contents are durable, and its entry when it is a journal's first.
    void fileSynced(int inode, const std::string& path);
    Inode& inode(int id) { return inodes_[static_cast<std::size_t>(id)]; }
    sqlite3_vfs* real() const { return real_; }

    // The game's disk calls, by file descriptor.
    struct OpenFile {
        int inode = -1;    // -1: a folder, or a file outside the layer's sight
        std::string path;  // the file, or the folder when `folder`
        bool folder = false;
        sqlite3_int64 offset = 0;
    };
    std::map<int, OpenFile>& openFiles() { return openFiles_; }

  private:
    Folder& folderOf(const std::string& path, std::string& name);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    engine::disk::Calls calls_{};
    long long operations_ = 0;
    long long cutAt_ = -1;
    bool off_ = false;
    std::vector<Inode> inodes_;
    std::map<std::string, Folder> folders_;
    std::map<int, OpenFile> openFiles_;
};

}  // namespace power_cut
