// A store the player cannot write is refused in plain words, naming the path and the permissions, and
// the refusal leaves the files as they were, with no lock file beside them.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/sqlite_store.h"
#include "unit/store/store_test_support.h"

namespace {

using engine::SqliteStore;
using store_test::TempDir;
namespace fs = std::filesystem;

// Runs `body` in a child that permissions apply to: root writes anything, so as root the child becomes
// "nobody" first. The files keep their owner, so a file of mode 0444 is read-only either way.
store_test::ChildOutcome asPlayer(const std::function<std::string()>& body) {
    return store_test::runInChild([&]() -> std::string {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "cannot become nobody";
        return body();
    });
}

TEST(StorePermissions, AReadOnlyStoreFileIsRefusedSayingSo) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        auto opened = SqliteStore::open(path);
        ASSERT_TRUE(opened) << opened.error;
        opened.store->WriteInt("score", 40);
    }
    fs::remove(dir / "progress.db.lock");
    const std::string before = store_test::readBytes(path);
    ::chmod(dir.path().c_str(), 0777);  // the folder takes new files; only the store file is read-only
    ::chmod(path.c_str(), 0444);

    auto outcome = asPlayer([&]() -> std::string {
        auto opened = SqliteStore::open(path);
        if (opened) return "opened a read-only store";
        return opened.error;
    });
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.errorOutput;
    const std::string& error = outcome.report;
    EXPECT_EQ(error.rfind("cannot open store " + path.string() + ": the file " + path.string() +
                              " cannot be written: Permission denied (r--r--r--, owned by ",
                          0),
              0u)
        << error;
    EXPECT_NE(error.find("; the game runs as "), std::string::npos) << error;
    EXPECT_EQ(error.find("disk I/O error"), std::string::npos) << error;
    EXPECT_EQ(dir.files(), std::vector<std::string>{"progress.db"}) << "no lock file, no WAL";
    EXPECT_TRUE(store_test::sameBytes(store_test::readBytes(path), before));
}

TEST(StorePermissions, AStoreInAFolderThatTakesNoFilesIsRefusedSayingSo) {
    TempDir dir;
    const auto folder = dir / "saves";
    fs::create_directory(folder);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    const auto path = folder / "progress.db";

    auto outcome = asPlayer([&]() -> std::string {
        auto opened = SqliteStore::open(path);
        if (opened) return "opened a store in a read-only folder";
        return opened.error;
    });
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.errorOutput;
    EXPECT_EQ(outcome.report.rfind("cannot open store " + path.string() + ": its folder " + folder.string() +
                                       " cannot be written (the store keeps its journal there): Permission "
                                       "denied (r-xr-xr-x, owned by ",
                                   0),
              0u)
        << outcome.report;
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace

namespace {

// A process out of file descriptors is told so: "Too many open files", not a store that cannot be read
// or opened for no stated reason. Tried with a store to create and with one that exists.
TEST(StorePermissions, RunningOutOfFileDescriptorsIsNamedAsSuch) {
    TempDir dir;
    const auto path = dir / "progress.db";
    for (bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "an existing store" : "a store to create");
        if (exists) {
            ASSERT_TRUE(SqliteStore::open(path)) << "a store to find";
        }
        auto outcome = store_test::runInChild([&]() -> std::string {
            // One descriptor free, which the store's lock file takes: the store's own file finds none.
            const int free = ::dup(0);
            if (free < 0) return "no descriptor to start with";
            ::close(free);
            const rlimit none{static_cast<rlim_t>(free + 1), static_cast<rlim_t>(free + 1)};
            if (::setrlimit(RLIMIT_NOFILE, &none) != 0) return "setrlimit failed";
            auto opened = SqliteStore::open(path);
            if (opened) return "opened with no descriptor free";
            if (opened.error.find("Too many open files") == std::string::npos) return "told: " + opened.error;
            return "";
        });
        ASSERT_TRUE(WIFEXITED(outcome.status));
        EXPECT_EQ(outcome.report, "");
    }
}

}  // namespace
