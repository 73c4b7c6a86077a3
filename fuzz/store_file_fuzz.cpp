// Fuzz target: any bytes as the progress store the game opens: a damaged, foreign or hostile SQLite
// file, with its write-ahead log when the input packs one (see scene_folder.h: "=== store.db" and
// "=== store.db-wal"; an input without markers is the database alone). Opening gives a usable store or
// a refusal that says why. A file the store does not use is kept aside byte for byte, never changed or
// lost; in a store that opens, what the game writes is there again when it is opened anew.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scene_folder.h"
#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

constexpr std::string_view kDatabase = "store.db";

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fuzzing::PackedFile> storeFiles(std::string_view input) {
    if (!input.starts_with("=== ")) return {{std::string(kDatabase), input}};
    std::vector<fuzzing::PackedFile> files;
    for (auto& file : fuzzing::unpack(input))
        if (file.name == kDatabase || file.name == std::string(kDatabase) + "-wal") files.push_back(file);
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchScenes folder(fuzzing::memoryFolder());
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto files = storeFiles(input);
    folder.fill(files);
    const fs::path path = folder.path() / kDatabase;
    std::string database;
    bool given = false;
    for (const auto& file : files)
        if (file.name == kDatabase) {
            database = std::string(file.bytes);
            given = true;
        }

    std::vector<std::string> writeErrors;
    auto opened = SqliteStore::open(path, [&](const std::string& line) { writeErrors.push_back(line); });
    if (!opened) {
        if (opened.error.empty()) __builtin_trap();  // a refusal always says why
        // A store that is not opened is not touched either.
        if (given && bytesOf(path) != database) __builtin_trap();
        return 0;
    }
    if (!opened.movedAside.empty()) {
        if (opened.warning.empty()) __builtin_trap();
        if (given && bytesOf(opened.movedAside) != database) __builtin_trap();  // kept, byte for byte
    }
    SqliteStore& store = *opened.store;
    // The keys the game reads first, whatever the file holds.
    for (const char* key : {"Unlocked", "TotalScore", "carselection", "Unlocked2", "TotalScore2"})
        (void)store.ReadInt(key), (void)store.KeyExists(key);
    const bool written = store.tryWriteInt("fuzz.check", 4711);
    opened.store.reset();

    auto again = SqliteStore::open(path);
    if (!again) {
        if (again.error.empty()) __builtin_trap();
        return 0;
    }
    // A store the game made or kept is its own: opened again, it is not moved aside, and it kept the write.
    if (!again.movedAside.empty()) __builtin_trap();
    if (written && again.store->ReadInt("fuzz.check") != 4711) __builtin_trap();
    return 0;
}
