/*
 * Decides whether a file can serve as the progress store, and writes new, empty ones. A file is
 * judged in two stages: checkHeader reads its first bytes as plain data, then checkContents
 * questions an open SQLite connection, stopping at the first verdict that is not usable. Failed
 * SQLite calls in the second stage become verdicts through verdictFromError, which separates a bad
 * file from a passing obstacle. createStoreFile writes the same application id, version and table
 * that the checks demand, so a change to one side needs the matching change on the other.
 */
#include "platform/store/store_schema.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/services/printable_text.h"

namespace engine::store_schema {

namespace fs = std::filesystem;

namespace {

// STRICT and the CHECK keep every stored value a 32-bit integer whatever writes to the file, so loading
// never has to narrow. WITHOUT ROWID: one B-tree keyed by the key, no separate index.
constexpr const char* kCreateTable =
    "CREATE TABLE progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
// Frees the statement on every path out, which the many early returns in the checks rely on.
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The closing NUL is part of the signature, hence sixteen bytes and not fifteen.
constexpr std::array<unsigned char, 16> kMagic = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                  'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more never shifts
// into an int's sign bit. The bytes 54 52 4B 47 give 0x54524B47.
std::int32_t bigEndian32(const unsigned char* bytes) {
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

// The cast prints a negative id as its bit pattern: -1 becomes 0xffffffff. Ten characters and the
// NUL fit the buffer.
std::string hex(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}

Verdict damaged(std::string detail) {
    return {Verdict::Kind::damaged, std::move(detail)};
}

// Resetting `statement` finalizes whatever it held, so a caller may reuse one variable for several
// queries. After a failure it is empty and must not be stepped.
Verdict prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK) return verdictFromError(db, rc, "reading its schema");
    return {};
}

// The single integer a pragma returns.
Verdict readPragmaInt(sqlite3* db, const char* sql, long long& value) {
    Statement statement;
    if (auto verdict = prepare(db, sql, statement); verdict.kind != Verdict::Kind::usable) return verdict;
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return verdictFromError(db, rc, "reading its header");
    value = sqlite3_column_int64(statement.get(), 0);
    return {};
}

// Compares the columns one by one, in declared order, with the two that kCreateTable declares.
Verdict checkTableShape(sqlite3* db) {
    Statement statement;
    if (auto verdict =
            prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('progress')", statement);
        verdict.kind != Verdict::Kind::usable)
        return verdict;
    // `primaryKey` is the column's place within the key, counted from 1, and 0 for a column
    // outside it.
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int primaryKey;
    };
    constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"value", "INTEGER", 1, 0}};
    size_t seen = 0;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Tested before `seen` is used as an index: a third row returns here instead of reading
        // past the two expected entries.
        if (seen == std::size(expected)) return damaged("its progress table has extra columns");
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        const Column& column = expected[seen++];
        if (!name || !type || std::strcmp(name, column.name) != 0 || std::strcmp(type, column.type) != 0 ||
            sqlite3_column_int(statement.get(), 2) != column.notNull ||
            sqlite3_column_int(statement.get(), 3) != column.primaryKey)
            return damaged("its progress table does not have the expected columns");
    }
    // The loop also ends on an error. Unless that is told apart first, a read that failed after
    // one row would pass for a missing column and condemn the file as damaged.
    if (rc != SQLITE_DONE) return verdictFromError(db, rc, "reading its schema");
    if (seen == 0) return damaged("it has no progress table");
    if (seen != std::size(expected)) return damaged("its progress table is missing columns");
    return {};
}

// Only what createStoreFile makes: one STRICT table "progress" and nothing else. A trigger could rewrite
// keys behind every write, a view or an index could stand in for the table; such a file was made or
// changed by something else and is kept aside whole rather than used.
Verdict checkOnlyOurObjects(sqlite3* db) {
    // Tables of SQLite's own count as well: running ANALYZE on the store would add sqlite_stat1
    // and make this check refuse it.
    Statement statement;
    if (auto verdict = prepare(db, "SELECT type, name FROM sqlite_schema ORDER BY rowid", statement);
        verdict.kind != Verdict::Kind::usable)
        return verdict;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        // A std::string cannot be built from a null pointer. An entry without a type or name
        // becomes empty text, matches nothing and is reported as foreign.
        const std::string kind = type ? type : "";
        const std::string label = name ? name : "";
        if (kind == "table" && label == "progress") continue;
        return {Verdict::Kind::foreign,
                "it holds a " + kind + " \"" + label + "\" that the game does not make"};
    }
    if (rc != SQLITE_DONE) return verdictFromError(db, rc, "reading its schema");
    // A database with no objects at all passes the loop above and is caught here, where the query
    // gives no row. The schema filter keeps out a temporary table of the same name.
    if (auto verdict =
            prepare(db, "SELECT type, strict, wr FROM pragma_table_list('progress') WHERE schema = 'main'",
                    statement);
        verdict.kind != Verdict::Kind::usable)
        return verdict;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return damaged("it has no progress table");
    if (rc != SQLITE_ROW) return verdictFromError(db, rc, "reading its schema");
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // sqlite_schema lists a virtual table as "table" too, so one named progress gets past the
    // loop; this list calls it "virtual".
    if (!type || std::strcmp(type, "table") != 0)
        return {Verdict::Kind::foreign, "its progress table is not a table"};
    if (sqlite3_column_int(statement.get(), 1) != 1 || sqlite3_column_int(statement.get(), 2) != 1)
        return {Verdict::Kind::foreign,
                "its progress table is not the game's (not STRICT and WITHOUT ROWID)"};
    return {};
}

