// A store moved aside reaches the player: the line of the debug log, and a notice for the first screen
// that names the kept file.

#include <gtest/gtest.h>

#include <sstream>

#include "app/store_opening.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"
#include "support/code_scene_library.h"
#include "unit/store/store_test_support.h"

namespace {

using store_test::TempDir;

// Feeds openStoreFile a file that is no store and follows the notice that comes of it. The open
// still returns a store, keeps the old bytes under keptFile and writes one line to the error
// stream; tellPlayer then passes that line to the engine's log and queues a notice naming the kept
// file. The same path is opened again at the end and must give no notice.
TEST(StoreNotice, AMovedAsideStoreIsLoggedAndPostedForTheFirstScreen) {
    TempDir dir;
    const auto path = dir / "progress.db";
    store_test::writeBytes(path, "not a store at all");
    std::ostringstream err;
    std::optional<app::StoreNotice> notice;
    auto store = app::openStoreFile(path, {}, err, &notice);
    ASSERT_TRUE(store);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(std::filesystem::exists(notice->keptFile)) << notice->keptFile;
    EXPECT_EQ(store_test::readBytes(notice->keptFile), "not a store at all");
    EXPECT_EQ(err.str(), "truckgame: " + notice->line + "\n");

    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine(*store, scenes);
    std::vector<std::string> sunk;
    // The sink has to be in place before tellPlayer runs, and it must receive exactly one line.
    engine.log().addSink([&](const std::string& line) { sunk.push_back(line); });
    app::tellPlayer(engine, *notice);
    EXPECT_EQ(sunk, std::vector<std::string>{notice->line});
    const auto& pending = engine.app().notices().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].keptFile, notice->keptFile.string());
    EXPECT_NE(pending[0].text.find(notice->keptFile.string()), std::string::npos) << pending[0].text;
    EXPECT_FALSE(pending[0].title.empty());
    engine.app().notices().dismissAll();
    EXPECT_TRUE(engine.app().notices().pending().empty());

    // A sound store has nothing to tell.
    store.reset();
    // A fresh optional, because the first one is still filled and could not show that this open
    // left it empty.
    std::optional<app::StoreNotice> none;
    ASSERT_TRUE(app::openStoreFile(path, {}, err, &none));
    EXPECT_FALSE(none);
}

}  // namespace
