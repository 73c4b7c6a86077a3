/*
 * Passes SQLite's file operations and the game's disk calls through to the system and, beside
 * that, logs what has and has not been synced, so that applyCut() can rewrite the disk as a cut
 * might leave it. Both routes meet in one PowerCutVfs: a changing call first asks admit(), then
 * acts on the disk, then records its success in the shared tables of inodes, folders and
 * descriptors. Names are looked up before the disk is touched, because the first look at a folder
 * takes its present files as durable. Syncs turn logged changes into durable contents or entries,
 * and applyCut() ends the run by emptying the tables.
 */
#include "unit/store/power_cut_vfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>

namespace power_cut {

namespace {

// One open file: our header, then the wrapped VFS's own file object.
struct CutFile {
    // Must stay the first member: SQLite hands back a pointer to this base, and cut() casts it to
    // the whole header.
    sqlite3_file base;
    PowerCutVfs* vfs;
    std::string* path;  // null for SQLite's nameless temporary files, which are not tracked
    // Index into the layer's inodes, or -1 when there is no path.
    int inode;
    // Points into the same block of memory, realOffset() bytes past this header, so it is never
    // freed on its own.
    sqlite3_file* real;
};

// The game's calls carry no context argument, so they find the layer here, while the SQLite
// callbacks use pAppData. This allows one layer at a time.
PowerCutVfs* current = nullptr;  // the layer that stands in for the game's disk calls

// Gives each file one key however its path is spelled: in /tmp, "a/../p.db" becomes "/tmp/p.db".
// Symbolic links are not resolved.
std::string normal(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

// Rounds the header's size up to the strictest alignment, so that the wrapped file object behind
// it is properly aligned. With an alignment of 16, a 40-byte header gives (40 + 15) / 16 * 16 =
// 48.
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

// Overwrites in place and fills a gap past the end with zeros: "XY" written at 5 into "abc" gives
// 7 bytes, with zeros at 3 and 4.
void applyWrite(std::string& image, sqlite3_int64 offset, std::string_view bytes) {
    const auto at = static_cast<std::size_t>(offset);
    if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), '\0');
    image.replace(at, bytes.size(), bytes);
}

// Works with the power off too, so that connections can still be closed after the cut. Closing is
// no sync: the inode keeps its pending changes.
int xClose(sqlite3_file* file) {
    CutFile* f = cut(file);
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    delete f->path;
    f->path = nullptr;
    return rc;
}

// Reads fail once the power is off, but are not counted as moments to cut at.
int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    CutFile* f = cut(file);
    if (f->vfs->powerIsOff()) return SQLITE_IOERR_READ;
    return f->real->pMethods->xRead(f->real, buffer, amount, offset);
}

// A refused write reaches neither the disk nor the log. Writes to nameless files are counted as
// well, though not logged.
int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CutFile* f = cut(file);
    if (!f->vfs->admit()) return SQLITE_IOERR_WRITE;
    const int rc = f->real->pMethods->xWrite(f->real, buffer, amount, offset);
    if (rc == SQLITE_OK && f->path) {
        PowerCutVfs::Change change;
        change.offset = offset;
        change.bytes.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(amount));
        // The order of this list matters: fileSynced() and applyCut() replay it from the front,
        // and later changes may overlap earlier ones.
        f->vfs->inode(f->inode).pending.push_back(std::move(change));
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
        change.offset = size;
        f->vfs->inode(f->inode).pending.push_back(std::move(change));
    }
    return rc;
}

// Reports success without asking the wrapped file to sync; only the bookkeeping moves.
int xSync(sqlite3_file* file, int) {
    CutFile* f = cut(file);
    if (!f->vfs->admit()) return SQLITE_IOERR_FSYNC;
    if (f->path) f->vfs->fileSynced(f->inode, *f->path);
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
    CutFile* f = cut(file);
    if (f->vfs->powerIsOff()) return SQLITE_IOERR_FSTAT;
    return f->real->pMethods->xFileSize(f->real, size);
}

// Locks neither count nor fail after the cut, so SQLite can still release them while it closes.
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

// This and the forwarders below hand over f->real, not the outer file, since the wrapped methods
// expect their own object's layout.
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

