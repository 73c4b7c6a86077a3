// A file at the store path that is not a usable store is never deleted or written over: it is moved
// aside, bytes intact, and a fresh store takes its place.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>

#include "platform/store/sqlite_store.h"
#include "unit/store/store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;
using store_test::TempDir;

// Opens the file with plain SQLite, bypassing the store, and creates the database when none
// exists, which is how the cases without a store of ours get their file. A failed ASSERT leaves
// just this helper, so the calling test runs on and has to check the file itself.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    // sqlite3_exec allocates the message with SQLite's own allocator, so it goes back through
    // sqlite3_free; after a success it is null and the call does nothing.
    sqlite3_free(message);
    // Closing the last connection to a database in WAL mode checkpoints it and removes the WAL, so
    // the change is in the main file before a test takes its bytes.
    sqlite3_close(db);
}

// A real store of ours with enough keys to span several pages.
void writeRealStore(const fs::path& path) {
    // The store closes when this helper returns, before the caller cuts or overwrites the file.
    auto opened = SqliteStore::open(path);
    ASSERT_TRUE(opened) << opened.error;
    // The keys run from 14 to 16 characters and come to 9490 bytes of text, more than two pages of
    // 4096, so the file reaches past offset 8192, where CorruptPage writes. Truck1isunlock is
    // among them, and the test later looks for it.
    for (int i = 0; i < 600; ++i) opened.store->WriteInt("Truck" + std::to_string(i) + "isunlock", i);
}

// A store of ours with a few keys, for what another program adds to it.
void writeSmallStore(const fs::path& path) {
    auto opened = SqliteStore::open(path);
    ASSERT_TRUE(opened) << opened.error;
    for (int i = 0; i < 3; ++i) opened.store->WriteInt("Truck" + std::to_string(i) + "isunlock", i);
}

// Opening for both reading and writing keeps the bytes outside the range; output mode alone would
// empty the file. The file must already exist.
void overwriteAt(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(offset);
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Repeatable noise: each step multiplies the state, wrapping modulo 2^32, and takes its bits 16 to
// 23. The first state is 3554416254, which gives the byte 0xDC, so the result does not start like
// an SQLite header. The seed is fixed, so a shorter result is a prefix of a longer one.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (auto& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

// One way to spoil the store path. The function runs inside the test body, on that test's own
// folder, and has to leave a file at the path it is given. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct DamageCase {
    const char* name;
    const char* label;  // "damaged" or "foreign": the word in the moved file's name
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DamageCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedStore : public testing::TestWithParam<DamageCase> {};

// Takes the bytes before the open, finds the moved file by its name prefix afterwards and compares
// the two, then proves the replacement by writing to it and reopening it.
TEST_P(DamagedStore, IsMovedAsideIntactAndAFreshStoreOpens) {
    TempDir dir;
    const auto path = dir / "progress.db";
    GetParam().make(path);
    ASSERT_TRUE(fs::exists(path));
    const std::string original = store_test::readBytes(path);
    // Recorded before the open, which may move or replace side files. GarbageWithGarbageWal is the
    // case that writes one itself.
    const bool hadWal = fs::exists(path.string() + "-wal");
    const std::string originalWal = hadWal ? store_test::readBytes(path.string() + "-wal") : "";

    {
        auto opened = SqliteStore::open(path);
        ASSERT_TRUE(opened) << opened.error;
        const std::string prefix = "progress.db." + std::string(GetParam().label) + "-";
        std::vector<std::string> moved;
        // What follows the dash is not fixed, so the search goes by prefix, such as
        // "progress.db.damaged-". A moved WAL shares that prefix and is skipped, or the WAL case
        // would count two files.
        for (const auto& name : dir.files())
            if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos) moved.push_back(name);
        ASSERT_EQ(moved.size(), 1u) << "files: " << testing::PrintToString(dir.files());
        const fs::path aside = dir / moved[0];
        EXPECT_TRUE(store_test::sameBytes(store_test::readBytes(aside), original))
            << "the moved file must keep its bytes";
        // SQLite looks for a WAL under the database's name plus "-wal", so the pair stays usable
        // just when both get the same new name.
        if (hadWal) {
            EXPECT_TRUE(store_test::sameBytes(store_test::readBytes(aside.string() + "-wal"), originalWal));
        }
        EXPECT_NE(opened.warning.find(aside.string()), std::string::npos) << opened.warning;
        EXPECT_NE(opened.warning.find(path.string()), std::string::npos) << opened.warning;
        // The table name in OurStoreWithAnotherTableNamedOverTwoLines holds a newline and an
        // escape byte; copied raw into the warning they would split the line or steer a terminal.
        EXPECT_EQ(opened.warning.find_first_of("\n\r\x1b"), std::string::npos)
            << "one line: " << opened.warning;

        // Stores made by writeRealStore and writeSmallStore hold this key, so finding it would
        // mean old content had leaked into the fresh store.
        EXPECT_FALSE(opened.store->KeyExists("Truck1isunlock"));
        EXPECT_TRUE(opened.store->tryWriteInt("score", 9));
    }
    // The first store went out of scope above, so the 9 has to come from the file.
    auto reopened = SqliteStore::open(path);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.warning, "") << "the fresh store must be a sound one";
    EXPECT_EQ(reopened.store->ReadInt("score"), 9);
}

