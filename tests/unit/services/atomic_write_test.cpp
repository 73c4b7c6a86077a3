// Replacing a file whole (settings, recordings, rebuilt scenes): the new bytes or the old file, never a
// mix, with its permissions kept and no temporary file left behind, whether it worked or not.

#include "platform/services/atomic_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::ScratchFolder;
namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFileAtomically, ReplacesTheBytesKeepsThePermissionsAndLeavesNothingBeside) {
    ScratchFolder dir;
    const auto file = dir.write("settings.json", "old and longer than the new text");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(engine::replaceFileAtomically(file, "new", "settings"), std::nullopt);
    EXPECT_EQ(contents(file), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings.json"});
}

TEST(ReplaceFileAtomically, AFileThatCannotBeReplacedIsReportedAndStaysAsItWas) {
    ScratchFolder dir;
    // A folder in the file's place: the rename cannot go over it.
    dir.write("taken/inside.txt", "kept");
    const auto error = engine::replaceFileAtomically(dir / "taken", "new", "the recording");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("the recording: cannot replace it"), std::string::npos) << *error;
    EXPECT_EQ(contents(dir / "taken" / "inside.txt"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"taken"});

    const auto missing = engine::replaceFileAtomically(dir / "no-such-folder" / "f", "new", "f");
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("f: cannot write a temporary file beside it"), std::string::npos) << *missing;
}

}  // namespace