// Shared memory goes straight to the wrapped VFS; what is written through it is not logged as a
// change.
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
    // SQLite calls xClose after a failed open only if the methods are set, so they stay null until
    // the open has succeeded.
    f->base.pMethods = nullptr;
    f->vfs = self;
    f->path = nullptr;
    f->inode = -1;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realOffset());
    if (self->powerIsOff()) return SQLITE_CANTOPEN;
    const std::string path = name ? normal(name) : std::string();
    // Must come before the real open: a folder first scanned afterwards would show the new file as
    // one that was already there and durable.
    const int existing = name ? self->inodeAt(path) : -1;
    // Only an open that makes a file counts as a change.
    if (name && existing < 0 && (flags & SQLITE_OPEN_CREATE) && !self->admit()) return SQLITE_CANTOPEN;
    const int rc = self->real()->xOpen(self->real(), name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A failed open may still leave the wrapped file with methods that need closing. SQLite
        // will not call our xClose here, as our own methods are still null.
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        return rc;
    }
    f->base.pMethods = &kMethods;
    if (name) {
        f->path = new std::string(path);
        // A reopened file keeps its inode, and with it the changes still unsynced from an earlier
        // handle.
        f->inode = existing >= 0 ? existing : self->created(path);
        PowerCutVfs::Inode& node = self->inode(f->inode);
        // Applied to the log later: a torn write is split at multiples of this size.
        node.sectorSize = f->real->pMethods->xSectorSize(f->real);
        if (existing < 0 &&
            (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0)
            node.entrySyncedAtFirstSync = true;
    }
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs* self = owner(vfs);
    if (!self->admit()) return SQLITE_IOERR_DELETE;
    const std::string path = normal(name);
    // Called for its side effect: the folder is taken in while the file is still there, so its
    // durable entry is known and can come back after a cut.
    self->inodeAt(path);
    const int rc = self->real()->xDelete(self->real(), name, syncDir);
    if (rc == SQLITE_OK) self->removed(path, syncDir != 0);
    return rc;
}

// --- the game's disk calls ---

int cutOpen(const char* path, int flags, mode_t mode) {
    PowerCutVfs& self = *current;
    if (self.powerIsOff()) {
        errno = EIO;
        return -1;
    }
    const std::string at = normal(path);
    const bool folder = (flags & O_DIRECTORY) != 0;
    const int existing = folder ? -1 : self.inodeAt(at);
    const bool creates = !folder && existing < 0 && (flags & O_CREAT);
    const bool truncates = !folder && existing >= 0 && (flags & O_TRUNC);
    if ((creates || truncates) && !self.admit()) {
        errno = EIO;
        return -1;
    }
    const int fd = ::open(path, flags, mode);
    if (fd < 0) return fd;
    PowerCutVfs::OpenFile open;
    open.path = at;
    open.folder = folder;
    if (!folder) {
        open.inode = creates ? self.created(at) : existing;
        // O_TRUNC is logged as a truncation to 0, so the old contents can still return until the
        // file is synced.
        if (truncates) self.inode(open.inode).pending.push_back({true, 0, {}});
    }
    // Folders are kept too, with inode -1, so that cutFsync() can tell which folder a descriptor
    // syncs.
    self.openFiles()[fd] = open;
    return fd;
}

// write() does not say where it wrote, so the layer keeps a position for each descriptor, starting
// at 0: writes of 10 and then 5 bytes are logged at 0 and 10. After a short write only the n bytes
// taken are logged.
ssize_t cutWrite(int fd, const void* bytes, size_t size) {
    PowerCutVfs& self = *current;
    if (!self.admit()) {
        errno = EIO;
        return -1;
    }
    const ssize_t n = ::write(fd, bytes, size);
    auto it = self.openFiles().find(fd);
    if (n > 0 && it != self.openFiles().end() && it->second.inode >= 0) {
        PowerCutVfs::Change change;
        change.offset = it->second.offset;
        change.bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(n));
        self.inode(it->second.inode).pending.push_back(std::move(change));
        it->second.offset += n;
    }
    return n;
}

int cutFsync(int fd) {
    PowerCutVfs& self = *current;
    if (!self.admit()) {
        errno = EIO;
        return -1;
    }
    auto it = self.openFiles().find(fd);
    // A descriptor the layer did not open gets a real sync; the known ones are synced in the books
    // alone.
    if (it == self.openFiles().end()) return ::fsync(fd);
    if (it->second.folder)
        self.folderSynced(it->second.path);
    else if (it->second.inode >= 0)
        self.fileSynced(it->second.inode, it->second.path);
    return 0;
}