// "damaged" stands for files that do not hold a whole database, or that carry our id without the
// table; "foreign" for readable databases whose schema or values are not ours.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    testing::Values(
        DamageCase{"Garbage", "damaged", [](const fs::path& p) { store_test::writeBytes(p, garbage(5000)); }},
        DamageCase{"EmptyFile", "damaged", [](const fs::path& p) { store_test::writeBytes(p, ""); }},
        DamageCase{"ShortText", "damaged",
                   [](const fs::path& p) { store_test::writeBytes(p, "score=40\n"); }},
        DamageCase{"GarbageWithGarbageWal", "damaged",
                   [](const fs::path& p) {
                       store_test::writeBytes(p, garbage(3000));
                       store_test::writeBytes(p.string() + "-wal", garbage(700));
                   }},
        DamageCase{"TruncatedToHeader", "damaged",
                   [](const fs::path& p) {
                       writeRealStore(p);
                       // An SQLite header is exactly 100 bytes, so it survives intact with no page
                       // content behind it.
                       fs::resize_file(p, 100);
                   }},
        DamageCase{"TruncatedToFirstPage", "damaged",
                   [](const fs::path& p) {
                       writeRealStore(p);
                       // Leaves the first page, which holds the header and the schema, while the
                       // table pages that the schema points to are gone.
                       fs::resize_file(p, 4096);
                   }},
        DamageCase{"TruncatedMidway", "damaged",
                   [](const fs::path& p) {
                       writeRealStore(p);
                       // The extra 123 bytes make the cut fall inside a page: 40960 bytes, for
                       // example, become 20603, five pages of 4096 and 123 bytes.
                       fs::resize_file(p, fs::file_size(p) / 2 + 123);
                   }},
        DamageCase{"CorruptPage", "damaged",
                   [](const fs::path& p) {
                       writeRealStore(p);
                       // Offset 8192 is the start of the third page, so the 64 bytes hit its page
                       // header. The file's length and first page stay as they were, and the
                       // damage shows only when that page is read.
                       overwriteAt(p, 4096 * 2, std::string(64, '\xff'));
                   }},
        DamageCase{
            "OurIdWithoutTable", "damaged",
            [](const fs::path& p) { runSql(p, "PRAGMA application_id=1414679367; PRAGMA user_version=1;"); }},
        DamageCase{"OurIdWrongColumns", "foreign",
                   [](const fs::path& p) {
                       runSql(p,
                              "CREATE TABLE progress(key TEXT PRIMARY KEY, value TEXT); "
                              "PRAGMA application_id=1414679367; PRAGMA user_version=1;");
                   }},
        DamageCase{"OurIdOutOfRangeValue", "foreign",
                   [](const fs::path& p) {
                       // SQLite integers have 64 bits and this table has no range CHECK, so
                       // 5000000000 is stored as it is. An int ends at 2147483647; narrowed to 32
                       // bits the value would read as 705032704.
                       runSql(p,
                              "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                              "WITHOUT ROWID; INSERT INTO progress VALUES('score', 5000000000); "
                              "PRAGMA application_id=1414679367; PRAGMA user_version=1;");
                   }},
        DamageCase{
            "ForeignDatabase", "foreign",
            [](const fs::path& p) {
                runSql(p, "CREATE TABLE songs(title TEXT, plays INTEGER); INSERT INTO songs VALUES('a', 3);");
            }},
        // Our store with something added by another program: kept whole, as a foreign file.
        DamageCase{
            "OurStoreWithATrigger", "foreign",
            [](const fs::path& p) {
                // With this trigger each inserted row would be deleted at once along with all
                // others, so a store that went on using the file could not keep a write.
                writeSmallStore(p);
                runSql(p, "CREATE TRIGGER wipe AFTER INSERT ON progress BEGIN DELETE FROM progress; END;");
            }},
        DamageCase{"OurStoreWithAView", "foreign",
                   [](const fs::path& p) {
                       writeSmallStore(p);
                       runSql(p, "CREATE VIEW everything AS SELECT * FROM progress;");
                   }},
        DamageCase{"OurStoreWithAnIndex", "foreign",
                   [](const fs::path& p) {
                       writeSmallStore(p);
                       runSql(p, "CREATE INDEX byValue ON progress(value);");
                   }},
        DamageCase{"OurStoreWithAnotherTableNamedOverTwoLines", "foreign",
                   [](const fs::path& p) {
                       writeSmallStore(p);
                       runSql(p, "CREATE TABLE \"notes\n\x1b[2Jtwo\"(x);");
                   }},
        DamageCase{"OurIdTableNotStrict", "foreign",
                   [](const fs::path& p) {
                       // Id, format number, column names and range CHECK are in place and the
                       // value 5 fits, so what sets this table apart is the missing STRICT
                       // keyword, not its data.
                       runSql(p,
                              "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
                              "CHECK (value BETWEEN -2147483648 AND 2147483647)) WITHOUT ROWID; "
                              "INSERT INTO progress VALUES('score', 5); "
                              "PRAGMA application_id=1414679367; PRAGMA user_version=1;");
                   }},
        DamageCase{"ForeignDatabaseWithOurTable", "foreign",
                   [](const fs::path& p) {
                       // The table has the expected name and columns, but the application id says
                       // that another program owns the file.
                       runSql(p,
                              "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL); "
                              "PRAGMA application_id=42;");
                   }}),
    [](const testing::TestParamInfo<DamageCase>& c) { return std::string(c.param.name); });

