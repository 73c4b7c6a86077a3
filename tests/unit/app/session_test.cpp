// One run's set-up, as every run mode gets it from the session builder: the store's failures reach the
// debug log with no engine in between, the process goes down engine first, store next, log last, and a
// store file moved aside is heard by the run mode's listener and shown to the player.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/core/component.h"
#include "platform/core/game_process.h"
#include "support/code_scene_library.h"
#include "unit/store/store_test_support.h"

namespace {

// A store that says when it closes, through the write-failure line it was given, as a store whose
// last write could not be made durable does.
class ClosingStore final : public engine::KeyValueStore {
  public:
    ClosingStore(std::function<void(const std::string&)> onFailure, std::vector<std::string>& journal)
        : onFailure_(std::move(onFailure)), journal_(journal) {}
    ~ClosingStore() override { onFailure_("the last write was not made durable"); }
    int ReadInt(std::string_view key) const override { return inner_.ReadInt(key); }
    void WriteInt(std::string_view key, int value) override {
        journal_.push_back("store written: " + std::string(key));
        inner_.WriteInt(key, value);
    }
    bool KeyExists(std::string_view key) const override { return inner_.KeyExists(key); }

  private:
    std::function<void(const std::string&)> onFailure_;
    std::vector<std::string>& journal_;
    engine::MemoryStore inner_;
};

// Saves on the way out, as the game's scripts do when their scene is torn down.
class SavesOnDisable final : public engine::Component {
  public:
    void OnDisable() override { engine().store().WriteInt("saved", 1); }
};

TEST(Session, TheProcessGoesDownEngineFirstThenTheStoreThenTheLog) {
    testing_support::CodeSceneLibrary scenes;
    scenes.add("Saving", [](engine::Scene& s) { s.createRoot("Saver").addComponent<SavesOnDisable>(); });
    std::vector<std::string> journal;
    {
        engine::GameProcess process(scenes, [&](engine::Services& services) {
            return std::make_unique<ClosingStore>(
                [&log = services.log](const std::string& line) { log.write(line); }, journal);
        });
        process.services().log.addSink([&](const std::string& line) { journal.push_back("log: " + line); });
        ASSERT_FALSE(process.engine().loadSceneNow(0));
        process.engine().runFrame();
    }
    // The scene's last save reached a store still open; the store's closing line reached a log still
    // there, with no engine to go through.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"store written: saved", "log: the last write was not made durable"}));
}

TEST(Session, AStoreMovedAsideIsHeardByTheRunModeAndShownToThePlayer) {
    store_test::TempDir dir;
    const auto path = dir / "progress.db";
    store_test::writeBytes(path, "not a store at all");
    testing_support::CodeSceneLibrary scenes;
    scenes.add("Empty", [](engine::Scene&) {});
    std::vector<std::string> heard;
    app::SessionPlan plan;
    plan.scenes = &scenes;
    plan.storePath = path;
    plan.listeners.push_back([&](const std::string& line) { heard.push_back("mode: " + line); });
    std::ostringstream err;
    auto session =
        app::buildSession(plan, err, [&](const std::string& line) { heard.push_back("first: " + line); });
    ASSERT_EQ(heard.size(), 2u) << err.str();
    EXPECT_EQ(heard[0].rfind("first: ", 0), 0u);
    EXPECT_EQ(heard[1], "mode: " + heard[0].substr(7));
    EXPECT_NE(err.str().find(heard[0].substr(7)), std::string::npos) << err.str();
    EXPECT_EQ(session->services().app.notices().pending().size(), 1u);
    // The moved-aside file's fresh store is the one the engine writes.
    session->engine().store().WriteInt("score", 7);
    EXPECT_EQ(session->store().ReadInt("score"), 7);
}

TEST(Session, AThrowawayStoreGoesWithItsPlace) {
    std::filesystem::path folder;
    {
        const app::StorePlace place(std::nullopt, std::nullopt, "run.db");
        folder = place.path().parent_path();
        EXPECT_EQ(place.path().filename(), "run.db");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    const app::StorePlace named(std::filesystem::path("/some/where.db"), std::filesystem::path("/own.db"),
                                "x.db");
    EXPECT_EQ(named.path(), "/some/where.db");
    const app::StorePlace own(std::nullopt, std::filesystem::path("/own.db"), "x.db");
    EXPECT_EQ(own.path(), "/own.db");
}

}  // namespace
