/*
 * Opens the build list in the game's own scenes folder, has the library check the scenes it lists,
 * and then loads the menu into an engine, so a shipped scene that no longer builds fails here.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/scenefile/json_scene_library.h"

namespace scenefile_test {
namespace {

// The scenes the game ships with: the build list opens and every scene builds.
TEST(ShippedScenes, EveryListedSceneBuilds) {
    auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::JsonSceneLibrary>>(opened))
        << std::get<std::string>(opened);
    auto& library = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);
    engine::MemoryStore store;
    engine::Engine engine(store, library);
    EXPECT_EQ(library.checkAll(engine), std::vector<std::string>{});
    ASSERT_EQ(library.count(), 5);
    EXPECT_EQ(library.indexOf("Menu"), 1);
    EXPECT_EQ(library.nameOf(0), "Splash");
    // The load returns an error if there is one, so false means success.
    EXPECT_FALSE(engine.loadSceneNow(1));
    EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
}  // namespace scenefile_test