// Damages the same path twice; the second rescue must not replace the file that the first one
// kept.
TEST(DamagedStore, EachDamagedFileGetsItsOwnName) {
    TempDir dir;
    const auto path = dir / "progress.db";
    const std::string first = garbage(2000), second = garbage(3000);
    std::vector<std::string> seen;
    for (const auto& bytes : {first, second}) {
        // In the second round this overwrites the fresh store from the first, which was closed at
        // the end of its iteration.
        store_test::writeBytes(path, bytes);
        auto opened = SqliteStore::open(path);
        ASSERT_TRUE(opened) << opened.error;
    }
    for (const auto& name : dir.files())
        if (name.rfind("progress.db.damaged-", 0) == 0) seen.push_back(store_test::readBytes(dir / name));
    ASSERT_EQ(seen.size(), 2u) << testing::PrintToString(dir.files());
    // The order of the listing depends on the generated names, so either order is accepted; the
    // two differ in length, 2000 and 3000 bytes.
    EXPECT_TRUE((seen[0] == first && seen[1] == second) || (seen[0] == second && seen[1] == first));
}

TEST(DamagedStore, StoreOfANewerGameIsAnErrorAndLeftAlone) {
    TempDir dir;
    const auto path = dir / "progress.db";
    writeRealStore(path);
    runSql(path, "PRAGMA user_version=2;");
    // Taken after runSql has closed the file, so the comparison below covers just what the refused
    // open adds or removes, lock file included.
    const auto before = dir.files();
    const std::string bytes = store_test::readBytes(path);

    auto opened = SqliteStore::open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("newer version"), std::string::npos) << opened.error;
    EXPECT_EQ(dir.files(), before);
    EXPECT_TRUE(store_test::sameBytes(store_test::readBytes(path), bytes));
}

// A WAL whose database is gone would be replayed into the new store; it is kept, but out of the way.
TEST(DamagedStore, SideFilesOfAMissingStoreAreMovedAside) {
    TempDir dir;
    const auto path = dir / "progress.db";
    // The writes happen in a child because a normal close would checkpoint the WAL and delete it;
    // SIGKILL runs no destructors.
    auto outcome = store_test::runInChild([&]() -> std::string {
        auto opened = SqliteStore::open(path);
        if (!opened) return opened.error;
        for (int i = 0; i < 20; ++i) opened.store->WriteInt("k" + std::to_string(i), i + 1);
        std::raise(SIGKILL);  // leaves the WAL behind, uncheckpointed
        return "still alive";
    });
    ASSERT_TRUE(WIFSIGNALED(outcome.status));
    const fs::path wal = path.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    const std::string walBytes = store_test::readBytes(wal);
    fs::remove(path);

    auto opened = SqliteStore::open(path);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_NE(opened.warning.find("side files"), std::string::npos) << opened.warning;
    // The child stored k1 as 2, so the key would be back if the old WAL had been replayed.
    EXPECT_FALSE(opened.store->KeyExists("k1"));
    std::vector<std::string> movedWal;
    // Other side files may have been moved under the same prefix, so just the WAL is picked for
    // the byte comparison.
    for (const auto& name : dir.files())
        if (name.rfind("progress.db.orphaned-", 0) == 0 && name.size() > 4 && name.ends_with("-wal"))
            movedWal.push_back(name);
    ASSERT_EQ(movedWal.size(), 1u) << testing::PrintToString(dir.files());
    EXPECT_TRUE(store_test::sameBytes(store_test::readBytes(dir / movedWal[0]), walBytes));
}

}  // namespace
