// A win or a purchase cut short at any moment leaves the player's progress in agreement: the points and
// the unlock it pays or takes are saved together or not at all. The shipped scenes play the event through
// the scenario runner on a real store file over the power-cut VFS (power_cut_vfs.h), cut at every one of
// its changing calls in turn: what a killed process leaves (every write kept), what a power cut leaves
// (every unsynced write lost, or a random tear of them), and each reopening must agree.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/scenario/scenario_runner.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/sqlite_store.h"
#include "unit/store/power_cut_vfs.h"
#include "unit/store/quiet_stderr.h"
#include "unit/store/store_test_support.h"

namespace {

using engine::SqliteStore;
using power_cut::PowerCutVfs;
using store_test::TempDir;

std::unique_ptr<engine::JsonSceneLibrary> shippedScenes() {
    auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
    if (auto* error = std::get_if<std::string>(&opened)) throw std::runtime_error(*error);
    return std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
}

struct Event {
    const char* name;
    std::vector<std::pair<std::string, int>> before;  // the store as the player left it
    const char* scenario;                             // plays the event to its end
    // Checks a store that was cut anywhere in the event; empty when it agrees, else what is wrong.
    std::function<std::string(const SqliteStore&)> agrees;
};

std::string pair(const char* a, int va, const char* b, int vb) {
    return std::string(a) + " " + std::to_string(va) + ", " + b + " " + std::to_string(vb);
}

const std::vector<Event>& events() {
    static const std::vector<Event> all = {
        {"mode 2 win",
         {{"score2", 40}, {"LevelsUnlocked2", 2}},
         "set menumanager2.LevelSelectionNo2 2\n"
         "load 4\n"
         "step 2\n"
         "enter /Trucks/Mode2Truck1 /Levels/Level2/Finish\n"
         "wait 7.1\n"
         "press /Canvas/winbutttons\n"
         "expect key LevelsUnlocked2 3\n"
         "expect key score2 140\n",
         [](const SqliteStore& s) -> std::string {
             const int points = s.ReadInt("score2"), unlocked = s.ReadInt("LevelsUnlocked2");
             if ((points == 40 && unlocked == 2) || (points == 140 && unlocked == 3)) return {};
             return pair("score2", points, "LevelsUnlocked2", unlocked);
         }},
        {"mode 1 win",
         {{"LevelsUnlocked", 0}},
         "load 2\n"
         "step 2\n"
         "enter /Levels/Level0/CP1 /Trucks/Truck1\n"
         "enter /Levels/Level0/CP2 /Trucks/Truck1\n"
         "enter /Levels/Level0/CP3 /Trucks/Truck1\n"
         "step\n"
         "enter /Trucks/Truck1 /Levels/Level0/Finish\n"
         "step\n"
         "expect key score 30\n"
         "expect key LevelsUnlocked 1\n",
         [](const SqliteStore& s) -> std::string {
             // The checkpoints are earlier events than the win: a saved win has all their points.
             const int points = s.ReadInt("score"), unlocked = s.ReadInt("LevelsUnlocked");
             const bool pointsWhole = points >= 0 && points <= 30 && points % 10 == 0;
             if (pointsWhole && (unlocked == 0 || (unlocked == 1 && points == 30))) return {};
             return pair("score", points, "LevelsUnlocked", unlocked);
         }},
        {"mode 1 purchase",
         {{"score", 150}},
         "load 1\n"
         "step\n"
         "press /Canvas/MenuPanel/PlayButton\n"
         "press /Canvas/ModePanel/Mode1Button\n"
         "press /Canvas/CarSelectionpanel/LeftButton\n"
         "press /Canvas/CarSelectionpanel/BuyButton\n"
         "step\n"
         "expect key score 30\n"
         "expect key Truck2isunlock 1\n",
         [](const SqliteStore& s) -> std::string {
             const int points = s.ReadInt("score"), owned = s.ReadInt("Truck2isunlock");
             if ((points == 150 && owned == 0) || (points == 30 && owned == 1)) return {};
             return pair("score", points, "Truck2isunlock", owned);
         }},
    };
    return all;
}

void prepare(const std::filesystem::path& path, const Event& event) {
    auto opened = SqliteStore::open(path);
    if (!opened) throw std::runtime_error(opened.error);
    for (const auto& [key, value] : event.before) opened.store->WriteInt(key, value);
}

// Plays the event on the store at `path`; the runner's exit code.
int play(engine::SceneLibrary& scenes, const std::filesystem::path& path, const Event& event,
         std::string& output) {
    engine::scenario::ScenarioHost host;
    host.scenes = &scenes;
    host.startProcess =
        engine::scenario::bareProcesses(scenes, [&]() -> std::unique_ptr<engine::KeyValueStore> {
            auto opened = SqliteStore::open(path);
            if (!opened) throw std::runtime_error(opened.error);
            opened.store->setErrorSink([](const std::string&) {});
            return std::move(opened.store);
        });
    std::ostringstream out;
    const int code = engine::scenario::runScenario(event.scenario, event.name, host, out);
    output = out.str();
    return code;
}

TEST(ProgressPowerCut, AWinOrAPurchaseCutAtAnyWriteIsSavedWholeOrNotAtAll) {
    auto scenes = shippedScenes();
    for (const Event& event : events()) {
        SCOPED_TRACE(event.name);
        long long moments = 0;
        {
            TempDir dir;
            prepare(dir / "progress.db", event);
            PowerCutVfs vfs;
            std::string output;
            ASSERT_EQ(play(*scenes, dir / "progress.db", event, output), 0) << output;
            moments = vfs.operations();
        }
        ASSERT_GT(moments, 4) << "the event wrote to the store";
        for (long long at = 0; at < moments; ++at) {
            for (auto fate :
                 {PowerCutVfs::Fate::allKept, PowerCutVfs::Fate::allLost, PowerCutVfs::Fate::random}) {
                SCOPED_TRACE("cut at moment " + std::to_string(at) + " of " + std::to_string(moments) +
                             ", fate " + std::to_string(static_cast<int>(fate)));
                TempDir dir;
                const auto path = dir / "progress.db";
                prepare(path, event);
                {
                    PowerCutVfs vfs;
                    vfs.cutAt(at);
                    {
                        store_test::QuietStderr quiet;
                        std::string output;
                        play(*scenes, path, event, output);
                    }
                    ASSERT_TRUE(vfs.powerIsOff());
                    std::mt19937 random(static_cast<unsigned>(at));
                    vfs.applyCut(random, fate);
                }
                auto reopened = SqliteStore::open(path);
                ASSERT_TRUE(reopened) << reopened.error;
                ASSERT_EQ(reopened.warning, "");
                const std::string disagreement = event.agrees(*reopened.store);
                ASSERT_EQ(disagreement, "") << "the store after the cut holds " << disagreement;
            }
        }
        RecordProperty(std::string(event.name) + " moments", static_cast<int>(moments));
    }
}

}  // namespace
