// The settings file and the menu's links in it: read, filled with the shipped links on a first run,
// every other section kept, and a file that does not read as settings left exactly as it is.

#include "platform/scenefile/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "app/link_settings.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

// Takes the settings file through a first run, a later run, a partly filled file, broken files and
// a folder in its place. loadLinks returns the links by name, with the shipped address wherever
// the file gives none, and puts its complaints on the stream it is handed. Its second argument
// says whether it may write the file. Each test that loads links works in a scratch folder and
// compares the file's content or existence afterwards as well as the links returned. kStore is the
// shipped store address, expected whenever no other was given.
const std::string kStore = "https://truckgame.example/store";

// One environment variable set (or unset) for one test.
class EnvOverride {
  public:
    // A null value unsets the variable, which is not the same as setting it to "". The old value
    // is copied before the change, as the pointer from getenv may not survive it.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Kept as a pointer, not copied, so the name must outlive this object; the callers pass
    // literals.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(SettingsFile, TheDefaultPathFollowsTheXdgRule) {
    // An XDG_CONFIG_HOME that is unset, empty or relative is passed over for .config under HOME.
    // If HOME is no absolute path either, there is no path at all.
    struct Case {
        const char* config;
        const char* home;
        std::optional<std::string> path;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/truckgame/settings.json"},
        {nullptr, "/home/p", "/home/p/.config/truckgame/settings.json"},
        {"relative/cfg", "/home/p", "/home/p/.config/truckgame/settings.json"},
        {"", "/home/p", "/home/p/.config/truckgame/settings.json"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        // Both overrides last for one round of the loop, so the path must be asked for before they
        // go out of scope.
        EnvOverride config("XDG_CONFIG_HOME", c.config);
        EnvOverride home("HOME", c.home);
        auto path = engine::defaultSettingsPath();
        EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, c.path);
    }
}

TEST(SettingsFile, AFirstRunWritesTheShippedLinks) {
    ScratchFolder dir;
    // The truckgame folder does not exist yet, so the load has to create it along with the file.
    const auto path = dir / "truckgame" / "settings.json";
    std::ostringstream err;
    const auto links = app::loadLinks(path, true, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(links.at("storePage"), kStore);
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto written = nlohmann::json::parse(readFile(path));
    EXPECT_EQ(written["links"]["storePage"], kStore);
    EXPECT_EQ(written["links"].size(), 5u);
    // Nothing but the file itself is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "truckgame"),
                            std::filesystem::directory_iterator()),
              1);
    // The next run reads what is there and writes nothing new.
    const auto before = readFile(path);
    EXPECT_EQ(app::loadLinks(path, true, err), links);
    // Compared as text, so even a rewrite with the same values in another layout would fail.
    EXPECT_EQ(readFile(path), before);
}

TEST(SettingsFile, GivenLinksWinAndOtherSectionsAreKept) {
    ScratchFolder dir;
    // The file has one link of its own, one under a name that is not shipped, and lacks the rest,
    // so the load has something to add and must write.
    const auto path = dir.write("settings.json", R"({
  "graphics": {"fullscreen": true, "scale": 1.5, "size": [1280, 720], "name": "caf\u00e9"},
  "links": {"storePage": "https://shop.example/truck", "extra": "kept"}
})");
    std::ostringstream err;
    const auto links = app::loadLinks(path, true, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(links.at("storePage"), "https://shop.example/truck");
    EXPECT_EQ(links.at("privacyPolicy"), "https://truckgame.example/privacy");
    const auto written = nlohmann::json::parse(readFile(path));
    // Compared as parsed values, so the accented letter may be written back either escaped or
    // plain.
    EXPECT_EQ(
        written["graphics"],
        nlohmann::json::parse(R"({"fullscreen": true, "scale": 1.5, "size": [1280, 720], "name": "café"})"));
    EXPECT_EQ(written["links"]["storePage"], "https://shop.example/truck");
    EXPECT_EQ(written["links"]["extra"], "kept");
    EXPECT_EQ(written["links"]["truckGame"], "https://truckgame.example/games/truck-cargo");
    // Sections keep their order: the other owner's first.
    EXPECT_LT(readFile(path).find("graphics"), readFile(path).find("links"));
}

// Each broken form is reported once, with the file and its line, and the file is not touched.
TEST(SettingsFile, AFileThatDoesNotReadAsSettingsIsLeftAlone) {
    struct Case {
        const char* what;
        const char* text;
        const char* reported;  // part of the one line on stderr
    } cases[] = {
        {"a syntax error", "{\n  \"links\": {\n    \"storePage\": \"https://a.example\",\n  }\n}\n",
         "line 4"},
        {"not an object", "[1, 2]\n", "line 1"},
        {"a link that is no text", "{\n  \"links\": {\n    \"storePage\": 5\n  }\n}\n", "line 3"},
        {"a section that is no object", "{\"graphics\": {},\n \"links\": \"https://a.example\"}\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const auto path = dir.write("settings.json", c.text);
        std::ostringstream err;
        // Writing is allowed here, so it is the broken content alone that keeps the file from
        // being filled in.
        const auto links = app::loadLinks(path, true, err);
        EXPECT_EQ(links.at("storePage"), kStore);
        EXPECT_EQ(readFile(path), c.text);
        const std::string said = err.str();
        EXPECT_NE(said.find(path.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.reported), std::string::npos) << said;
        // One line break in the whole output means one line for the whole fault.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// Scenario runs and headless play read the file and never write it.
TEST(SettingsFile, AReadOnlyLoadLeavesEvenAnEmptyFileAsItIs) {
    ScratchFolder dir;
    // Valid settings with no links: the shipped ones must turn up in the result but not in the
    // file.
    const auto path = dir.write("settings.json", "{}");
    std::ostringstream err;
    EXPECT_EQ(app::loadLinks(path, false, err).at("truckGame"),
              "https://truckgame.example/games/truck-cargo");
    EXPECT_EQ(readFile(path), "{}");
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.json"));
    app::loadLinks(dir / "absent.json", false, err);
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.json"));
    // The stream served both loads, so neither the empty file nor the absent one counts as a
    // problem.
    EXPECT_EQ(err.str(), "");
}

TEST(SettingsFile, AFolderInTheWayIsReportedNotFatal) {
    ScratchFolder dir;
    // A folder under the file's own name can be neither read nor written as a file, yet the load
    // must still return the shipped links.
    std::filesystem::create_directories(dir / "settings.json");
    std::ostringstream err;
    const auto links = app::loadLinks(dir / "settings.json", true, err);
    EXPECT_EQ(links.at("storePage"), kStore);
    EXPECT_NE(err.str().find("settings.json"), std::string::npos) << err.str();
}

}  // namespace
