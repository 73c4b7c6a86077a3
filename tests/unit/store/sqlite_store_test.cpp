/*
 * Checks the store's everyday contract against real files: what is written reads back exactly,
 * also after a reopen, and what fails leaves no trace. Most tests open the store in an inner
 * scope, let it close, and open it again, so that the second read has to come from the file.
 * Failures of the disk are staged in child processes, because a file size limit or a SIGKILL would
 * otherwise hit the test runner too. A child returns an empty string for success or a sentence
 * saying what went wrong, and the parent then inspects the files it left.
 */
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>

#include "unit/store/store_test_support.h"

namespace {

using engine::SqliteStore;
using store_test::TempDir;

// Opens a store that is expected to be sound: a warning, such as one about a file moved aside,
// fails the test too. The checks do not stop the test, and after a failed open the pointer may be
// null, so callers assert on it before use.
std::unique_ptr<SqliteStore> openOrFail(const std::filesystem::path& path) {
    auto opened = SqliteStore::open(path);
    EXPECT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.warning, "");
    return std::move(opened.store);
}

// The second open shows that neither ReadInt nor KeyExists left a row behind in the file.
TEST(SqliteStore, AbsentKeysReadZeroAndReadingCreatesNothing) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->ReadInt("score"), 0);
        EXPECT_FALSE(store->KeyExists("score"));
    }
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->KeyExists("score"));
}

TEST(SqliteStore, CreatesMissingFoldersOnFirstOpen) {
    TempDir dir;
    // None of the three folders exists yet, so the open has to create the whole chain.
    const auto path = dir.path() / "a" / "b" / "truckgame" / "progress.db";
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    store->WriteInt("score", 5);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

// Covers an overwrite and a stored 0. Since an absent key reads 0 as well, KeyExists is what tells
// the two apart for "mute".
TEST(SqliteStore, ValuesSurviveCloseAndReopen) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        store->WriteInt("score", 40);
        store->WriteInt("LevelsUnlocked", 3);
        store->WriteInt("score", 70);  // the second write wins
        store->WriteInt("mute", 0);    // writing 0 still creates the key
    }
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->ReadInt("score"), 70);
    EXPECT_EQ(store->ReadInt("LevelsUnlocked"), 3);
    EXPECT_TRUE(store->KeyExists("mute"));
    EXPECT_EQ(store->ReadInt("mute"), 0);
    EXPECT_FALSE(store->KeyExists("Score")) << "keys are case-sensitive";
}

TEST(SqliteStore, KeepsEveryInt32ValueExactly) {
    TempDir dir;
    const auto path = dir / "progress.db";
    // The ends of the int range, their neighbour and the values around zero, where a change of
    // sign or width on the way to the file would show.
    const std::vector<std::pair<std::string, int>> values = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"minus one", -1},
        {"zero", 0},      {"one", 1},       {"near min", INT_MIN + 1},
    };
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(store->tryWriteInt(key, value)) << key;
            // Read once through the open store and again after the reopen below, so a value that
            // is right in memory but wrong on disk is noticed.
            EXPECT_EQ(store->ReadInt(key), value) << key;
        }
    }
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    for (const auto& [key, value] : values) EXPECT_EQ(store->ReadInt(key), value) << key;
}

TEST(SqliteStore, StoresAwkwardKeysVerbatim) {
    TempDir dir;
    const auto path = dir / "progress.db";
    // Keys that would go wrong if they were pasted into SQL, used as patterns, trimmed or cut at a
    // NUL. The explicit length 10 keeps the bytes after the NUL; without it the literal would
    // shrink to "nul", which is in the list as a key of its own.
    const std::vector<std::string> keys = {
        "",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE progress; --",
        "%_*?[]",
        "?1",
        "Lastwagen \xC3\xBC\xC3\x9F \xF0\x9F\x9A\x9A",  // umlauts and a truck emoji
        std::string("nul\0inside", 10),
        "nul",
        "trailing space ",
        "line\nbreak",
        std::string(5000, 'k'),
    };
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        // Each key gets its own number, 100 to 111, so two keys taken for one another show up as a
        // wrong value, and none equals the 0 of an absent key.
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_TRUE(store->tryWriteInt(keys[i], static_cast<int>(i) + 100));
    }
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->ReadInt(keys[i]), static_cast<int>(i) + 100) << i;
    // Four bytes, between the stored "nul" of three and the NUL key of ten: a comparison that
    // stopped at the NUL would find it.
    EXPECT_FALSE(store->KeyExists(std::string("nul\0", 4)));
    EXPECT_FALSE(store->KeyExists("trailing space"));
}

