/*
 * Wraps SQLite's default VFS to imitate a power cut. Opened files get the method table here, which
 * passes calls on to the real file, notes successful writes and truncations as pending, and moves
 * them to a durable image in memory when SQLite syncs. Writes, truncations, syncs and deletions
 * are counted, and at a chosen one the power goes off and they start to fail. applyCut then
 * rebuilds the files on disk from the durable images and whatever part of the pending changes is
 * to survive.
 */
#include "unit/store/power_cut_vfs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>

namespace power_cut {

namespace {

// One open file: our header, then the wrapped VFS's own file object.
struct CutFile {
    // Must stay first: SQLite hands back a pointer to this member, and cut() casts it to the whole
    // struct.
    sqlite3_file base;
    PowerCutVfs* vfs;
    // Owned: made in xOpen and deleted in xClose. It is a plain pointer because SQLite supplies
    // raw memory and no constructor of this struct runs.
    std::string* path;  // null for SQLite's nameless temporary files, which are not tracked
    // Points into the same block of memory, realOffset() bytes from its start, so it is not freed
    // on its own.
    sqlite3_file* real;
};

// Rounds the header's size up so that the real file object behind it is aligned for any ordinary
// type. With 8-byte pointers and an alignment of 16, the four pointers take 32 bytes and (32 + 15)
// / 16 * 16 stays 32; a fifth would make 40 and give 48.
constexpr std::size_t realOffset() {
    return (sizeof(CutFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
           alignof(std::max_align_t);
}

CutFile* cut(sqlite3_file* file) {
    return reinterpret_cast<CutFile*>(file);
}

PowerCutVfs* owner(sqlite3_vfs* vfs) {
    return static_cast<PowerCutVfs*>(vfs->pAppData);
}

// A file that cannot be opened reads as empty.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A write past the end fills the gap with zeros, as a file would. Two bytes at offset 5 of a
// 3-byte image make it 7 long, with zeros at 3 and 4. A write inside the image leaves its length
// alone.
void applyWrite(std::string& image, sqlite3_int64 offset, std::string_view bytes) {
    const auto at = static_cast<std::size_t>(offset);
    if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), '\0');
    image.replace(at, bytes.size(), bytes);
}

int xClose(sqlite3_file* file) {
    CutFile* f = cut(file);
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    if (f->path) {
        // Needs the path, so it comes before the delete.
        f->vfs->closed(*f->path);
        delete f->path;
    }
    f->path = nullptr;
    return rc;
}

int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    CutFile* f = cut(file);
    // Reads fail once the power is off but are not counted as operations. Before that they see
    // unsynced writes, since those have gone to the real file.
    if (f->vfs->powerIsOff()) return SQLITE_IOERR_READ;
    return f->real->pMethods->xRead(f->real, buffer, amount, offset);
}

int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CutFile* f = cut(file);
    // Asked before anything is written: the write at which the power goes reaches neither the real
    // file nor the pending list.
    if (!f->vfs->admit()) return SQLITE_IOERR_WRITE;
    const int rc = f->real->pMethods->xWrite(f->real, buffer, amount, offset);
    if (rc == SQLITE_OK && f->path) {
        PowerCutVfs::Change change;
        change.offset = offset;
        // Copied, because the buffer is SQLite's and the change is kept until a sync or the cut.
        change.bytes.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(amount));
        f->vfs->track(*f->path, true).pending.push_back(std::move(change));
    }
    return rc;
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    CutFile* f = cut(file);
    if (!f->vfs->admit()) return SQLITE_IOERR_TRUNCATE;
    const int rc = f->real->pMethods->xTruncate(f->real, size);
    if (rc == SQLITE_OK && f->path) {
        PowerCutVfs::Change change;
        change.truncate = true;
        // A truncation has no bytes; its offset holds the new size.
        change.offset = size;
        f->vfs->track(*f->path, true).pending.push_back(std::move(change));
    }
    return rc;
}

// The real file is not synced, as durability is played out in memory. A sync counts as an
// operation, so a cut that falls on it leaves the earlier changes pending.
int xSync(sqlite3_file* file, int) {
    CutFile* f = cut(file);
    if (!f->vfs->admit()) return SQLITE_IOERR_FSYNC;
    if (f->path) {
        // Everything written so far is now on the platters.
        PowerCutVfs::FileState& state = f->vfs->track(*f->path, true);
        // Replayed in the order they were made: a write followed by a truncation to 0 leaves an
        // empty image, while the other order leaves the written bytes.
        for (const auto& change : state.pending) {
            if (change.truncate)
                state.durable.resize(static_cast<std::size_t>(change.offset));
            else
                applyWrite(state.durable, change.offset, change.bytes);
        }
        state.pending.clear();
    }
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
    CutFile* f = cut(file);
    if (f->vfs->powerIsOff()) return SQLITE_IOERR_FSTAT;
    return f->real->pMethods->xFileSize(f->real, size);
}

