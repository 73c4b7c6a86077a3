#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/services/printable_text.h"
#include "platform/store/store_files.h"
#include "platform/store/store_schema.h"

namespace engine {

namespace fs = std::filesystem;
using store_schema::Verdict;

namespace {

constexpr const char* kUpsert =
    "INSERT INTO progress (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* kSelectOne = "SELECT value FROM progress WHERE key = ?1";

// Keys come from scene object names; show control characters as escapes so a log line stays one line.
std::string quoted(std::string_view key) {
    std::string text = "\"";
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            text += escape;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text + "\"";
}

// Binds a key as text of its exact length: quotes, NUL bytes and SQL syntax are stored as they are.
int bindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    std::string error;
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return error;
}

std::string switchToWal(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    std::string error;
    if (rc != SQLITE_ROW) {
        error = std::string("cannot switch it to WAL: ") + sqlite3_errmsg(db);
    } else {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!mode || std::string_view(mode) != "wal")
            error =
                std::string("cannot switch it to WAL: it stays in ") + (mode ? mode : "no") + " journal mode";
    }
    sqlite3_finalize(statement);
    return error;
}

fs::path creationScratchFile(const fs::path& path) {
    return path.string() + ".creating";
}

// A new store is written under a scratch name and renamed into place only once complete, so a crash
// while creating leaves either no store or a whole one, never a half-made file that looks damaged.
std::string createStore(const fs::path& path) {
    const fs::path scratch = creationScratchFile(path);
    if (auto removeError = store_files::removeWithSideFiles(scratch); !removeError.empty())
        return removeError;
    std::string error = store_schema::createStoreFile(scratch);
    if (error.empty()) error = store_files::renameEntry(scratch, path);
    if (!error.empty()) {
        // A refused creation leaves nothing beside the path: the scratch file never held anything.
        store_files::removeWithSideFiles(scratch);
        return error;
    }
    return store_files::syncFolder(path.parent_path());
}

}  // namespace

struct SqliteStore::Connection {
    Verdict verdict;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    ValueMap values;

    Connection() = default;
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            close();
            verdict = std::move(other.verdict);
            db = std::exchange(other.db, nullptr);
            upsert = std::exchange(other.upsert, nullptr);
            select = std::exchange(other.select, nullptr);
            values = std::move(other.values);
        }
        return *this;
    }
    ~Connection() { close(); }

    bool usable() const { return verdict.kind == Verdict::Kind::usable; }
    Verdict openFile(const fs::path& path);
    Verdict loadValues();
    void close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close_v2(db);
        upsert = select = nullptr;
        db = nullptr;
    }
};

SqliteStore::Connection SqliteStore::connect(const fs::path& path) {
    const fs::path wal = path.string() + "-wal";
    std::error_code ec;
    const bool hadWal = fs::exists(wal, ec);
    Connection connection;
    connection.verdict = connection.openFile(path);
    if (!connection.usable()) {
        // SQLite creates an empty WAL when it opens a WAL-mode file; a file we do not take keeps no trace.
        connection.close();
        if (!hadWal && fs::exists(wal, ec) && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
    }
    return connection;
}

Verdict SqliteStore::Connection::openFile(const fs::path& path) {
    if (auto checked = store_schema::checkHeader(path); checked.kind != Verdict::Kind::usable) return checked;

    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) return store_schema::verdictFromError(db, rc, "opening it");
    // Until the file has passed its checks, closing must not checkpoint: a file we end up moving aside
    // keeps its bytes and its WAL exactly as we found them.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Exclusive: SQLite keeps its file locks until close and holds the WAL index in our own memory, so
    // there is no -shm file and no other program can change the file under our cached values.
    if (auto error = execute(db, "PRAGMA locking_mode=EXCLUSIVE"); !error.empty())
        return {Verdict::Kind::unusable, error};
    if (auto checked = store_schema::checkContents(db); checked.kind != Verdict::Kind::usable) return checked;

    if (auto checked = loadValues(); checked.kind != Verdict::Kind::usable) return checked;

    // Only now may the file change. WAL with synchronous=FULL: a commit is one append and one fsync of
    // the WAL (a rollback journal needs at least two fsyncs), and it is on the disk when the commit
    // returns. Measured in bench/store.cpp.
    if (auto error = switchToWal(db); !error.empty()) return {Verdict::Kind::unusable, error};
    if (auto error = execute(db, "PRAGMA synchronous=FULL"); !error.empty())
        return {Verdict::Kind::unusable, error};

    rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, kSelectOne, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    if (rc != SQLITE_OK) return store_schema::verdictFromError(db, rc, "preparing its statements");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

Verdict SqliteStore::Connection::loadValues() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &all, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(all);
        if (rc != SQLITE_ROW) break;
        const sqlite3_int64 value = sqlite3_column_int64(all, 1);
        // STRICT and the CHECK make this impossible for our own writes; a file that breaks it was
        // edited by something else.
        if (sqlite3_column_type(all, 0) != SQLITE_TEXT || sqlite3_column_type(all, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            sqlite3_finalize(all);
            return {Verdict::Kind::damaged, "it holds a value that is not a 32-bit integer"};
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(all, 0));
        values.emplace(text ? std::string(text, size) : std::string(), static_cast<int>(value));
    }
    Verdict outcome =
        rc == SQLITE_DONE ? Verdict{} : store_schema::verdictFromError(db, rc, "reading its values");
    sqlite3_finalize(all);
    return outcome;
}

