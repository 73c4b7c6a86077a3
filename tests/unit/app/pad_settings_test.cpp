// The "pad" and "steering" sections of the settings file: a rebound pad control and a steering
// sensitivity are written beside everything else and are what the next run starts with; a control that
// cannot be bound, or a sensitivity out of range, is named once and the default stands.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "app/pad_settings.h"
#include "app/steering_settings.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using engine::DriveAction;
using scenario_test::readFile;
using scenario_test::ScratchFolder;

// The tests write a JSON settings file, load it into the pad or the vehicle controls, and look at
// both the loaded values and what is written back. The keep functions read the stored value first
// and, when their flag is true, also leave a callback on the object; calling that callback with a
// new value updates the same file. With the flag false the value is still loaded, but the pad gets
// no callback. A value that is refused leaves the default in place and gives one warning that
// names the entry and the file.
TEST(PadSettings, ARebindingIsKeptForTheNextRun) {
    ScratchFolder dir;
    const auto file =
        dir.write("settings.json", R"({"keys": {"accelerate": "I"}, "pad": {"rumble2": "on"}})");
    engine::DrivePad pad;
    std::ostringstream err;
    app::keepPadBindings(file, true, pad, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(pad.bindings, engine::PadBindings{});
    // An ASSERT, because the callback is called below and the test cannot go on without it.
    ASSERT_TRUE(pad.keep);
    pad.bindings.bind(DriveAction::Accelerate, "rightshoulder");
    // The swap changed two actions, and both must reach the file. With only Accelerate stored, the
    // next run would put it on rightshoulder while Camera still had that control by default.
    pad.keep(pad.bindings);
    const auto written = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(written["keys"]["accelerate"], "I");  // the keyboard's section stands
    EXPECT_EQ(written["pad"]["rumble2"], "on");     // an entry the game does not know stays
    EXPECT_EQ(written["pad"]["accelerate"], "rightshoulder");
    EXPECT_EQ(written["pad"]["camera"], "triggerright");  // swapped: RB was the camera's

    engine::DrivePad next;
    // A fresh pad plays the part of the next run. Passing false loads the bindings without
    // installing the callback, as the last check shows.
    app::keepPadBindings(file, false, next, err);
    EXPECT_EQ(next.bindings.control(DriveAction::Accelerate), "rightshoulder");
    EXPECT_EQ(next.bindings.control(DriveAction::Camera), "triggerright");
    EXPECT_FALSE(next.keep);
}

// The faulty cases pair a bad brake entry with a good camera entry, so they also show that one
// refused control does not discard its neighbours in the section.
TEST(PadSettings, AControlThatCannotBeBoundIsNamedAndTheDefaultStands) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        const char* warned;  // empty: no warning
    };
    for (const Case& c : {
             // The brake is in turn a refused control name (three cases), an empty name, a number
             // instead of text, and absent. Only the absent one is silent, since leaving an entry
             // out is no mistake.
             Case{R"({"pad": {"brake": "a", "camera": "back"}})", "pad.brake \"a\" cannot be bound"},
             Case{R"({"pad": {"brake": "dpup", "camera": "back"}})", "pad.brake \"dpup\" cannot be bound"},
             Case{R"({"pad": {"brake": "rightx+", "camera": "back"}})",
                  "pad.brake \"rightx+\" cannot be bound"},
             Case{R"({"pad": {"brake": "", "camera": "back"}})", "pad.brake \"\" cannot be bound"},
             Case{R"({"pad": {"brake": 7, "camera": "back"}})", "pad.brake"},
             Case{R"({"pad": {"camera": "back"}})", ""},
         }) {
        const auto file = dir.write("settings.json", c.text);
        std::ostringstream err;
        const auto bindings = app::readPadBindings(file, err);
        EXPECT_EQ(bindings.control(DriveAction::Brake), "triggerleft") << c.text;
        EXPECT_EQ(bindings.control(DriveAction::Camera), "back") << c.text;
        // An empty warning text starts with its terminating zero, so this is false exactly for the
        // cases that expect no warning.
        if (*c.warned) {
            EXPECT_NE(err.str().find(c.warned), std::string::npos) << c.text << ": " << err.str();
            EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
            // The first newline must also be the last character, which means one line and no more.
            // An empty stream would pass here too, as both sides wrap to npos, but the search for
            // the warning above has already failed it.
            EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
        } else {
            EXPECT_EQ(err.str(), "") << c.text;
        }
    }
}

