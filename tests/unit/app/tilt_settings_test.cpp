// The "tilt" section of the shared settings file: off by default, read with its range, a wrong entry
// named once and left at its default, written back with every other section kept.

#include "app/tilt_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

// Runs the reader over a table of file texts, then the writer over one good and one unparsable
// file. Reading yields settings plus a warning that is empty when nothing is wrong; writing yields
// a result that tests false on success and true on failure, so the assertions on it read inverted.
TEST(TiltSettings, ReadWithDefaultsAndEachWrongEntryNamedOnce) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        bool steering;
        double sensitivity;
        bool offered;
        const char* warned;  // what the one warning names; empty: none
    };
    // Entries are judged one by one: with steering "yes" and sensitivity 9 both fall back to false
    // and 1.0 and share one warning, while offered is still taken as true.
    for (const Case& c : {
             Case{nullptr, false, 1.0, false, ""},
             Case{R"({"links": {}})", false, 1.0, false, ""},
             Case{R"({"tilt": {"steering": true, "sensitivity": 2.5, "offered": true}})", true, 2.5, true,
                  ""},
             Case{R"({"tilt": {"steering": "yes", "sensitivity": 9, "offered": true}})", false, 1.0, true,
                  "tilt: steering, sensitivity ignored"},
             Case{R"({"tilt": {"sensitivity": 0.1}})", false, 1.0, false, "tilt: sensitivity ignored"},
             Case{R"({"tilt": [true]})", false, 1.0, false, "\"tilt\" is not an object"},
             Case{"{\"tilt\": {\"steering\": true,\n", false, 1.0, false, "line 2"},
         }) {
        // A null text stands for a missing file, which gives the defaults without a warning.
        const auto file = c.text ? dir.write("settings.json", c.text) : dir / "absent.json";
        const auto read = app::readTiltSettings(file);
        // The null check matters here too: a std::string must not be built from a null pointer.
        const std::string what = c.text ? c.text : "no file";
        EXPECT_EQ(read.settings.steering, c.steering) << what;
        EXPECT_DOUBLE_EQ(read.settings.sensitivity, c.sensitivity) << what;
        EXPECT_EQ(read.settings.offered, c.offered) << what;
        // Looks at the first character, so "" selects the branch that expects no warning.
        if (*c.warned) {
            EXPECT_NE(read.warning.find(c.warned), std::string::npos) << what << ": " << read.warning;
            EXPECT_NE(read.warning.find(file.string()), std::string::npos) << read.warning;
        } else {
            EXPECT_EQ(read.warning, "") << what;
        }
    }
}

TEST(TiltSettings, TheAnswerIsWrittenBesideTheOtherSectionsAndABrokenFileIsLeftAlone) {
    ScratchFolder dir;
    const auto file = dir.write("settings.json", R"({"links": {"storePage": "https://example.org"}})");
    ASSERT_FALSE(app::writeTiltSettings(file, {true, 1.5, true}));
    const auto written = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(written["links"]["storePage"], "https://example.org");
    // All three values written differ from the defaults, so a reader that fell back to them would
    // fail here.
    const auto back = app::readTiltSettings(file).settings;
    EXPECT_TRUE(back.steering);
    EXPECT_DOUBLE_EQ(back.sensitivity, 1.5);
    EXPECT_TRUE(back.offered);

    // The text stops after the colon, so it cannot be parsed and the write must report failure.
    const auto broken = dir.write("broken.json", "{\"links\": ");
    EXPECT_TRUE(app::writeTiltSettings(broken, {true, 1.0, true}));
    EXPECT_EQ(readFile(broken), "{\"links\": ");
}

}  // namespace
