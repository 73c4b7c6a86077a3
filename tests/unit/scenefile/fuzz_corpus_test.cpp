// The fuzzer's seed corpus stays meaningful: seeds named broken_* are refused with one clean message, the
// others load. The fuzzer itself only checks that nothing crashes.

#include <gtest/gtest.h>

#include "scene_file_support.h"

namespace scenefile_test {
namespace {

TEST_F(SceneFileTest, EverySeedOfTheFuzzCorpusLoadsOrIsCleanlyRefused) {
    const fs::path corpus = fs::path(TRUCKGAME_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "scene";
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        ++seeds;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto built = load(text);
        if (name.starts_with("broken_")) {
            EXPECT_FALSE(built.scene);
            EXPECT_TRUE(built.error.starts_with("test.json: ")) << built.error;
            EXPECT_EQ(built.error.find('\n'), std::string::npos) << built.error;
        } else {
            EXPECT_TRUE(built.scene) << built.error;
        }
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
}  // namespace scenefile_test