// A full disk, simulated with a file size limit of 0 in a child: the WAL cannot grow, so every commit fails.
TEST(SqliteStore, FailedWriteIsReportedAndTheOldValueStays) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        store->WriteInt("score", 10);
    }
    // The limit applies to the whole process and ends with the child, so the parent can write to
    // the same store afterwards.
    auto outcome = store_test::runInChild([&]() -> std::string {
        std::vector<std::string> lines;
        // The open comes before the limit, so it is the later write that fails and not the
        // opening.
        auto opened = SqliteStore::open(path, [&](const std::string& line) { lines.push_back(line); });
        if (!opened) return "open failed: " + opened.error;
        auto& store = *opened.store;
        // Growing a file past the limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write return an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit noGrowth{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &noGrowth) != 0) return "setrlimit failed";

        if (store.tryWriteInt("score", 20)) return "write past the file size limit reported success";
        // The value in memory must go back to 10 as well; otherwise the game would go on with a 20
        // that the file does not hold.
        if (store.ReadInt("score") != 10) return "cached score is " + std::to_string(store.ReadInt("score"));
        store.WriteInt("LevelsUnlocked", 1);
        if (store.KeyExists("LevelsUnlocked")) return "a failed write created the key in memory";
        // One line for each failed write: the one through tryWriteInt and the one through
        // WriteInt.
        if (lines.size() != 2) return "expected 2 error lines, got " + std::to_string(lines.size());
        for (const char* needle : {"\"score\"", path.c_str(), "stays 10"})
            if (lines[0].find(needle) == std::string::npos)
                return "line lacks " + std::string(needle) + ": " + lines[0];
        // This key had no earlier value, so the message says that it stays absent where the first
        // one names the old number.
        if (lines[1].find("\"LevelsUnlocked\"") == std::string::npos ||
            lines[1].find("stays absent") == std::string::npos)
            return "second line: " + lines[1];
        return "";
    });
    ASSERT_TRUE(WIFEXITED(outcome.status));
    EXPECT_EQ(outcome.report, "");
    // The child passed its own sink, and the message still has to reach its error output.
    EXPECT_NE(outcome.errorOutput.find("could not save \"score\" = 20 in " + path.string()),
              std::string::npos)
        << outcome.errorOutput;

    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->ReadInt("score"), 10);
    EXPECT_FALSE(store->KeyExists("LevelsUnlocked"));
    EXPECT_TRUE(store->tryWriteInt("score", 30)) << "the store works again once there is room";
}

// A write group: its reads see its writes at once, nothing reaches the file before the outermost group
// ends, and a commit that fails keeps none of the group and puts every value back as the file holds it.
TEST(SqliteStore, AWriteGroupIsSavedWholeOrNotAtAll) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        store->WriteInt("score2", 40);
        {
            engine::StoreWriteGroup win(*store);
            store->WriteInt("LevelsUnlocked2", 3);
            {
                engine::StoreWriteGroup inner(*store);
                // The read inside the inner group sees 40 and the write makes it 140. The inner
                // group's end does not finish the outer one, which still holds both writes.
                store->WriteInt("score2", store->ReadInt("score2") + 100);
            }
            EXPECT_EQ(store->ReadInt("score2"), 140);
        }
    }
    auto outcome = store_test::runInChild([&]() -> std::string {
        auto opened = SqliteStore::open(path);
        if (!opened) return "open failed: " + opened.error;
        // Begun by hand and left open, so the kill arrives while both writes are still held.
        opened.store->beginWriteGroup();
        opened.store->WriteInt("score2", 1000);
        opened.store->WriteInt("Truck2isunlock2", 1);
        if (opened.store->ReadInt("score2") != 1000) return "the group's read does not see its write";
        std::raise(SIGKILL);
        return "still alive";
    });
    ASSERT_TRUE(WIFSIGNALED(outcome.status)) << outcome.report;
    {
        auto store = openOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->ReadInt("score2"), 140) << "a killed group keeps nothing";
        EXPECT_FALSE(store->KeyExists("Truck2isunlock2"));
        EXPECT_EQ(store->ReadInt("LevelsUnlocked2"), 3);
    }

    outcome = store_test::runInChild([&]() -> std::string {
        std::vector<std::string> lines;
        auto opened = SqliteStore::open(path, [&](const std::string& line) { lines.push_back(line); });
        if (!opened) return "open failed: " + opened.error;
        auto& store = *opened.store;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit noGrowth{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &noGrowth) != 0) return "setrlimit failed";
        // Calls the group functions directly, because the test needs the result of the commit
        // before the group ends.
        store.beginWriteGroup();
        store.WriteInt("score2", 20);
        store.WriteInt("Truck2isunlock2", 1);
        // Held writes have not been tried on the disk yet, so there is nothing to report until the
        // commit.
        if (!lines.empty()) return "a held write was reported before its group ended";
        if (store.commitHeldWrites()) return "a commit past the file size limit reported success";
        // Balances beginWriteGroup after the failed commit. The count of two lines below also
        // shows that ending the group does not report the same writes again.
        store.endWriteGroup();
        // Back to 140, the value in the file, and not the 20 written inside the group.
        if (store.ReadInt("score2") != 140) return "score2 reads " + std::to_string(store.ReadInt("score2"));
        if (store.KeyExists("Truck2isunlock2")) return "a failed group left its new key in memory";
        if (lines.size() != 2) return "expected 2 error lines, got " + std::to_string(lines.size());
        if (lines[0].find("stays 140") == std::string::npos) return "first line: " + lines[0];
        if (lines[1].find("stays absent") == std::string::npos) return "second line: " + lines[1];
        return "";
    });
    ASSERT_TRUE(WIFEXITED(outcome.status));
    EXPECT_EQ(outcome.report, "");
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->ReadInt("score2"), 140);
    EXPECT_FALSE(store->KeyExists("Truck2isunlock2"));
}

