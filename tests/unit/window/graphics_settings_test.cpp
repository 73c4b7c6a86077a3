// The "graphics" section of the shared settings file: read with defaults and warnings, written back
// with every other section kept, and a file that does not parse never written over.

#include "app/graphics_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

// No settings come back in both cases here, and a missing file also leaves the warning empty. That
// empty warning is what separates it from a file that does not parse, which gives no settings
// either but does warn.
TEST(GraphicsSettings, AFileWithoutTheSectionOrWithoutTheFileGivesNone) {
    ScratchFolder dir;
    EXPECT_FALSE(app::readGraphicsSettings(dir / "absent.json").settings);
    EXPECT_EQ(app::readGraphicsSettings(dir / "absent.json").warning, "");
    const auto links = dir.write("links.json", R"({"links": {"rate": "https://example.org"}})");
    EXPECT_FALSE(app::readGraphicsSettings(links).settings);
}

TEST(GraphicsSettings, ValuesAreReadAndBadOnesNamedAndLeftAtTheirDefaults) {
    ScratchFolder dir;
    const auto file = dir.write("s.json", R"({"graphics": {"shadows": false, "shadowMapSize": 1024,
        "resolutionScale": 0.5, "chosen": "automatic", "renderer": "llvmpipe"}})");
    auto read = app::readGraphicsSettings(file);
    ASSERT_TRUE(read.settings);
    EXPECT_FALSE(read.settings->shadows);
    EXPECT_EQ(read.settings->shadowMapSize, 1024);
    EXPECT_DOUBLE_EQ(read.settings->resolutionScale, 0.5);
    EXPECT_EQ(read.settings->chosen, "automatic");
    EXPECT_EQ(read.settings->renderer, "llvmpipe");
    EXPECT_EQ(read.warning, "");

    // The string is the wrong type for a boolean, while the two numbers have the right type and
    // are refused for their size.
    const auto bad = dir.write("bad.json", R"({"graphics": {"shadows": "yes", "shadowMapSize": 99999,
        "resolutionScale": 0.1}})");
    read = app::readGraphicsSettings(bad);
    ASSERT_TRUE(read.settings);
    // The expected values come from a default-constructed struct, so changing a default does not
    // break this test.
    const app::GraphicsSettings defaults;
    EXPECT_EQ(read.settings->shadows, defaults.shadows);
    EXPECT_EQ(read.settings->shadowMapSize, defaults.shadowMapSize);
    EXPECT_EQ(read.settings->resolutionScale, defaults.resolutionScale);
    EXPECT_NE(read.warning.find(bad.string()), std::string::npos) << read.warning;
    // One warning covers all the bad values, so the match depends on the order of the names and on
    // the comma between them.
    EXPECT_NE(read.warning.find("shadows, shadowMapSize, resolutionScale ignored"), std::string::npos)
        << read.warning;
}

// Anti-aliasing: the file's own samples when it gives them, else none on a software renderer and four
// on a GPU; a value out of range is named and left to the renderer's default; only given values are
// written back.
TEST(GraphicsSettings, MultisamplesAreTheFilesOrTheRenderersDefault) {
    ScratchFolder dir;
    struct Case {
        const char* section;
        int software, gpu;
        bool warned;
    };
    const Case cases[] = {
        {R"({"shadows": true})", 0, 4, false},       {R"({"multisamples": 8})", 8, 8, false},
        {R"({"multisamples": 0})", 0, 0, false},     {R"({"multisamples": 64})", 0, 4, true},
        {R"({"multisamples": "many"})", 0, 4, true}, {R"({"multisamples": 2.5})", 0, 4, true},
    };
    for (const Case& c : cases) {
        const auto file = dir.write("m.json", std::string(R"({"graphics": )") + c.section + "}");
        const auto read = app::readGraphicsSettings(file);
        ASSERT_TRUE(read.settings) << c.section;
        EXPECT_EQ(app::multisamplesFor(*read.settings, true), c.software) << c.section;
        EXPECT_EQ(app::multisamplesFor(*read.settings, false), c.gpu) << c.section;
        EXPECT_EQ(read.warning.find("multisamples ignored") != std::string::npos, c.warned)
            << c.section << ": " << read.warning;
        ASSERT_FALSE(app::writeGraphicsSettings(file, *read.settings));
        const auto written = nlohmann::json::parse(readFile(file))["graphics"];
        EXPECT_EQ(written.contains("multisamples"), read.settings->multisamples >= 0) << c.section;
    }
    EXPECT_EQ(app::multisamplesFor(app::softwareRendererChoice("llvmpipe"), true), 0);
}

