// Two running copies of the game must not write one store: the second gets a clear error, not a hang.

#include <gtest/gtest.h>

#include <csignal>

#include "platform/store/sqlite_store.h"
#include "unit/store/store_test_support.h"

namespace {

using engine::SqliteStore;
using store_test::TempDir;

// The tests compare the whole error text, so a change to the store's wording must be made here
// too.
std::string inUseMessage(const std::filesystem::path& path) {
    return "store " + path.string() + " is in use by another running copy of the game";
}

TEST(StoreLock, SecondOpenIsRefusedUntilTheFirstCloses) {
    TempDir dir;
    const auto path = dir / "progress.db";
    auto first = SqliteStore::open(path);
    ASSERT_TRUE(first) << first.error;
    first.store->WriteInt("score", 12);

    // The refusal must also work within one process, where POSIX fcntl locks do not conflict with
    // each other.
    auto second = SqliteStore::open(path);
    EXPECT_FALSE(second);
    EXPECT_EQ(second.error, inUseMessage(path));
    EXPECT_EQ(first.store->ReadInt("score"), 12);
    EXPECT_TRUE(first.store->tryWriteInt("score", 13)) << "the refused open must not disturb the holder";

    // Destroying the store releases it; otherwise first would hold it until the test ends.
    first.store.reset();
    auto third = SqliteStore::open(path);
    ASSERT_TRUE(third) << third.error;
    EXPECT_EQ(third.store->ReadInt("score"), 13);
}

TEST(StoreLock, HeldByAnotherProcessAndReleasedWhenItIsKilled) {
    TempDir dir;
    const auto path = dir / "progress.db";
    // The child reports through ready whether it opened the store, then blocks reading release,
    // which keeps the store open.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = SqliteStore::open(path);
        char state = opened ? 'y' : 'n';
        ssize_t ignored = ::write(ready[1], &state, 1);
        (void)ignored;
        char wait;
        ignored = ::read(release[0], &wait, 1);  // until the parent is done or gone
        ::_exit(0);
    }
    char state = 0;
    // Waiting for this byte orders the two opens: the parent tries only once the child holds the
    // store.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'y');

    auto refused = SqliteStore::open(path);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, inUseMessage(path));

    ::kill(child, SIGKILL);
    // Waiting for the child to end comes before the next open, because its locks go only when the
    // process does.
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);

    auto after = SqliteStore::open(path);
    EXPECT_TRUE(after) << after.error;
    // A killed holder must not make the store look damaged.
    EXPECT_EQ(after.warning, "");
}

}  // namespace