// A creation that the disk refuses (full, here a file size limit of 0) leaves nothing behind: no
// scratch file of the creation, no lock file.
TEST(SqliteStore, ARefusedCreationLeavesNoScratchFile) {
    TempDir dir;
    const auto path = dir / "progress.db";
    auto outcome = store_test::runInChild([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit noGrowth{0, 0};
        // Set before the open this time, so the creation itself runs out of room.
        if (::setrlimit(RLIMIT_FSIZE, &noGrowth) != 0) return "setrlimit failed";
        auto opened = SqliteStore::open(path);
        if (opened) return "a store was created past the file size limit";
        if (opened.error.find(path.string()) == std::string::npos) return "told: " + opened.error;
        return "";
    });
    ASSERT_TRUE(WIFEXITED(outcome.status));
    EXPECT_EQ(outcome.report, "");
    // The list covers the whole folder, so any leftover fails here, whatever its name.
    EXPECT_EQ(dir.files(), std::vector<std::string>{});
}

// A folder at the store path is refused with a reason; unlike a damaged file it is not moved
// aside.
TEST(SqliteStore, PathThatIsAFolderIsAnErrorAndLeftAlone) {
    TempDir dir;
    const auto path = dir / "progress.db";
    std::filesystem::create_directory(path);
    auto opened = SqliteStore::open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_NE(opened.error.find("is a folder, not a store file"), std::string::npos) << opened.error;
    EXPECT_EQ(dir.files(), std::vector<std::string>{"progress.db"}) << "no lock file is left beside it";
}

// A refusal that comes after the lock was taken (a store of a newer game) removes the lock file it made,
// and keeps one that was there before.
TEST(SqliteStore, ARefusedOpenRemovesOnlyTheLockFileItMade) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        auto opened = SqliteStore::open(path);
        ASSERT_TRUE(opened) << opened.error;
    }
    // The first open may leave its lock file behind. With that gone, a lock file found after the
    // refusal could only come from the refused open.
    std::filesystem::remove(dir / "progress.db.lock");
    // The format number of a later game: refused, and the file left alone.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Leaving WAL mode folds the log into the main file and drops the side files, so the folder
    // should hold progress.db alone. The statements run in order, and 99 is the format number that
    // the store then refuses.
    ASSERT_EQ(
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=99", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    auto refused = SqliteStore::open(path);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error.find("newer version"), std::string::npos) << refused.error;
    EXPECT_EQ(dir.files(), std::vector<std::string>{"progress.db"});

    // The second half: a lock file that was there before the open, here an empty one made by hand,
    // must outlast the same refusal.
    store_test::writeBytes(dir / "progress.db.lock", "");
    EXPECT_FALSE(SqliteStore::open(path));
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"progress.db", "progress.db.lock"}));
}

}  // namespace
