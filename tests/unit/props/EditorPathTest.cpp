/*
 * Checks how a path turns the objects below it into an ordered node list, and how it draws that
 * list for debugging. The tests build a small tree with one switched-off branch, then compare the
 * stored names and the recorded lines and spheres with a depth-first walk of it. A stored list
 * goes stale when a branch is switched on and needs a rebuild, while drawing works from the tree
 * without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "props/EditorPath.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

using engine::Vec3;

// Path
//   A           (0, 0, 1)
//     A1        (0, 0, 2)
//     A2        (0, 0, 3)
//   B  (off)    (9, 9, 9)
//     B1        (9, 9, 9)
//   C           (0, 0, 4)
class EditorPathTest : public PropSceneTest {
  protected:
    void SetUp() override {
        // With this ancestor off, no node is active in the hierarchy, yet the nodes are still
        // listed: switches above the path don't count.
        level = &scene().createRoot("Level", false);  // switched off in the file, like a level root
        pathObject = &level->createChild("Path");
        path = &pathObject->addComponent<game::EditorPath>();
        auto& a = add(*pathObject, "A", {0, 0, 1});
        // Positions are local, so 1 below A, which sits at 1, gives the world position (0, 0, 2)
        // shown above.
        add(a, "A1", {0, 0, 1});
        add(a, "A2", {0, 0, 2});
        auto& b = add(*pathObject, "B", {9, 9, 9}, false);
        add(b, "B1", {0, 0, 0});
        add(*pathObject, "C", {0, 0, 4});
    }
    engine::GameObject& add(engine::GameObject& parent, const std::string& name, const Vec3& at,
                            bool active = true) {
        engine::GameObject& o = parent.createChild(name, active);
        o.setLocalPosition(at);
        return o;
    }
    static std::vector<std::string> names(const engine::Array<engine::Ref<engine::GameObject>>& list) {
        std::vector<std::string> out;
        // An empty reference gets a placeholder name, so a bad list fails the comparison instead
        // of being dereferenced.
        for (const auto& r : list) out.push_back(r ? r->name() : "<none>");
        return out;
    }

    engine::GameObject* level = nullptr;
    engine::GameObject* pathObject = nullptr;
    game::EditorPath* path = nullptr;
};

TEST_F(EditorPathTest, RebuildTakesActiveDescendantsDepthFirstWithoutThePathItself) {
    EXPECT_TRUE(path->path_objs.empty());
    EXPECT_FALSE(path->listIsCurrent());
    path->rebuildList();
    // B1 is on itself but is left out with its parent B.
    EXPECT_EQ(names(path->path_objs), (std::vector<std::string>{"A", "A1", "A2", "C"}));
    // theArray also holds the path's own object, in front of the nodes.
    EXPECT_EQ(names(path->theArray), (std::vector<std::string>{"Path", "A", "A1", "A2", "C"}));
    EXPECT_TRUE(path->listIsCurrent());
    pathObject->findChild("B")->SetActive(true);
    EXPECT_FALSE(path->listIsCurrent());
    path->rebuildList();
    EXPECT_EQ(names(path->path_objs), (std::vector<std::string>{"A", "A1", "A2", "B", "B1", "C"}));
}

TEST_F(EditorPathTest, DrawsALineToEachNodeAndASphereAtEveryNodeButTheFirst) {
    engine::DebugDrawing drawing;
    path->drawDebug(drawing);
    // The four nodes A, A1, A2 and C make three segments. Line i runs from node i to node i + 1,
    // and sphere i sits on node i + 1.
    ASSERT_EQ(drawing.lines.size(), 3u);
    ASSERT_EQ(drawing.wireSpheres.size(), 3u);
    EXPECT_EQ(drawing.lines[0].from, Vec3(0, 0, 1));
    EXPECT_EQ(drawing.lines[0].to, Vec3(0, 0, 2));
    EXPECT_EQ(drawing.lines[2].to, Vec3(0, 0, 4));
    EXPECT_EQ(drawing.wireSpheres[0].center, Vec3(0, 0, 2));
    EXPECT_DOUBLE_EQ(drawing.wireSpheres[0].radius, 0.3);
    EXPECT_EQ(drawing.lines[1].color, (engine::DebugColor{1, 1, 1, 1}));
    // Drawing changes nothing: the stored list stays as it was.
    EXPECT_TRUE(path->path_objs.empty());

    path->rayColor = {1, 0, 0.5f, 0.25f};
    engine::DebugDrawing red;
    path->drawDebug(red);
    EXPECT_EQ(red.wireSpheres[2].color, (engine::DebugColor{1, 0, 0.5, 0.25}));
}

TEST_F(EditorPathTest, ASingleNodeDrawsNothing) {
    // Switching A off drops A1 and A2 as well, and B is off from the start. C comes back on the
    // next line as the only node.
    for (const char* name : {"A", "C"}) pathObject->findChild(name)->SetActive(false);
    pathObject->findChild("C")->SetActive(true);
    engine::DebugDrawing drawing;
    path->drawDebug(drawing);
    EXPECT_TRUE(drawing.lines.empty());
    EXPECT_TRUE(drawing.wireSpheres.empty());
}

}  // namespace
}  // namespace props_test
