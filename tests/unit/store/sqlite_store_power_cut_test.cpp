// A power cut at any moment loses no write that WriteInt acknowledged, and the store still opens. The
// store runs over a VFS that wraps SQLite's own and drops or tears, at a chosen moment, every write that
// was not yet synced (power_cut_vfs.h); the cut points cover the creation of the store, single writes,
// overwrites, the checkpoint when it closes and its reopening.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/store/sqlite_store.h"
#include "unit/store/power_cut_vfs.h"
#include "unit/store/quiet_stderr.h"
#include "unit/store/store_test_support.h"

namespace {

using engine::SqliteStore;
using power_cut::PowerCutVfs;
using store_test::TempDir;

// What the player's progress should hold, as far as WriteInt said.
struct Acknowledged {
    std::map<std::string, int> values;
    // The write that was under way when the power went: either value may be on the disk.
    std::optional<std::pair<std::string, int>> inFlight;
};

constexpr int kSessions = 3;
constexpr int kWritesPerSession = 32;

// Sessions of the game: a new store with first writes and overwrites, closed (which checkpoints the WAL
// into the file), then reopened for more, twice. Stops at the first write that fails, as the power is gone.
void playSessions(const std::filesystem::path& path, Acknowledged& acked) {
    int step = 0;
    for (int session = 0; session < kSessions; ++session) {
        auto opened = SqliteStore::open(path);
        if (!opened) return;
        SqliteStore& store = *opened.store;
        store.setErrorSink([](const std::string&) {});
        for (int i = 0; i < kWritesPerSession; ++i, ++step) {
            // Fresh keys and overwrites of earlier ones, never the value a key already holds.
            const std::string key = i % 3 == 2 ? "k" + std::to_string(i / 3)
                                               : "s" + std::to_string(session) + "-" + std::to_string(i);
            const int value = 1000 * session + step + 1;
            acked.inFlight = {key, value};
            if (!store.tryWriteInt(key, value)) return;
            acked.values[key] = value;
            acked.inFlight.reset();
        }
    }
}

TEST(StorePowerCut, EveryAcknowledgedWriteSurvivesACutAtAnyMoment) {
    // A run without a cut counts the moments there are.
    long long moments = 0;
    {
        TempDir dir;
        PowerCutVfs vfs;
        Acknowledged acked;
        playSessions(dir / "progress.db", acked);
        moments = vfs.operations();
        // Per session two thirds fresh keys; the overwrites come back to the same few keys every session.
        ASSERT_EQ(acked.values.size(),
                  static_cast<size_t>(kSessions * (kWritesPerSession - kWritesPerSession / 3) +
                                      kWritesPerSession / 3))
            << "the sessions ran to their end";
    }
    ASSERT_GT(moments, 100);

    // Every moment when there are few, otherwise a few hundred spread over them all.
    constexpr long long kMostCuts = 400;
    const long long stride = std::max<long long>(1, moments / kMostCuts);
    int cuts = 0;
    for (long long at = 0; at < moments; at += stride, ++cuts) {
        SCOPED_TRACE("power cut at moment " + std::to_string(at) + " of " + std::to_string(moments));
        TempDir dir;
        const auto path = dir / "progress.db";
        Acknowledged acked;
        {
            PowerCutVfs vfs;
            vfs.cutAt(at);
            {
                store_test::QuietStderr quiet;
                playSessions(path, acked);
            }
            ASSERT_TRUE(vfs.powerIsOff());
            // Each third cut loses all it can, each third keeps all; the others draw for every write.
            std::mt19937 random(static_cast<unsigned>(at));
            const auto fate = at % 3 == 0   ? PowerCutVfs::Fate::allLost
                              : at % 3 == 1 ? PowerCutVfs::Fate::allKept
                                            : PowerCutVfs::Fate::random;
            vfs.applyCut(random, fate);
        }

        auto opened = SqliteStore::open(path);
        ASSERT_TRUE(opened) << opened.error;
        // Not moved aside either: a store reset after a power cut would lose the acknowledged writes.
        ASSERT_EQ(opened.warning, "");
        const SqliteStore& store = *opened.store;
        for (const auto& [key, value] : acked.values) {
            if (acked.inFlight && acked.inFlight->first == key) continue;
            ASSERT_EQ(store.ReadInt(key), value) << key << " was acknowledged";
        }
        if (acked.inFlight) {
            const auto& [key, value] = *acked.inFlight;
            const auto before = acked.values.find(key);
            const int now = store.ReadInt(key);
            if (before == acked.values.end())
                EXPECT_TRUE(!store.KeyExists(key) || now == value) << key << " holds " << now;
            else
                EXPECT_TRUE(now == before->second || now == value) << key << " holds " << now;
        }
    }
    EXPECT_GE(cuts, std::min<long long>(moments, 200));
    RecordProperty("cuts", cuts);
    RecordProperty("moments", static_cast<int>(moments));
}

}  // namespace