TEST(GraphicsSettings, WritingKeepsTheOtherSectionsAndMakesTheFolder) {
    ScratchFolder dir;
    const auto file =
        dir.write("s.json", R"({"links": {"rate": "https://example.org"}, "graphics": {"shadows": true}})");
    app::GraphicsSettings chosen = app::softwareRendererChoice("llvmpipe (LLVM 15.0.6, 256 bits)");
    // The write returns an optional error text, so an empty result means success.
    ASSERT_FALSE(app::writeGraphicsSettings(file, chosen));
    // The file is parsed directly here because readGraphicsSettings gives back nothing about the
    // links section.
    const auto doc = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(doc["links"]["rate"], "https://example.org");
    EXPECT_EQ(doc["graphics"]["chosen"], "automatic");
    EXPECT_EQ(doc["graphics"]["shadowMapSize"], chosen.shadowMapSize);
    auto back = app::readGraphicsSettings(file);
    ASSERT_TRUE(back.settings);
    EXPECT_EQ(back.settings->renderer, "llvmpipe (LLVM 15.0.6, 256 bits)");

    // The test creates neither config nor truckgame, so the write succeeds only if it makes both
    // levels itself.
    const auto fresh = dir / "config" / "truckgame" / "settings.json";
    ASSERT_FALSE(app::writeGraphicsSettings(fresh, app::GraphicsSettings{}));
    EXPECT_TRUE(app::readGraphicsSettings(fresh).settings);
}

TEST(GraphicsSettings, AFileThatDoesNotParseIsNeverWrittenOver) {
    ScratchFolder dir;
    // The first text is cut off and the last is not JSON. The middle one is valid JSON, but an
    // array has no named sections to keep, so it is treated the same way.
    for (const char* text : {"{\"links\": {", "[1, 2]", "not json"}) {
        const auto file = dir.write("broken.json", text);
        const auto read = app::readGraphicsSettings(file);
        EXPECT_FALSE(read.settings);
        EXPECT_NE(read.warning.find(file.string()), std::string::npos) << read.warning;
        const auto error = app::writeGraphicsSettings(file, app::GraphicsSettings{});
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find("left as it is"), std::string::npos) << *error;
        // The whole text is compared, so even a rewrite that only changed the spacing would fail.
        EXPECT_EQ(readFile(file), text);
    }
}

}  // namespace

// The settings page's quality rungs: each is found again by its name, the anti-aliasing is left as it
// was, values of the file that are no rung read as "Custom", and the game's own pick reads as
// "Automatic" even where its values are a rung's.
TEST(GraphicsQualityRungs, EachRungIsFoundAgainAndOtherValuesAreCustom) {
    app::GraphicsSettings base;
    base.multisamples = 8;
    for (const char* rung : {"High", "Medium", "Low"}) {
        const auto s = app::qualityRung(rung, base);
        EXPECT_EQ(app::qualityRungOf(s), rung);
        EXPECT_EQ(s.multisamples, 8) << rung;
    }
    EXPECT_FALSE(app::qualityRung("Low", base).shadows);
    EXPECT_LT(app::qualityRung("Medium", base).resolutionScale, 1.0);
    app::GraphicsSettings odd;
    odd.resolutionScale = 0.3;
    EXPECT_EQ(app::qualityRungOf(odd), "Custom");
    app::GraphicsSettings picked = app::qualityRung("Medium", base);
    picked.chosen = "automatic";
    EXPECT_EQ(app::qualityRungOf(picked), "Automatic");
    EXPECT_EQ(app::qualityRungOf(app::softwareRendererChoice("llvmpipe")), "Automatic");
}
