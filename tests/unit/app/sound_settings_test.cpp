// The "sound" section of the settings file: the two volumes, a wrong entry named once and left at 1,
// each change of the player written back with the section's other entries and the other sections kept.

#include "app/sound_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

TEST(SoundSettings, ReadWithDefaultsAndEachWrongEntryNamed) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        double music, effects;
        const char* warned;  // what the warning names; empty: no warning
    };
    for (const Case& c : {
             Case{nullptr, 1, 1, ""}, Case{R"({"links": {}})", 1, 1, ""},
             Case{R"({"sound": {"music": 0.3, "effects": 0}})", 0.3, 0, ""},
             Case{R"({"sound": {"music": "loud", "effects": 0.5}})", 1, 0.5, "sound.music ignored"},
             Case{R"({"sound": {"music": 0.2, "effects": 1.5}})", 0.2, 1, "sound.effects ignored"},
             Case{R"({"sound": {"music": -1, "effects": null}})", 1, 1, "sound.music, sound.effects"},
             Case{R"({"sound": 3})", 1, 1, "\"sound\" is not an object"},
             Case{"{\"sound\": {\"music\": 0.5,\n", 1, 1, ""},  // reported by the links, once
         }) {
        const auto file = c.text ? dir.write("settings.json", c.text) : dir / "absent.json";
        const auto read = app::readSoundSettings(file);
        const std::string what = c.text ? c.text : "no file";
        EXPECT_DOUBLE_EQ(read.levels.music, c.music) << what;
        EXPECT_DOUBLE_EQ(read.levels.effects, c.effects) << what;
        if (*c.warned) {
            EXPECT_NE(read.warning.find(c.warned), std::string::npos) << what << ": " << read.warning;
            EXPECT_NE(read.warning.find(file.string()), std::string::npos) << read.warning;
        } else {
            EXPECT_EQ(read.warning, "") << what;
        }
    }
}

TEST(SoundSettings, AChangeIsKeptBesideEverythingElseAndABrokenFileIsLeftAlone) {
    ScratchFolder dir;
    const auto file = dir.write(
        "settings.json", R"({"links": {"storePage": "https://example.org"}, "sound": {"balance": -2}})");
    engine::SoundLevels levels;
    std::ostringstream err;
    app::keepSoundLevels(file, true, levels, err);
    EXPECT_EQ(err.str(), "");
    ASSERT_TRUE(levels.keep);
    levels.music = 0.4;
    levels.effects = 0;
    levels.keep(levels);
    const auto written = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(written["links"]["storePage"], "https://example.org");
    EXPECT_EQ(written["sound"]["balance"], -2);
    // The next run starts where the player left off.
    engine::SoundLevels next;
    app::keepSoundLevels(file, false, next, err);
    EXPECT_DOUBLE_EQ(next.music, 0.4);
    EXPECT_DOUBLE_EQ(next.effects, 0);
    EXPECT_FALSE(next.keep);  // scenarios never write the file

    const std::string broken = "{\"sound\": {\"music\": 0.5,\n";
    const auto brokenFile = dir.write("broken.json", broken);
    EXPECT_TRUE(app::writeSoundSettings(brokenFile, levels));
    EXPECT_EQ(readFile(brokenFile), broken);
}

}  // namespace