// Locks pass through uncounted, even after the cut, so SQLite can still release what it holds when
// its writes fail.
int xLock(sqlite3_file* file, int level) {
    CutFile* f = cut(file);
    return f->real->pMethods->xLock(f->real, level);
}

int xUnlock(sqlite3_file* file, int level) {
    CutFile* f = cut(file);
    return f->real->pMethods->xUnlock(f->real, level);
}

int xCheckReservedLock(sqlite3_file* file, int* out) {
    CutFile* f = cut(file);
    return f->real->pMethods->xCheckReservedLock(f->real, out);
}

int xFileControl(sqlite3_file* file, int op, void* arg) {
    CutFile* f = cut(file);
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

int xSectorSize(sqlite3_file* file) {
    CutFile* f = cut(file);
    return f->real->pMethods->xSectorSize(f->real);
}

int xDeviceCharacteristics(sqlite3_file* file) {
    CutFile* f = cut(file);
    return f->real->pMethods->xDeviceCharacteristics(f->real);
}

int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    CutFile* f = cut(file);
    return f->real->pMethods->xShmMap(f->real, region, size, extend, out);
}

int xShmLock(sqlite3_file* file, int offset, int n, int flags) {
    CutFile* f = cut(file);
    return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}

void xShmBarrier(sqlite3_file* file) {
    CutFile* f = cut(file);
    f->real->pMethods->xShmBarrier(f->real);
}

int xShmUnmap(sqlite3_file* file, int deleteFlag) {
    CutFile* f = cut(file);
    return f->real->pMethods->xShmUnmap(f->real, deleteFlag);
}

// Version 2: no memory-mapped I/O, whose writes this VFS could not see.
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutVfs* self = owner(vfs);
    CutFile* f = cut(file);
    // SQLite closes a file after a failed open if its methods are set, so they stay null until the
    // open has succeeded.
    f->base.pMethods = nullptr;
    f->vfs = self;
    f->path = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realOffset());
    if (self->powerIsOff()) return SQLITE_CANTOPEN;
    bool existed = false;
    if (name) {
        int found = 0;
        // Asked before the real open, which may create the file. A file created now has nothing
        // durable until its first sync.
        self->real()->xAccess(self->real(), name, SQLITE_ACCESS_EXISTS, &found);
        existed = found != 0;
    }
    const int rc = self->real()->xOpen(self->real(), name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The real VFS may have set its methods even though it failed, and SQLite will not call
        // our xClose for this file.
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        return rc;
    }
    f->base.pMethods = &kMethods;
    if (name) {
        f->path = new std::string(name);
        // A path that is already tracked keeps its history, so several handles on one file share
        // one state.
        PowerCutVfs::FileState& state = self->track(*f->path, existed);
        ++state.openHandles;
        // Kept for applyCut, which tears writes at sector borders.
        state.sectorSize = f->real->pMethods->xSectorSize(f->real);
    }
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs* self = owner(vfs);
    if (!self->admit()) return SQLITE_IOERR_DELETE;
    const int rc = self->real()->xDelete(self->real(), name, syncDir);
    // The records change after a deletion that worked; one refused by the cut leaves them, and the
    // file, in place.
    if (rc == SQLITE_OK) self->deleted(name);
    return rc;
}

int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    // The real VFS is passed as the first argument, here and in the forwards below, since its
    // functions expect their own object and not ours.
    return owner(vfs)->real()->xAccess(owner(vfs)->real(), name, flags, out);
}

int xFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return owner(vfs)->real()->xFullPathname(owner(vfs)->real(), name, size, out);
}

void* xDlOpen(sqlite3_vfs* vfs, const char* name) {
    return owner(vfs)->real()->xDlOpen(owner(vfs)->real(), name);
}

void xDlError(sqlite3_vfs* vfs, int size, char* out) {
    owner(vfs)->real()->xDlError(owner(vfs)->real(), size, out);
}

void (*xDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return owner(vfs)->real()->xDlSym(owner(vfs)->real(), handle, symbol);
}

void xDlClose(sqlite3_vfs* vfs, void* handle) {
    owner(vfs)->real()->xDlClose(owner(vfs)->real(), handle);
}

int xRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return owner(vfs)->real()->xRandomness(owner(vfs)->real(), size, out);
}

int xSleep(sqlite3_vfs* vfs, int micros) {
    return owner(vfs)->real()->xSleep(owner(vfs)->real(), micros);
}

