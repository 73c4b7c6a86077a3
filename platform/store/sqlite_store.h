#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/store_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's progress on disk: one SQLite file, integers under text keys.
//
// Reads come from a map loaded when the store opens; the level managers read every frame. A write outside
// a write group is its own transaction; the writes of a group are one transaction, made when the group
// ends. Either is committed to the WAL with synchronous=FULL, so it has reached the disk when it returns
// and survives both a killed process and a power cut. A write that fails is never taken as done: it is
// logged with the key and the file, and the map keeps what the file holds.
//
// Main thread only, like every other store access of the game.
class SqliteStore final : public KeyValueStore {
  public:
    // Receives one line per failed write, in addition to stderr (the game attaches its debug log).
    using ErrorSink = std::function<void(const std::string&)>;

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // empty when the store could not be opened
        std::string error;                   // why not, when `store` is empty
        // Set when the file at the path was not a usable store and was moved aside (it names where to);
        // the caller shows it on stderr and in the debug log.
        std::string warning;
        // The file that was moved aside, kept for the player (and for support); empty when none was.
        std::filesystem::path movedAside;

        explicit operator bool() const { return store != nullptr; }
    };

    // Opens the store at `path`, creating it and its folders when absent. A file that is damaged or
    // belongs to another program is never deleted or written over: it is renamed to
    // "<path>.damaged-<time>" or "<path>.foreign-<time>" with its side files, and a fresh store takes its
    // place. A store held by another running copy of the game gives an error at once. Throws nothing.
    static OpenResult open(const std::filesystem::path& path, ErrorSink onWriteError = {}) noexcept;

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int ReadInt(std::string_view key) const override;
    void WriteInt(std::string_view key, int value) override;
    bool KeyExists(std::string_view key) const override;

    // WriteInt that also tells the caller: false when the value could not be made durable. Inside a
    // write group the value is only taken in; endWriteGroup tells whether the group was saved.
    bool tryWriteInt(std::string_view key, int value);

    void beginWriteGroup() override { ++groupDepth_; }
    void endWriteGroup() override;
    // Commits the writes held back by the groups open now, as one transaction; false when it failed (each
    // value is then reported and the map holds what the file holds). Groups stay open.
    bool commitHeldWrites();

    void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
    const std::filesystem::path& path() const { return path_; }

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

    struct Connection;

    SqliteStore(std::filesystem::path path, StoreLock lock, Connection connection, ErrorSink sink);
    static OpenResult openChecked(const std::filesystem::path& path, ErrorSink sink) noexcept;
    // Takes the lock over into the store when it opens; leaves it with the caller on refusal.
    static OpenResult openLocked(const std::filesystem::path& path, StoreLock& lock, ErrorSink sink);
    static Connection connect(const std::filesystem::path& path);

    void reportWriteFailure(std::string_view key, int value, const std::string& reason);
    void reloadValue(std::string_view key);
    // One upsert on the open connection; empty on success, else why not.
    std::string upsert(std::string_view key, int value);

    std::filesystem::path path_;
    StoreLock lock_;  // let go only after ~SqliteStore has closed the connection
    sqlite3* db_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* select_;
    ValueMap values_;
    ErrorSink errorSink_;
    int groupDepth_ = 0;
    struct HeldWrite {
        std::string key;
        int value;
        std::optional<int> before;  // what the file held, put back should the commit fail
    };
    // The open groups' writes, in the order made; a key written twice keeps its last value.
    std::vector<HeldWrite> held_;
};

}  // namespace engine
