/*
 * Pins the names under which the front-end classes are registered, since scene files and scripts
 * refer to them as text. It reads the registry alone, without an engine or a scene, and compares
 * it with a table written out by hand. A second test checks which kind of argument a selection of
 * the operations accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace {

// The names the menu, splash and city scene files and the scenario scripts use, letter for letter.
struct ClassNames {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
    std::vector<std::string> statics;
    // Null when the class must not register a slot at all.
    const char* slot;
};

// Spellings and capitals count, odd ones included: a renamed member has to keep its registered
// name, or the text that refers to it no longer matches. The order within each list must follow
// the order of registration too, because the lists are compared as vectors.
const ClassNames kFrontEnd[] = {
    {"MenuManager",
     {"MenuPanel", "CarSelectionpanel", "LevelSelectionPanel", "LoadingPanel", "ExitPanel", "modepanel",
      "SettingPanel", "On1", "Off1", "priceshowiamge", "Cash", "price", "BuyMessage", "Trucks", "Sellect",
      "Buyy", "TruckIndex", "myclip", "price1"},
     {"MenuFunction", "TrckSelection", "ArrowFunction", "Selection1", "Levels", "abc", "ModeCity"},
     {"LevelSelectionNo"},
     "insta"},
    {"menumanager2",
     {"MenuPanel2", "CarSelectionpanel2", "LevelSelectionPanel2", "LoadingPanel2", "ExitPanel2", "modepanel2",
      "SettingPanel2", "On12", "Off12", "priceshowiamge2", "Cash2", "price2", "BuyMessage2", "Trucks2",
      "Sellect2", "Buyy2", "TruckIndex2", "myclip2", "price12"},
     {"MenuFunction2", "TrckSelection", "ArrowFunction2", "Selection12", "Levels2", "abcd", "ModeCity",
      "backfrommenu"},
     {"LevelSelectionNo2"},
     "insta2"},
    {"LevelUnlock", {"nam", "levelnum", "Lock"}, {}, {}, nullptr},
    {"levelunload3", {"namw", "levelnumw", "Lock"}, {}, {}, nullptr},
    {"StartLoading", {}, {}, {}, nullptr},
    {"TextEffects", {"txt", "story"}, {}, {}, nullptr},
    {"swapmenu", {"paneLoaction"}, {}, {}, nullptr},
    {"SoundManager",
     {"SoundOn", "SoundOff", "mute"},
     {"OnButtonPress", "OnUdatebutton", "Save", "Load"},
     {},
     nullptr},
};

TEST(FrontEndRegistration, EveryClassCarriesExactlyItsSceneNames) {
    for (const ClassNames& c : kFrontEnd) {
        SCOPED_TRACE(c.name);
        const engine::ClassInfo* info = engine::Registry::instance().find(c.name);
        // Ends the whole test when a class is missing, so the classes after it in the table go
        // unchecked in that run.
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, ops, statics;
        for (auto& f : info->fields()) fields.push_back(f->name());
        for (auto& o : info->ops()) ops.push_back(o.name);
        for (auto& s : info->staticFields()) statics.push_back(s.name);
        // Comparing whole lists catches an extra name as well as a missing one, so registering a
        // new field, operation or static means extending the table.
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(ops, c.ops);
        EXPECT_EQ(statics, c.statics);
        if (c.slot) {
            EXPECT_NE(info->slot(), nullptr);
            EXPECT_EQ(info->slotName(), c.slot);
        } else {
            EXPECT_EQ(info->slot(), nullptr);
        }
    }
}

// The level buttons pass their number; the deferred loads and the city take nothing.
TEST(FrontEndRegistration, OperationsTakeTheArgumentsTheButtonsGive) {
    // Looks up the declared argument kind of one operation. Both names must be registered, as the
    // results of the lookups are used without a check.
    auto arg = [](const char* cls, const char* op) {
        return engine::Registry::instance().find(cls)->op(op)->arg;
    };
    // The two menu classes register their counterparts under different names, Levels and Levels2
    // or abc and abcd, so each is asked for separately.
    EXPECT_EQ(arg("MenuManager", "Levels"), engine::ArgKind::Int);
    EXPECT_EQ(arg("menumanager2", "Levels2"), engine::ArgKind::Int);
    EXPECT_EQ(arg("MenuManager", "MenuFunction"), engine::ArgKind::Text);
    EXPECT_EQ(arg("menumanager2", "Selection12"), engine::ArgKind::Text);
    EXPECT_EQ(arg("MenuManager", "abc"), engine::ArgKind::None);
    EXPECT_EQ(arg("menumanager2", "abcd"), engine::ArgKind::None);
    EXPECT_EQ(arg("menumanager2", "backfrommenu"), engine::ArgKind::None);
    EXPECT_EQ(arg("SoundManager", "OnButtonPress"), engine::ArgKind::None);
}

}  // namespace
