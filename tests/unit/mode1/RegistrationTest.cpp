/*
 * Holds the class registry to a fixed table of names, so that a renamed, added, dropped or
 * reordered registration fails here and not in a scene. One test looks up each table row in the
 * registry and compares its fields, operations and slot, then creates an instance. The other
 * checks the argument kind that level buttons depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace {

// The names the level scene files use, letter for letter: a misspelt registration would leave a scene
// field unset or a button bound to nothing.
struct ClassNames {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
    // Null stands for a class without a slot; the test compares it as an empty string.
    const char* slot;
};

const ClassNames kMode1AndProps[] = {
    {"GameManager",
     {"Levels",
      "Trucks",
      "Truck1aroows",
      "Truck2Aroows",
      "Env",
      "Win_Panel",
      "Failed_Panel",
      "PausePanal",
      "InstructionPanal",
      "EngineStartButtonOFF",
      "Levelno",
      "Truckno",
      "MyText",
      "score",
      "TimeCounrterdisable",
      "horn",
      "FailedWhy",
      "WinReport",
      "levelTimer",
      "PoliceGo"},
     {"GamePlayFunc", "HornSound", "offbutton", "Win", "Failed"},
     "Inst"},
    {"Control",
     {"Items", "b", "PoliecCamera", "walkingpoicetrue", "PoliecCameraEND", "walkingpoicetrueEND", "StartRod",
      "EndRod"},
     {},
     nullptr},
    {"timers2", {"timeRemaining", "timerIsRunning", "timeText"}, {"DisplayTime"}, nullptr},
    {"CheckPointCollect", {"NextCheckPoint"}, {}, nullptr},
    {"checkpointCollect", {}, {}, nullptr},
    {"aroowfunction", {"target"}, {}, nullptr},
    {"LevelcompleScript", {"levelcompletpanel", "LevelFailedPanel"}, {}, nullptr},
    {"BoxGrdLevlFailed", {}, {}, nullptr},
    {"FailCause", {"why"}, {}, nullptr},
    {"DoorOpen", {"t1", "t2", "speed", "openit", "closeit", "a"}, {}, nullptr},
    {"DoorTriggerOpen", {}, {}, nullptr},
    {"levelcomads", {}, {}, nullptr},
};

TEST(Mode1Registration, EveryClassCarriesExactlyItsSceneNames) {
    for (const ClassNames& c : kMode1AndProps) {
        SCOPED_TRACE(c.name);
        const engine::ClassInfo* info = engine::Registry::instance().find(c.name);
        // Stops the whole test at the first unknown class, because the lines below dereference
        // info.
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, ops;
        for (auto& f : info->fields()) fields.push_back(f->name());
        for (auto& o : info->ops()) ops.push_back(o.name);
        // Vectors compare element by element, so the order of registration counts as well as the
        // spelling. A new field has to be added to the table at the same position.
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(ops, c.ops);
        EXPECT_EQ(info->slotName(), c.slot ? c.slot : "");
        EXPECT_NE(engine::Registry::instance().create(c.name), nullptr);
    }
}

TEST(Mode1Registration, GamePlayFuncTakesTheCommandText) {
    const engine::OpInfo* op = engine::Registry::instance().find("GameManager")->op("GamePlayFunc");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, engine::ArgKind::Text);
}

}  // namespace
