// Text from the player or from files never reaches the terminal or the log with a raw control
// character: echoed command-line arguments, settings keys in type errors, refused links and what
// `print` shows of an object (its name and tag from a scene file) carry escapes instead, so an ESC
// cannot rewrite the terminal and a newline cannot forge a line.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/link_settings.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/scenario/object_printer.h"
#include "platform/services/app_services.h"
#include "platform/store/key_value_store.h"
#include "support/code_scene_library.h"
#include "unit/app/command_line_run.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

// No control character but the line breaks that end the lines.
testing::AssertionResult onlyPrintable(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7f)
            return testing::AssertionFailure() << "raw byte " << static_cast<int>(c) << " in: " << text;
    return testing::AssertionSuccess();
}

TEST(ControlCharacters, NeverReachTheTerminalOrTheLogRaw) {
    // An argument echoed by the command line's own message, and one in a message of the game's.
    for (const auto& args :
         {std::vector<std::string>{"--scene", "1\x1b[2Jred"},
          std::vector<std::string>{"--record", "/no/such\x1b[2J/folder/x.scn", "--headless"}}) {
        const auto r = app_test::runTruckgame(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(onlyPrintable(r.err));
        EXPECT_NE(r.err.find("\\x1b[2J"), std::string::npos) << r.err;
    }

    // A settings key of the wrong kind is named in its type error.
    scenario_test::ScratchFolder dir;
    const auto settings = dir.write("settings.json", "{\"links\": {\"store\\u001b[2J\\nPage\": 5}}");
    std::ostringstream err;
    app::loadLinks(settings, false, err);
    const std::string told = err.str();
    EXPECT_NE(told.find("expects a text"), std::string::npos) << told;
    EXPECT_TRUE(onlyPrintable(told));
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;

    // A refused link quotes what it was given.
    engine::AppServices app;
    const auto refused = app.OpenURL("javascript:\x1b[2J\nalert(1)");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(onlyPrintable(*refused));
    EXPECT_EQ(refused->find('\n'), std::string::npos);

    // `print` shows an object's name and tag as a scene file gave them.
    testing_support::CodeSceneLibrary scenes;
    engine::MemoryStore store;
    engine::Engine engine(store, scenes);
    engine::Scene scene(engine, "Test", 0);
    engine::GameObject& object = scene.createRoot("Truck\x1b[2J");
    object.setTag("finish\nforged line\x07");
    std::ostringstream printed;
    engine::scenario::printObject(printed, object);
    EXPECT_TRUE(onlyPrintable(printed.str()));
    EXPECT_NE(printed.str().find("tag finish\\nforged line\\x07"), std::string::npos) << printed.str();
}

}  // namespace