int xCurrentTime(sqlite3_vfs* vfs, double* out) {
    return owner(vfs)->real()->xCurrentTime(owner(vfs)->real(), out);
}

int xGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return owner(vfs)->real()->xGetLastError(owner(vfs)->real(), size, out);
}

int xCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return owner(vfs)->real()->xCurrentTimeInt64(owner(vfs)->real(), out);
}

}  // namespace

// The default VFS has to be looked up before this one is registered, because registering makes
// this one the default and the lookup would then find itself. Version 2 is required for
// xCurrentTimeInt64, which is forwarded.
PowerCutVfs::PowerCutVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_ || real_->iVersion < 2) throw std::runtime_error("no default SQLite VFS of version 2 to wrap");
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for a file, so it must cover our header with its padding
    // and the real VFS's file object.
    vfs_.szOsFile = static_cast<int>(realOffset()) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "truckgame-power-cut";
    vfs_.pAppData = this;
    vfs_.xOpen = xOpen;
    vfs_.xDelete = xDelete;
    vfs_.xAccess = xAccess;
    vfs_.xFullPathname = xFullPathname;
    vfs_.xDlOpen = xDlOpen;
    vfs_.xDlError = xDlError;
    vfs_.xDlSym = xDlSym;
    vfs_.xDlClose = xDlClose;
    vfs_.xRandomness = xRandomness;
    vfs_.xSleep = xSleep;
    vfs_.xCurrentTime = xCurrentTime;
    vfs_.xGetLastError = xGetLastError;
    vfs_.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes this the default, so connections that name no VFS go through it.
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the VFS");
}

// Connections must be closed by now: their open files point to this object.
PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

// Counts an operation and tells whether it may go ahead. With the count at 0 and cutAt_ at 2, two
// operations pass and the third turns the power off and is itself refused. Later ones are refused
// without being counted.
bool PowerCutVfs::admit() {
    if (off_) return false;
    if (operations_++ == cutAt_) off_ = true;
    return !off_;
}

// existedBefore matters at the first meeting alone. A file that is new then starts with an empty
// durable image, so a cut before its first sync can leave it empty.
PowerCutVfs::FileState& PowerCutVfs::track(const std::string& path, bool existedBefore) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    FileState& state = files_[path];
    // Met for the first time: what is on the disk now is durable (it was there before this run).
    if (existedBefore) state.durable = readWhole(path);
    return state;
}

void PowerCutVfs::closed(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) return;
    // A closed file with nothing unsynced is all on the platters; forgetting it lets the store rename or
    // remove it behind the VFS's back (a new store's scratch file is renamed into place).
    if (--it->second.openHandles <= 0 && it->second.pending.empty()) files_.erase(it);
}

// Builds what the disk would hold after the cut. allLost leaves the durable images, allKept
// applies the pending changes whole, and any other fate draws for each change whether it is lost,
// kept or torn.
void PowerCutVfs::applyCut(std::mt19937& random, Fate fate) {
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> three(0, 2);
    for (auto& [path, state] : files_) {
        std::string image = state.durable;
        // A later change may be kept where an earlier one was lost, as a disk may write out of
        // order between syncs.
        for (const Change& change : state.pending) {
            const int choice = fate == Fate::allLost ? 0 : fate == Fate::allKept ? 1 : three(random);
            if (choice == 0) continue;  // never reached the disk
            // A truncation cannot be torn, so the third choice applies it like the second.
            if (change.truncate) {
                image.resize(static_cast<std::size_t>(change.offset));
                continue;
            }
            if (choice == 1) {
                applyWrite(image, change.offset, change.bytes);
                continue;
            }
            // Torn: the disk writes whole sectors, some of them.
            const auto sector = static_cast<sqlite3_int64>(state.sectorSize > 0 ? state.sectorSize : 512);
            const sqlite3_int64 end = change.offset + static_cast<sqlite3_int64>(change.bytes.size());
            for (sqlite3_int64 from = change.offset; from < end;) {
                // Cuts the write at sector borders. With sectors of 512, 1000 bytes at offset 300
                // fall into the pieces 300 to 512, 512 to 1024 and 1024 to 1300, and a coin is
                // tossed for each.
                const sqlite3_int64 to = std::min(end, (from / sector + 1) * sector);
                if (coin(random))
                    applyWrite(image, from,
                               std::string_view(change.bytes)
                                   .substr(static_cast<std::size_t>(from - change.offset),
                                           static_cast<std::size_t>(to - from)));
                from = to;
            }
        }
        // The real file already holds the writes that were let through, so it is overwritten whole
        // with the image.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
    }
    // Files opened after this are met anew, and what the cut left on disk counts as durable.
    files_.clear();
}

}  // namespace power_cut
