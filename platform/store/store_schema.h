#pragma once

// What a progress store file looks like on disk, and the checks that tell ours from damaged or foreign
// files. Internal to platform/store: nothing outside it talks to SQLite.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::store_schema {

// "TRKG" in SQLite's application_id header field: marks a file as this game's store, so that some other
// program's database dropped at our path is recognised as foreign instead of being written into.
inline constexpr std::int32_t kApplicationId = 0x54524B47;
// user_version; raise it with a migration if the table ever changes.
inline constexpr int kSchemaVersion = 1;

struct Verdict {
    enum class Kind {
        usable,    // our store, in good shape
        damaged,   // not a readable SQLite file, or our store failing its checks: move aside
        foreign,   // a sound SQLite database that is not ours: move aside
        unusable,  // cannot be judged or used for a reason that is not the file's fault: report, touch
                   // nothing
    };
    Kind kind = Kind::usable;
    std::string detail;  // why, for the player's log; empty when usable
};

// Looks at the 100-byte SQLite header without opening the file with SQLite, so garbage and foreign
// files are recognised before SQLite could touch them (a hot journal beside them would be rolled back).
Verdict checkHeader(const std::filesystem::path& file);

// Runs on a connection to a file whose header passed: schema version, table shape, quick_check.
Verdict checkContents(sqlite3* db);

// SQLite's message for a failed call, with the system's cause when there was one ("disk I/O error
// (Permission denied)").
std::string describeError(sqlite3* db, int rc);

// Turns a failed SQLite call into a verdict: corruption means damaged, anything else unusable.
Verdict verdictFromError(sqlite3* db, int rc, const std::string& what);

// Writes a complete, empty store at `file`, which must not exist. Synced when this returns.
// Empty on success, otherwise why not.
std::string createStoreFile(const std::filesystem::path& file);

}  // namespace engine::store_schema
