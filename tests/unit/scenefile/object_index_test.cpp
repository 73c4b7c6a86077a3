// The path index of a scene load: every object of a tree is found by its path, repeated names are
// refused with their count, and an index told too few objects grows without losing any.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/scenefile/object_path.h"
#include "platform/store/key_value_store.h"
#include "support/code_scene_library.h"

namespace {

using engine::scenefile::ObjectIndex;
using engine::scenefile::ObjectPath;

// Pairs a scene with a record of what was put into it, so that lookups through an index can be
// compared with the objects really created. The member order matters: eng is built from store and
// scenes, and scene from eng, so each must be declared after what it uses.
class ObjectIndexTest : public ::testing::Test {
  protected:
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine eng{store, scenes};
    engine::Scene scene{eng, "Index", 0};
    std::vector<std::pair<std::string, engine::GameObject*>> made;

    // Roots with children and grandchildren; some names longer than the index keeps in its slots.
    void buildTree() {
        // Each root adds itself, 40 children and 40 leaves, 81 entries in made, so the three roots
        // give 243.
        for (int r = 0; r < 3; ++r) {
            engine::GameObject& root = scene.createRoot("Root" + std::to_string(r));
            made.emplace_back("/Root" + std::to_string(r), &root);
            for (int c = 0; c < 40; ++c) {
                // Multiples of 3 take the long form: 0, 3, up to 39, which is 14 of the 40
                // children. Child4 is therefore a short name and AChildWithAVeryLongName3 a long
                // one.
                const std::string name =
                    c % 3 ? "Child" + std::to_string(c) : "AChildWithAVeryLongName" + std::to_string(c);
                engine::GameObject& child = root.createChild(name);
                const std::string path = "/Root" + std::to_string(r) + "/" + name;
                made.emplace_back(path, &child);
                engine::GameObject& leaf = child.createChild("Leaf");
                made.emplace_back(path + "/Leaf", &leaf);
            }
        }
    }

    // Parsing and lookup report through the same error string, so a null result from either leaves
    // the caller one place to read.
    engine::GameObject* resolve(const ObjectIndex& index, const std::string& text, std::string& error) {
        auto path = ObjectPath::parse(text, error);
        return path ? index.resolve(*path, text, nullptr, error) : nullptr;
    }
};

TEST_F(ObjectIndexTest, FindsEveryObjectWhetherToldTheCountOrTooFewOrNone) {
    buildTree();
    // The counts are 243, 1 and 0: exact, far too small, and none at all. The same lookups must
    // succeed for each.
    for (std::size_t told : {made.size(), std::size_t{1}, std::size_t{0}}) {
        const ObjectIndex index(scene, told);
        for (const auto& [path, object] : made) {
            std::string error;
            EXPECT_EQ(resolve(index, path, error), object) << path << " (told " << told << "): " << error;
        }
        // Child4 exists and has only a Leaf, so the lookup fails at the last step. The message
        // must name the deepest object reached as well as the missing name.
        std::string error;
        EXPECT_EQ(resolve(index, "/Root1/Child4/Nothing", error), nullptr);
        EXPECT_EQ(error, "no object \"/Root1/Child4/Nothing\": /Root1/Child4 has no child named \"Nothing\"");
        EXPECT_EQ(resolve(index, "/Root9", error), nullptr);
        EXPECT_EQ(error, "no object \"/Root9\": the scene has no root named \"Root9\"");
    }
}

// The tree has nine objects: Road, its six children and two Twins. Both told counts, 2 and 0, are
// too low, so the repeat counts must also survive growth.
TEST_F(ObjectIndexTest, RepeatedNamesAreRefusedWithTheirCount) {
    engine::GameObject& road = scene.createRoot("Road");
    for (int i = 0; i < 3; ++i) road.createChild("AVeryLongRepeatedSectionName");
    road.createChild("Sign");
    road.createChild("Sign");
    engine::GameObject& end = road.createChild("End");
    scene.createRoot("Twin");
    scene.createRoot("Twin");
    for (std::size_t told : {std::size_t{2}, std::size_t{0}}) {
        const ObjectIndex index(scene, told);
        std::string error;
        EXPECT_EQ(resolve(index, "/Road/AVeryLongRepeatedSectionName", error), nullptr);
        EXPECT_EQ(error,
                  "the path \"/Road/AVeryLongRepeatedSectionName\" is ambiguous: /Road has 3 children named "
                  "\"AVeryLongRepeatedSectionName\"");
        EXPECT_EQ(resolve(index, "/Road/Sign", error), nullptr);
        EXPECT_EQ(error, "the path \"/Road/Sign\" is ambiguous: /Road has 2 children named \"Sign\"");
        // Roots have no parent to name, so a repeated root is reported against the scene itself.
        EXPECT_EQ(resolve(index, "/Twin", error), nullptr);
        EXPECT_EQ(error, "the path \"/Twin\" is ambiguous: the scene has 2 roots named \"Twin\"");
        // A name used once still resolves beside repeated siblings: only the ambiguous paths are
        // refused.
        EXPECT_EQ(resolve(index, "/Road/End", error), &end);
    }
}

}  // namespace