// A sound file gives the single row "ok"; otherwise each row is one problem, at most five, joined
// with "; " into one line for the log.
Verdict quickCheck(sqlite3* db) {
    Statement statement;
    if (auto verdict = prepare(db, "PRAGMA quick_check(5)", statement); verdict.kind != Verdict::Kind::usable)
        return verdict;
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        std::string text = line ? line : "";
        if (text == "ok") continue;
        problems += problems.empty() ? text : "; " + text;
    }
    if (rc != SQLITE_DONE) return verdictFromError(db, rc, "checking its integrity");
    if (!problems.empty()) return damaged("integrity check failed: " + problems);
    return {};
}

}  // namespace

// Must run before any other call on `db`, since the message and system error belong to the
// connection's latest failure. Without a connection only the general text for `rc` is available.
std::string describeError(sqlite3* db, int rc) {
    // SQLite quotes schema text in some messages, which may hold any bytes: one line, whatever it holds.
    std::string message = printable(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // SQLite says "disk I/O error" where the system said why; the system's words are the useful ones.
    const int err = db ? sqlite3_system_errno(db) : 0;
    // The low byte is the primary code, so extended codes fall into the same cases:
    // SQLITE_IOERR_WRITE, 778, masks to 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FULL:
            if (err != 0) message += std::string(" (") + std::strerror(err) + ")";
            break;
        default:
            break;
    }
    return message;
}

// Never returns usable, whatever `rc` is, so callers can pass its result straight on. A lock held
// elsewhere says nothing about the file, so it must not lead to the file being moved aside.
Verdict verdictFromError(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + describeError(db, rc);
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return damaged(message);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Verdict::Kind::unusable, "another program has it locked (" + message + ")"};
        default:
            return {Verdict::Kind::unusable, message};
    }
}

Verdict checkHeader(const fs::path& file) {
    // A stream need not set errno when it fails to open; cleared first, an older value cannot be
    // told as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    // The system's reason, so that "Too many open files" is told as such rather than as a bad file.
    if (!in)
        return {Verdict::Kind::unusable,
                std::string("cannot read it") + (errno ? ": " + std::string(std::strerror(errno)) : "")};
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = in.gcount();
    if (got == 0) return damaged("it is empty");
    // Length counts as well as signature: a 40-byte file that begins correctly is still no
    // database, as the header alone takes 100 bytes.
    if (got < static_cast<std::streamsize>(header.size()) ||
        !std::equal(kMagic.begin(), kMagic.end(), header.begin()))
        return damaged("it is not a SQLite database");
    // The application id sits at byte 68, most significant byte first. A database whose program
    // never set one holds 0 there and is reported as foreign with 0x00000000.
    const std::int32_t applicationId = bigEndian32(&header[68]);
    if (applicationId != kApplicationId)
        return {Verdict::Kind::foreign,
                "it is a SQLite database of another program (application id " + hex(applicationId) + ")"};
    return {};
}

// The order matters. The version means something only once the id is ours, and it must be settled
// before the table is examined, because a newer format may rightly have another shape. The
// integrity check comes last, being the one that walks through the stored data.
Verdict checkContents(sqlite3* db) {
    long long applicationId = 0;
    if (auto verdict = readPragmaInt(db, "PRAGMA application_id", applicationId);
        verdict.kind != Verdict::Kind::usable)
        return verdict;
    // The header check saw our id in the main file; a WAL can still carry a newer page 1 that says otherwise.
    if (applicationId != kApplicationId)
        return {Verdict::Kind::foreign, "it is a SQLite database of another program (application id " +
                                            hex(static_cast<std::int32_t>(applicationId)) + ")"};
    long long version = 0;
    if (auto verdict = readPragmaInt(db, "PRAGMA user_version", version);
        verdict.kind != Verdict::Kind::usable)
        return verdict;
    // With kSchemaVersion at 1, a file of version 2 is left untouched for the newer game that
    // wrote it, while version 0 falls through to damaged below.
    if (version > kSchemaVersion)
        return {Verdict::Kind::unusable, "it was written by a newer version of the game (store format " +
                                             std::to_string(version) + ", this build reads " +
                                             std::to_string(kSchemaVersion) + ")"};
    if (version != kSchemaVersion)
        return damaged("its store format " + std::to_string(version) + " is unknown");
    if (auto verdict = checkOnlyOurObjects(db); verdict.kind != Verdict::Kind::usable) return verdict;
    if (auto verdict = checkTableShape(db); verdict.kind != Verdict::Kind::usable) return verdict;
    return quickCheck(db);
}

// A failed attempt may leave a partial file behind; removing it is up to the caller.
std::string createStoreFile(const fs::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(
        file.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    // Owned before `rc` is looked at, because SQLite usually hands back a connection even when
    // opening fails, and it must be closed. It also carries the error text.
    std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    if (rc != SQLITE_OK) return "cannot create it: " + describeError(raw, rc);
    // A rollback journal here, so that the finished file stands alone with nothing in a WAL beside it;
    // the caller renames it into place and switches it to WAL when it opens it as the store.
    const std::string sql = std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN; ") +
                            kCreateTable + "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    char* message = nullptr;
    rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message);
    // Freed unread: describeError takes the text from the connection.
    sqlite3_free(message);
    if (rc != SQLITE_OK) return "cannot create it: " + describeError(db.get(), rc);
    // Closed by hand because the deleter would drop the result. The connection is gone afterwards,
    // so the message comes from the code alone.
    rc = sqlite3_close_v2(db.release());
    if (rc != SQLITE_OK) return std::string("cannot close it: ") + sqlite3_errstr(rc);
    return {};
}

}  // namespace engine::store_schema
