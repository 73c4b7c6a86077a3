// Before a level starts, its instruction panel tells the player what this level holds: each level has
// a text of its own, and the text names every kind of thing in the level that the player has to deal
// with (police checks, gates, doors, officers, the cargo and how it is coupled, the places that fail
// the level).

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/MenuManager.h"
#include "frontend/menumanager2.h"
#include "mode1/BoxGrdLevlFailed.h"
#include "props/DoorOpen.h"
#include "unit/frontend/shipped_menu.h"

namespace levels_test {
namespace {

// The words the text of a level must hold, from what stands in the level.
std::set<std::string> thingsIn(engine::GameObject& level) {
    std::set<std::string> words;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
        const std::string& tag = o.tag();
        if (tag == "policerod" || tag == "RodEnd") words.insert("police check");
        if (tag == "gate") words.insert("gate");
        if (tag.rfind("GATE", 0) == 0) words.insert("gates");
        if (tag == "policeMan") words.insert("officer");
        if (tag == "Joint" || tag == "joint2") words.insert("marker");
        if (tag == "ReverseBtn") words.insert("reverse");
        if (tag == "CutSceneboat") words.insert("ferry");
        if (o.getComponent<game::DoorOpen>()) words.insert("door");
        if (o.getComponent<game::BoxGrdLevlFailed>()) words.insert("crate");
        // A place that fails the level, by the first word of its name: "RiverWest" is the river.
        if ((tag == "G" || tag == "LvlFailed") && !o.name().empty()) {
            std::string first(1, static_cast<char>(std::tolower(static_cast<unsigned char>(o.name()[0]))));
            for (std::size_t i = 1;
                 i < o.name().size() && std::islower(static_cast<unsigned char>(o.name()[i])); ++i)
                first += o.name()[i];
            words.insert(first);
        }
        for (auto& child : o.children()) visit(*child);
    };
    visit(level);
    return words;
}

class InstructionTexts : public frontend_test::ShippedScenesTest {
  protected:
    // The panel's text as the level shows it, with the level's things, for each of the six levels.
    void checkMode(int scene, const std::string& label, const std::function<void(int)>& pick,
                   const std::string& crateOwner) {
        std::set<std::string> seen;
        for (int level = 0; level < 6; ++level) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " level " + std::to_string(level));
            pick(level);
            load(scene);
            frames(1);
            const std::string text = at(label).requireComponent<engine::Text>().text;
            EXPECT_TRUE(seen.insert(text).second) << "the same text as another level: " << text;
            auto words = thingsIn(at("/Levels/Level" + std::to_string(level)));
            // The crate rides on the truck, among its per-level items.
            if (!crateOwner.empty()) {
                auto more = thingsIn(at(crateOwner + std::to_string(level)));
                words.insert(more.begin(), more.end());
            }
            EXPECT_GE(words.size(), 1u);
            std::string lower = text;
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const auto& word : words)
                EXPECT_NE(lower.find(word), std::string::npos) << word << " in: " << text;
            EXPECT_TRUE(faults().empty()) << faults().front();
        }
    }
};

TEST_F(InstructionTexts, EachMode1LevelNamesWhatItHolds) {
    checkMode(
        2, "/Canvas/InstructionPanal/Text", [](int level) { game::MenuManager::LevelSelectionNo = level; },
        "/Trucks/Truck1/Items/Level");
}

TEST_F(InstructionTexts, EachMode2LevelNamesWhatItHolds) {
    checkMode(
        4, "/Canvas/InstructionPanal2/Text", [](int level) { game::menumanager2::LevelSelectionNo2 = level; },
        "");
}

}  // namespace
}  // namespace levels_test
