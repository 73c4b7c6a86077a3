#pragma once

// File-level chores of the progress store: the names of SQLite's side files, creating folders so that they
// survive a power cut, and moving a file that is not a usable store out of the way without losing a byte.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::store_files {

// The files SQLite keeps next to a database: they belong to it and must travel with it.
std::vector<std::filesystem::path> sideFiles(const std::filesystem::path& database);
bool anySideFileExists(const std::filesystem::path& database);

// Why a store at `database` could not be opened for writing, told before anything is made beside it:
// the path names something other than a file, the file is read-only for this user, or its folder takes no
// new files (SQLite's WAL and the lock live there). The cause names the path and, for a permission, who
// may write it. Empty when nothing stands in the way. Looks only; opens nothing.
std::string whyNotWritable(const std::filesystem::path& database);

// Creates the missing parent folders of `file` and makes their entries durable. Empty on success.
std::string createParentFolders(const std::filesystem::path& file);

// fsync of a folder, so renames and newly created entries in it survive a power cut. Empty on success.
std::string syncFolder(const std::filesystem::path& folder);

// Renames `database` (if present) and its side files to "<database>.<label>-YYYYMMDD-HHMMSS", with a
// counter appended when that name is taken; never overwrites anything. The side files keep SQLite's
// suffixes, so the moved copy still opens with its WAL. Returns the new name, or sets `error`.
std::filesystem::path moveAside(const std::filesystem::path& database, const std::string& label,
                                std::string& error);

// Renames one file (the store's own calls, which a power-cut test can stand between). Empty on success.
std::string renameEntry(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes `database` and its side files, durably; for scratch files that never held anything. Empty on
// success.
std::string removeWithSideFiles(const std::filesystem::path& database);

}  // namespace engine::store_files