// Binding a control another action holds swaps the two; the game's own buttons are refused.
TEST(PadBindings, TakingAnotherActionsControlSwapsAndTheGamesOwnAreRefused) {
    // By default leftx- steers left and leftx+ steers right, so giving leftx+ to SteerLeft hands
    // leftx- to SteerRight.
    engine::PadBindings b;
    b.bind(DriveAction::SteerLeft, "leftx+");
    EXPECT_EQ(b.control(DriveAction::SteerLeft), "leftx+");
    EXPECT_EQ(b.control(DriveAction::SteerRight), "leftx-");
    // Besides the buttons, the list holds names of the wrong form: a stick axis without its
    // direction, a trigger with one, and a capital X, since names are matched by case. A refused
    // bind leaves Handbrake on its default x.
    for (const char* own : {"a", "b", "y", "start", "dpleft", "leftx", "triggerright+", "X"}) {
        b.bind(DriveAction::Handbrake, own);
        EXPECT_EQ(b.control(DriveAction::Handbrake), "x") << own;
    }
    // The lookup from control to action follows the swap, and a control that no action holds gives
    // nullopt.
    EXPECT_EQ(b.actionOf("leftx-"), DriveAction::SteerRight);
    EXPECT_EQ(b.actionOf("lefty-"), std::nullopt);
}

TEST(SteeringSettings, ReadWithTheDefaultAndAWrongValueNamedOnce) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        double sensitivity;
        const char* warned;  // empty: no warning
    };
    for (const Case& c : {
             // A missing section gives 1 without a word, and 0.5 is still accepted. A value
             // outside the range is not clamped: 2.5 falls back to 1, not to the upper limit. The
             // last case has a section of the wrong type, so the warning names the section and not
             // the entry.
             Case{R"({"links": {}})", 1, ""},
             Case{R"({"steering": {"sensitivity": 1.7}})", 1.7, ""},
             Case{R"({"steering": {"sensitivity": 0.5}})", 0.5, ""},
             Case{R"({"steering": {"sensitivity": 2.5}})", 1, "steering.sensitivity 2.5 ignored"},
             Case{R"({"steering": {"sensitivity": 0}})", 1, "steering.sensitivity 0 ignored"},
             Case{R"({"steering": {"sensitivity": "fast"}})", 1, "steering.sensitivity \"fast\" ignored"},
             Case{R"({"steering": [1.5]})", 1, "\"steering\" is not an object"},
         }) {
        const auto file = dir.write("settings.json", c.text);
        const auto read = app::readSteeringSettings(file);
        EXPECT_DOUBLE_EQ(read.sensitivity, c.sensitivity) << c.text;
        if (*c.warned) {
            EXPECT_NE(read.warning.find(c.warned), std::string::npos) << c.text << ": " << read.warning;
            EXPECT_NE(read.warning.find(file.string()), std::string::npos) << read.warning;
        } else {
            EXPECT_EQ(read.warning, "") << c.text;
        }
        // Through keep: the one notice on the error stream, and the controls at what was read.
        engine::VehicleControls controls;
        std::ostringstream err;
        app::keepSteeringSensitivity(file, false, controls, err);
        EXPECT_DOUBLE_EQ(controls.steeringSensitivity(), c.sensitivity) << c.text;
        const std::string said = err.str();
        // Counting newlines catches a warning that is printed twice, which a search for its text
        // would miss.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), *c.warned ? 1 : 0) << said;
    }
}

TEST(SteeringSettings, AChangeIsKeptBesideTheOtherSections) {
    ScratchFolder dir;
    const auto file =
        dir.write("settings.json", R"({"sound": {"music": 0.4}, "steering": {"feel": "soft"}})");
    engine::VehicleControls controls;
    std::ostringstream err;
    // The steering section exists but has no sensitivity, so the default is loaded and nothing is
    // reported.
    app::keepSteeringSensitivity(file, true, controls, err);
    ASSERT_TRUE(controls.keepSteering);
    // A value with a floating-point tail, such as repeated small steps can leave. The file must
    // hold a plain 1.3, and the comparison with the written number below is exact, so writing the
    // value unrounded would fail.
    controls.setSteeringSensitivity(1.3000000000000003);
    controls.keepSteering(controls.steeringSensitivity());
    const auto written = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(written["sound"]["music"], 0.4);
    // The unknown entry sits in the same section as the changed one, so the write has to merge
    // into the section and not replace it.
    EXPECT_EQ(written["steering"]["feel"], "soft");
    EXPECT_EQ(written["steering"]["sensitivity"], 1.3);
    EXPECT_DOUBLE_EQ(app::readSteeringSettings(file).sensitivity, 1.3);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