int cutClose(int fd) {
    // The entry goes before the close, since the system may hand the same number out again at
    // once.
    current->openFiles().erase(fd);
    return ::close(fd);
}

int cutRename(const char* from, const char* to) {
    PowerCutVfs& self = *current;
    if (!self.admit()) {
        errno = EIO;
        return -1;
    }
    const std::string source = normal(from), target = normal(to);
    // Both folders are taken in before the rename, so that their durable entries are those from
    // before it.
    self.inodeAt(source);
    self.inodeAt(target);
    const int rc = std::rename(from, to);
    if (rc == 0) self.renamed(source, target);
    return rc;
}

int cutUnlink(const char* path) {
    PowerCutVfs& self = *current;
    if (!self.admit()) {
        errno = EIO;
        return -1;
    }
    const std::string at = normal(path);
    self.inodeAt(at);
    const int rc = ::unlink(path);
    // Not durable: until the folder is synced, a cut brings the file back.
    if (rc == 0) self.removed(at, false);
    return rc;
}

// This and the callbacks below pass the wrapped VFS as the first argument, because its functions
// expect their own structure. They work with the power off as well.
int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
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

// A function that returns a pointer to a function, the shape SQLite declares for this callback.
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

PowerCutVfs::PowerCutVfs() {
    // Must run before the registration below, after which the default VFS would be this layer
    // itself.
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_ || real_->iVersion < 2) throw std::runtime_error("no default SQLite VFS of version 2 to wrap");
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each open file: our header, padding, then the wrapped
    // VFS's object.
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
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the VFS");
    calls_ = {cutOpen, cutWrite, cutFsync, cutClose, cutRename, cutUnlink};
    // Set before the calls are replaced, as they use this pointer without checking it.
    current = this;
    engine::disk::replaceCalls(&calls_);
}

PowerCutVfs::~PowerCutVfs() {
    // Undoes the constructor in reverse, so no disk call can arrive once current is null.
    // Connections must be closed by now, because their files point to this layer.
    engine::disk::replaceCalls(nullptr);
    current = nullptr;
    sqlite3_vfs_unregister(&vfs_);
}

bool PowerCutVfs::admit() {
    if (off_) return false;
    // Compares before it increments: with a cut at 2, calls 0 and 1 pass and the third fails.
    // Calls after the cut are not counted, and -1 never matches because the count starts at 0.
    if (operations_++ == cutAt_) off_ = true;
    return !off_;
}

// Returns a reference into a map, which stays valid when more folders are added. A reference to an
// inode does not: this call may grow the vector that holds them.
PowerCutVfs::Folder& PowerCutVfs::folderOf(const std::string& path, std::string& name) {
    const std::filesystem::path at(path);
    name = at.filename().string();
    const std::string folder = at.parent_path().string();
    auto it = folders_.find(folder);
    if (it != folders_.end()) return it->second;
    // Met for the first time: what the folder holds now was there before this run, all of it durable.
    Folder& taken = folders_[folder];
    std::error_code ec;
    // A folder that cannot be read is taken in as empty.
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        // Subfolders and special files are left out, so applyCut() neither removes nor rewrites
        // them.
        if (!entry->is_regular_file(ec)) continue;
        inodes_.push_back({});
        inodes_.back().durable = readWhole(entry->path().string());
        const int id = static_cast<int>(inodes_.size()) - 1;
        taken.live[entry->path().filename().string()] = id;
        taken.durable[entry->path().filename().string()] = id;
    }
    return taken;
}

// Looks at the live names only: a file just removed gives -1 even while its durable entry remains.
int PowerCutVfs::inodeAt(const std::string& path) {
    std::string name;
    Folder& folder = folderOf(path, name);
    auto it = folder.live.find(name);
    return it == folder.live.end() ? -1 : it->second;
}

int PowerCutVfs::created(const std::string& path) {
    std::string name;
    Folder& folder = folderOf(path, name);
    inodes_.push_back({});
    const int id = static_cast<int>(inodes_.size()) - 1;
    // Replaces the live entry only. If the same name still has a durable entry for an older inode,
    // a cut brings that older file back.
    folder.live[name] = id;
    return id;
}

