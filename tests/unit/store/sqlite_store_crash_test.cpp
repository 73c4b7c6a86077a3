// Every write that returned is on the disk, and a store killed at any moment still opens.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/store/sqlite_store.h"
#include "unit/store/store_test_support.h"

namespace {

using engine::SqliteStore;
using store_test::TempDir;

int valueFor(int i) {
    return i * 7 - 3;
}

TEST(StoreCrash, WritesSurviveAKillRightAfterWriteInt) {
    TempDir dir;
    const auto path = dir / "progress.db";
    auto outcome = store_test::runInChild([&]() -> std::string {
        auto opened = SqliteStore::open(path);
        if (!opened) return opened.error;
        for (int i = 0; i < 50; ++i) opened.store->WriteInt("k" + std::to_string(i), valueFor(i));
        opened.store->WriteInt("k0", 1234);  // an overwrite, too
        std::raise(SIGKILL);
        return "still alive";
    });
    ASSERT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGKILL) << outcome.report;

    auto opened = SqliteStore::open(path);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.warning, "");
    EXPECT_EQ(opened.store->ReadInt("k0"), 1234);
    for (int i = 1; i < 50; ++i) EXPECT_EQ(opened.store->ReadInt("k" + std::to_string(i)), valueFor(i)) << i;
}

// The child writes without end and tells the parent after each WriteInt has returned; the parent kills
// it at a different moment each round, including while the store is still being created.
TEST(StoreCrash, KilledAtAnyMomentTheStoreOpensWithEveryAcknowledgedWrite) {
    TempDir dir;
    const auto path = dir / "progress.db";
    const int delaysMicros[] = {0, 50, 200, 500, 1000, 2000, 4000, 8000, 15000, 30000};
    int round = 0;
    for (int delay : delaysMicros) {
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(delay) + " us");
        // Half the rounds start from nothing, so the kill can land inside the creation of the store.
        if (round++ % 2 == 0) std::filesystem::remove(path);
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            auto opened = SqliteStore::open(path);
            if (!opened) ::_exit(3);
            for (int i = 0;; ++i) {
                opened.store->WriteInt("r" + std::to_string(round) + "-" + std::to_string(i), valueFor(i));
                if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(acks[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        const std::string ackBytes = store_test::drain(acks[0]);
        ::close(acks[0]);
        const int acknowledged = static_cast<int>(ackBytes.size() / sizeof(int));

        auto opened = SqliteStore::open(path);
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_EQ(opened.warning, "");
        for (int i = 0; i < acknowledged; ++i)
            ASSERT_EQ(opened.store->ReadInt("r" + std::to_string(round) + "-" + std::to_string(i)),
                      valueFor(i))
                << "write " << i << " of " << acknowledged << " acknowledged ones is missing";
        // One more may have reached the disk before its acknowledgement did; if so it is whole.
        const std::string next = "r" + std::to_string(round) + "-" + std::to_string(acknowledged);
        if (opened.store->KeyExists(next)) {
            EXPECT_EQ(opened.store->ReadInt(next), valueFor(acknowledged));
        }
        EXPECT_FALSE(
            opened.store->KeyExists("r" + std::to_string(round) + "-" + std::to_string(acknowledged + 1)));
    }
}

}  // namespace