SqliteStore::OpenResult SqliteStore::open(const fs::path& path, ErrorSink onWriteError) noexcept {
    OpenResult result = openChecked(path, std::move(onWriteError));
    // Paths, SQLite's messages and names read from a foreign file may hold any bytes; the player sees one
    // line of each.
    try {
        result.error = printable(result.error);
        result.warning = printable(result.warning);
    } catch (const std::bad_alloc&) {
    }
    return result;
}

SqliteStore::OpenResult SqliteStore::openChecked(const fs::path& path, ErrorSink onWriteError) noexcept {
    try {
        OpenResult result;
        if (path.empty() || !path.has_filename()) {
            result.error = "store path \"" + path.string() + "\" does not name a file";
            return result;
        }
        if (auto error = store_files::createParentFolders(path); !error.empty()) {
            result.error = "cannot create store " + path.string() + ": " + error;
            return result;
        }
        // Told before the lock is made, so a refusal leaves nothing beside the path, and in plain words:
        // SQLite would only say "disk I/O error" of a read-only file.
        if (auto why = store_files::whyNotWritable(path); !why.empty()) {
            result.error = "cannot open store " + path.string() + ": " + why;
            return result;
        }
        std::string lockError;
        bool inUse = false;
        StoreLock lock = StoreLock::acquire(path.string() + ".lock", lockError, inUse);
        if (!lock.held()) {
            result.error = inUse ? "store " + path.string() + " is in use by another running copy of the game"
                                 : "cannot open store " + path.string() + ": " + lockError;
            return result;
        }
        result = openLocked(path, lock, std::move(onWriteError));
        // A refused open leaves no lock file it made (the store it refused keeps its own files).
        if (!result) lock.discard();
        return result;
    } catch (const std::exception& e) {
        OpenResult result;
        result.error = "cannot open store " + path.string() + ": " + e.what();
        return result;
    }
}