void PowerCutVfs::renamed(const std::string& from, const std::string& to) {
    std::string fromName, toName;
    Folder& source = folderOf(from, fromName);
    Folder& target = folderOf(to, toName);
    auto it = source.live.find(fromName);
    if (it == source.live.end()) return;
    const int id = it->second;
    source.live.erase(it);
    target.live[toName] = id;
}

// The inode itself stays in the vector, because a durable entry may still refer to it and ids are
// positions.
void PowerCutVfs::removed(const std::string& path, bool durably) {
    std::string name;
    Folder& folder = folderOf(path, name);
    folder.live.erase(name);
    if (durably) folder.durable.erase(name);
}

void PowerCutVfs::folderSynced(const std::string& path) {
    std::string ignored;
    // folderOf() looks up a path's parent, so a made-up name is appended: "/d" and "/d/" both
    // become "/d/x", whose parent is "/d".
    Folder& folder = folderOf((std::filesystem::path(path) / "x").string(), ignored);
    // Copies names, not contents: a file whose entry is synced but whose data is not can still
    // lose its data.
    folder.durable = folder.live;
}

void PowerCutVfs::fileSynced(int id, const std::string& path) {
    Inode& node = inode(id);
    // Everything written so far is now on the platters.
    for (const auto& change : node.pending) {
        if (change.truncate)
            node.durable.resize(static_cast<std::size_t>(change.offset));
        else
            applyWrite(node.durable, change.offset, change.bytes);
    }
    node.pending.clear();
    if (node.entrySyncedAtFirstSync) {
        // Cleared before folderOf() is called, and node is not used after it, since that call can
        // move the inodes in memory.
        node.entrySyncedAtFirstSync = false;
        std::string name;
        Folder& folder = folderOf(path, name);
        // The name may have been removed or given to another file while this one was open; then
        // its entry must not become durable.
        if (auto it = folder.live.find(name); it != folder.live.end() && it->second == id)
            folder.durable[name] = id;
    }
}

void PowerCutVfs::applyCut(std::mt19937& random, Fate fate) {
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> three(0, 2);
    // Each inode's image is drawn once, so a file found under two durable names, as after a rename
    // between folders with only the target synced, has the same contents in both.
    std::map<int, std::string> images;
    auto imageOf = [&](int id) -> const std::string& {
        auto found = images.find(id);
        if (found != images.end()) return found->second;
        const Inode& state = inode(id);
        std::string image = state.durable;
        for (const Change& change : state.pending) {
            // 0 loses the change, 1 keeps it, 2 tears it. In random mode each change draws
            // separately, so a later one may survive an earlier one.
            const int choice = fate == Fate::allLost ? 0 : fate == Fate::allKept ? 1 : three(random);
            if (choice == 0) continue;  // never reached the disk
            // A truncation is not torn: a draw of 2 applies it like a 1.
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
            // Cuts the write at sector boundaries: with sectors of 512, 600 bytes at 500 fall into
            // 500-512, 512-1024 and 1024-1100, and each piece survives or not by its own coin.
            for (sqlite3_int64 from = change.offset; from < end;) {
                const sqlite3_int64 to = std::min(end, (from / sector + 1) * sector);
                if (coin(random))
                    applyWrite(image, from,
                               std::string_view(change.bytes)
                                   .substr(static_cast<std::size_t>(from - change.offset),
                                           static_cast<std::size_t>(to - from)));
                from = to;
            }
        }
        return images.emplace(id, std::move(image)).first->second;
    };
    for (auto& [path, folder] : folders_) {
        // An entry the folder never synced is gone; one it removed without a sync is back.
        for (const auto& [name, id] : folder.live)
            if (!folder.durable.count(name)) std::filesystem::remove(std::filesystem::path(path) / name);
        // Opening with trunc also recreates files that were removed or renamed away. A name in
        // both maps gets the contents of its durable inode, whichever file it names now.
        for (const auto& [name, id] : folder.durable) {
            const std::string& image = imageOf(id);
            std::ofstream out(std::filesystem::path(path) / name, std::ios::binary | std::ios::trunc);
            out.write(image.data(), static_cast<std::streamsize>(image.size()));
        }
    }
    // Ids held by files still open mean nothing from here on. The power stays off and the count is
    // kept.
    folders_.clear();
    inodes_.clear();
    openFiles_.clear();
}

}  // namespace power_cut
