// The examples in docs/scene-format.md are real: every complete scene file shown there loads, and the
// build list shown there opens.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/scenefile/json_scene_library.h"
#include "scene_file_support.h"

namespace scenefile_test {
namespace {

// Cuts the guide into the texts that lie between a "```json" line and the next "```". If the guide
// can't be read, the text stays empty and no blocks come back, which the callers notice because
// they check how many blocks they used.
std::vector<std::string> jsonBlocks() {
    std::ifstream in(fs::path(TRUCKGAME_TEST_DATA) / ".." / ".." / "docs" / "scene-format.md");
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> blocks;
    constexpr std::string_view open = "```json\n", close = "```";
    for (auto start = doc.find(open); start != std::string::npos; start = doc.find(open, start)) {
        start += open.size();
        const auto end = doc.find(close, start);
        // A block without a closing fence ends the scan and is dropped.
        if (end == std::string::npos) break;
        blocks.push_back(doc.substr(start, end - start));
        // The search resumes past the closing fence, so start sits on unread text.
        start = end + close.size();
    }
    return blocks;
}

TEST_F(SceneFileTest, EveryCompleteSceneInTheFormatGuideLoads) {
    int scenes = 0;
    for (const auto& block : jsonBlocks()) {
        // An empty block fails the first check, so front() is never called on an empty string.
        // Fragments that don't begin with a brace are skipped.
        if (block.find("\"objects\"") == std::string::npos || block.front() != '{') continue;
        ++scenes;
        auto built = load(block);
        EXPECT_TRUE(built.scene) << built.error << "\n" << block;
    }
    EXPECT_GE(scenes, 2);
}

TEST(FormatGuide, TheBuildListShownOpens) {
    ScenesFolder folder;
    int lists = 0;
    for (const auto& block : jsonBlocks()) {
        if (block.find("\"scenes\"") == std::string::npos) continue;
        ++lists;
        folder.write("build.json", block);
        for (const char* file : {"splash.json", "menu.json", "levels1.json", "city.json", "levels2.json"})
            folder.write(file, R"({"objects": []})");
        auto opened = engine::JsonSceneLibrary::open(folder.path());
        // The message is built only when the check fails. On success the variant holds the
        // library, and std::get of the string would throw.
        EXPECT_TRUE(std::holds_alternative<std::unique_ptr<engine::JsonSceneLibrary>>(opened))
            << std::get<std::string>(opened);
    }
    EXPECT_EQ(lists, 1);
}

}  // namespace
}  // namespace scenefile_test