SqliteStore::OpenResult SqliteStore::openLocked(const fs::path& path, StoreLock& lock, ErrorSink sink) {
    OpenResult result;
    const std::string name = path.string();
    auto failWith = [&](const std::string& error) {
        result.error = error;
        return std::move(result);
    };

    std::error_code ec;
    const auto type = fs::status(path, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        return failWith("cannot open store " + name + ": it is not a regular file");
    // Left by a creation that was cut short; it never held anything.
    if (auto error = store_files::removeWithSideFiles(creationScratchFile(path)); !error.empty())
        return failWith("cannot open store " + name + ": " + error);

    if (type == fs::file_type::not_found) {
        // A WAL or journal without its database would be replayed into the new file: keep it, but away.
        if (store_files::anySideFileExists(path)) {
            std::string error;
            const fs::path aside = store_files::moveAside(path, "orphaned", error);
            if (!error.empty()) return failWith("cannot create store " + name + ": " + error);
            result.warning = "store " + name +
                             " was missing but its SQLite side files were there; moved them to " +
                             aside.string() + "-* and started a fresh store";
            result.movedAside = aside;
        }
        if (auto error = createStore(path); !error.empty())
            return failWith("cannot create store " + name + ": " + error);
    }

    Connection connection = connect(path);
    if (connection.verdict.kind == Verdict::Kind::damaged ||
        connection.verdict.kind == Verdict::Kind::foreign) {
        const bool foreign = connection.verdict.kind == Verdict::Kind::foreign;
        const std::string why = connection.verdict.detail;
        std::string error;
        const fs::path aside = store_files::moveAside(path, foreign ? "foreign" : "damaged", error);
        if (!error.empty())
            return failWith("store " + name + " cannot be used (" + why +
                            ") and could not be moved aside: " + error);
        result.warning = "store " + name + " could not be used (" + why + "); moved it to " + aside.string() +
                         " and started a fresh store";
        result.movedAside = aside;
        if (auto createError = createStore(path); !createError.empty())
            return failWith("cannot create store " + name + ": " + createError);
        connection = connect(path);
    }
    if (!connection.usable()) return failWith("cannot open store " + name + ": " + connection.verdict.detail);

    result.store.reset(new SqliteStore(path, std::move(lock), std::move(connection), std::move(sink)));
    return result;
}

SqliteStore::SqliteStore(fs::path path, StoreLock lock, Connection connection, ErrorSink sink)
    : path_(std::move(path)),
      lock_(std::move(lock)),
      db_(std::exchange(connection.db, nullptr)),
      upsert_(std::exchange(connection.upsert, nullptr)),
      select_(std::exchange(connection.select, nullptr)),
      values_(std::move(connection.values)),
      errorSink_(std::move(sink)) {}

SqliteStore::~SqliteStore() {
    // A group still open when the store goes (a test, an unwinding error) keeps what it has.
    groupDepth_ = 1;
    endWriteGroup();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close_v2(db_);
}

int SqliteStore::ReadInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SqliteStore::KeyExists(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SqliteStore::WriteInt(std::string_view key, int value) {
    tryWriteInt(key, value);
}

std::string SqliteStore::upsert(std::string_view key, int value) {
    int rc = bindKey(upsert_, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    std::string reason = rc == SQLITE_DONE ? "" : store_schema::describeError(db_, rc);
    if (rc != SQLITE_DONE && reason.empty()) reason = sqlite3_errstr(rc);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return reason;
}

bool SqliteStore::tryWriteInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // Already on disk (or held for it): a script that writes the same value every frame costs no fsync.
    if (it != values_.end() && it->second == value) return true;

    if (groupDepth_ > 0) {
        auto held =
            std::find_if(held_.begin(), held_.end(), [&](const HeldWrite& w) { return w.key == key; });
        if (held != held_.end()) {
            held->value = value;
        } else {
            std::optional<int> before;
            if (it != values_.end()) before = it->second;
            held_.push_back({std::string(key), value, before});
        }
        values_.insert_or_assign(std::string(key), value);
        return true;
    }

    const std::string reason = upsert(key, value);
    if (reason.empty()) {
        if (it != values_.end())
            it->second = value;
        else
            values_.emplace(std::string(key), value);
        return true;
    }
    reloadValue(key);
    reportWriteFailure(key, value, reason);
    return false;
}

void SqliteStore::endWriteGroup() {
    if (groupDepth_ == 0) return;
    if (--groupDepth_ != 0) return;
    // Ends a scope, often while another error unwinds it: whatever goes wrong is reported, never thrown.
    try {
        commitHeldWrites();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "store: could not save the last changes in %s: %s\n", path_.c_str(), e.what());
    }
}

bool SqliteStore::commitHeldWrites() {
    if (held_.empty()) return true;
    std::vector<HeldWrite> writes;
    writes.swap(held_);
    // Exclusive locking already keeps every other connection out; IMMEDIATE takes the write lock at once.
    std::string reason = execute(db_, "BEGIN IMMEDIATE");
    for (size_t i = 0; reason.empty() && i < writes.size(); ++i)
        reason = upsert(writes[i].key, writes[i].value);
    if (reason.empty()) reason = execute(db_, "COMMIT");
    if (reason.empty()) return true;
    // A failed COMMIT may leave the transaction open; whatever it left, none of the group is kept.
    if (!sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
    for (const HeldWrite& write : writes) {
        if (write.before)
            values_.insert_or_assign(write.key, *write.before);
        else
            values_.erase(write.key);
        reloadValue(write.key);
    }
    for (const HeldWrite& write : writes) reportWriteFailure(write.key, write.value, reason);
    return false;
}

// After a failed commit SQLite has rolled back; ask the file what it holds rather than assume.
void SqliteStore::reloadValue(std::string_view key) {
    int rc = bindKey(select_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        values_.insert_or_assign(std::string(key), sqlite3_column_int(select_, 0));
    } else if (rc == SQLITE_DONE) {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
}

void SqliteStore::reportWriteFailure(std::string_view key, int value, const std::string& reason) {
    auto it = values_.find(key);
    const std::string kept = it == values_.end() ? "absent" : std::to_string(it->second);
    const std::string line = "store: could not save " + quoted(key) + " = " + std::to_string(value) + " in " +
                             path_.string() + ": " + reason + "; " + quoted(key) + " stays " + kept;
    const std::string shown = printable(line);
    std::fprintf(stderr, "%s\n", shown.c_str());
    if (errorSink_) errorSink_(shown);
}

}  // namespace engine
