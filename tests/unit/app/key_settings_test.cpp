// The "keys" section of the settings file: a rebinding is written beside everything else and is what
// the next run starts with; a key that cannot be bound is named once and the default stands.

#include "app/key_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "unit/scenario/scenario_test_support.h"

namespace {

using engine::DriveAction;
using scenario_test::readFile;
using scenario_test::ScratchFolder;

TEST(KeySettings, ARebindingIsKeptForTheNextRun) {
    ScratchFolder dir;
    const auto file =
        dir.write("settings.json", R"({"graphics": {"shadows": false}, "keys": {"horn2": "J"}})");
    engine::DriveKeys keys;
    std::ostringstream err;
    app::keepKeyBindings(file, true, keys, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(keys.bindings, engine::KeyBindings{});
    ASSERT_TRUE(keys.keep);
    keys.bindings.bind(DriveAction::Accelerate, "I");
    keys.keep(keys.bindings);
    const auto written = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(written["graphics"]["shadows"], false);
    EXPECT_EQ(written["keys"]["horn2"], "J");  // an entry the game does not know stays
    EXPECT_EQ(written["keys"]["accelerate"], "I");

    // The next process: the player's key drives, the old one no longer does.
    engine::DriveKeys next;
    app::keepKeyBindings(file, false, next, err);
    EXPECT_TRUE(next.bindings.works(DriveAction::Accelerate, "I"));
    EXPECT_TRUE(next.bindings.works(DriveAction::Accelerate, "Up"));
    EXPECT_FALSE(next.bindings.drives("W"));
    EXPECT_FALSE(next.keep);
}

TEST(KeySettings, AKeyThatCannotBeBoundIsNamedAndTheDefaultStands) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        const char* warned;  // empty: no warning
    };
    for (const Case& c : {
             Case{R"({"keys": {"brake": "Escape", "camera": "V"}})", "keys.brake \"Escape\" cannot be bound"},
             Case{R"({"keys": {"brake": "", "camera": "V"}})", "keys.brake \"\" cannot be bound"},
             Case{R"({"keys": {"brake": 7, "camera": "V"}})", "keys.brake"},
             Case{R"({"keys": {"camera": "V"}})", ""},
         }) {
        const auto file = dir.write("settings.json", c.text);
        std::ostringstream err;
        const auto bindings = app::readKeyBindings(file, err);
        EXPECT_EQ(bindings.key(DriveAction::Brake), "S") << c.text;
        EXPECT_EQ(bindings.key(DriveAction::Camera), "V") << c.text;
        if (*c.warned) {
            EXPECT_NE(err.str().find(c.warned), std::string::npos) << c.text << ": " << err.str();
            EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
            EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
        } else {
            EXPECT_EQ(err.str(), "") << c.text;
        }
    }
}

// Binding a key another action holds swaps the two, so every action keeps one key of its own.
TEST(KeyBindings, TakingAnotherActionsKeySwaps) {
    engine::KeyBindings b;
    b.bind(DriveAction::Brake, "A");
    EXPECT_EQ(b.key(DriveAction::Brake), "A");
    EXPECT_EQ(b.key(DriveAction::SteerLeft), "S");
    b.bind(DriveAction::Handbrake, "Escape");  // the game's own key: refused
    EXPECT_EQ(b.key(DriveAction::Handbrake), "Space");
}

}  // namespace
