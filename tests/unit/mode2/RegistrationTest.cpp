/*
 * Compares the class registry with a hand-written table of the names that the level scene uses for
 * five mode 2 classes. The test looks each class up by name, then checks its fields, its ops and
 * its static slot as whole values, and asks the registry for an instance. Lists are compared as
 * vectors, so a change of order fails as surely as a misspelling. Two lookups after the loop cover
 * what the table cannot express.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace {

// The names the mode 2 level scene uses, letter for letter: a misspelt registration would leave a
// scene field unset or a button bound to nothing.
struct ClassNames {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
    // Null for a class without a static slot; the test then expects slotName() to be empty.
    const char* slot;
};

// Builds the 59 expected TRUCKcONTROL fields in registration order: 6 + 29 + 4 + 15 + 5. The first
// gate is plain "gate", so the numbered ones start at "gate2", while the arrows do start at 1.
std::vector<std::string> handlerFields() {
    std::vector<std::string> f = {"DummyModel", "Configure", "camera2", "fadein", "wincamera", "gate"};
    for (int n = 2; n <= 30; ++n) f.push_back("gate" + std::to_string(n));
    for (const char* name : {"trallerAttachanimatoin", "myplayer", "dummplayer", "dummyplayerCamara"})
        f.push_back(name);
    for (int n = 1; n <= 15; ++n) f.push_back("aroow" + std::to_string(n));
    for (const char* name : {"driveRig", "driveControl", "boat1", "boat2", "cameraa2"}) f.push_back(name);
    return f;
}

TEST(Mode2Registration, EveryClassCarriesExactlyItsSceneNames) {
    const ClassNames classes[] = {
        {"GameManager2",
         {"Levels2",
          "Trucks2",
          "Env2",
          "Win_Panel2",
          "Failed_Panel2",
          "PausePanal2",
          "InstructionPanal2",
          "scroeText",
          "exhast",
          "exhast2",
          "exhast3",
          "EngineStartButtonOFF",
          "pickOKButton",
          "DriveButtons",
          "CANCELBUTTON",
          "trallerbutonon",
          "trallerattachedbtnon",
          "winbutttons",
          "reverbtns",
          "reversegareon",
          "Levelno2",
          "Truckno2",
          "MyText2",
          "score2",
          "TimeCounrterdisable2",
          "horn2",
          "FailedWhy2",
          "WinReport2",
          "levelTimer2"},
         {"GamePlayFunc2", "Win", "Failed", "winbutton", "HornSound", "Temp", "revrBtn", "talerooff2",
          "SecondOKButton", "THRIDOKButton", "talerooff", "OFFBTN", "reversbtnfucntion", "FirstOKButtton",
          "enginebtnoff", "CANCEL", "AttachedTank"},
         "Insts"},
        {"TRUCKcONTROL", handlerFields(), {"Set_Position"}, "instTruckControl"},
        {"TruckContorl", {"cameraAngel"}, {}, "instacamera"},
        {"dummytruckss", {"trcks2", "hasAnimation"}, {}, "instadummytrucks"},
        {"timers", {"timeRemaining", "timerIsRunning", "timeText"}, {"DisplayTime"}, nullptr},
    };
    for (const ClassNames& c : classes) {
        SCOPED_TRACE(c.name);
        const engine::ClassInfo* info = engine::Registry::instance().find(c.name);
        // An unknown class ends the whole test here, because info is dereferenced below; the
        // classes after it in the table are then not checked.
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, ops;
        for (auto& f : info->fields()) fields.push_back(f->name());
        for (auto& o : info->ops()) ops.push_back(o.name);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(ops, c.ops);
        EXPECT_EQ(info->slotName(), c.slot ? c.slot : "");
        EXPECT_NE(engine::Registry::instance().create(c.name), nullptr);
    }
    // Dereferenced without a check, as the loop has already stopped the test if GameManager2 is
    // not registered.
    const engine::OpInfo* command = engine::Registry::instance().find("GameManager2")->op("GamePlayFunc2");
    EXPECT_EQ(command->arg, engine::ArgKind::Text);
    EXPECT_NE(engine::Registry::instance().find("menumanager2")->staticField("LevelSelectionNo2"), nullptr);
}

}  // namespace
