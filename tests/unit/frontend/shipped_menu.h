#pragma once

// The shipped scenes loaded into an engine with a memory store, for tests that look at the scene data
// as the game runs it: the menu's layout, every button's command, a walk through every panel.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace frontend_test {

class ShippedScenesTest : public ::testing::Test {
  protected:
    ShippedScenesTest() : library_(open()), engine(store, *library_) {}
    void SetUp() override { engine::Registry::instance().resetStatics(); }
    void TearDown() override { engine::Registry::instance().resetStatics(); }

    void load(int index) {
        auto error = engine.loadSceneNow(index);
        ASSERT_FALSE(error) << *error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    engine::GameObject& at(const std::string& path) const {
        engine::GameObject* o = engine.activeScene() ? engine.activeScene()->findPath(path) : nullptr;
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // Presses the button as a player would; it must be pressable.
    void press(const std::string& path) {
        auto& button = at(path).requireComponent<engine::Button>();
        ASSERT_TRUE(button.pressable()) << path << " cannot be pressed";
        button.press();
    }
    std::vector<std::string> faults() {
        std::vector<std::string> out;
        for (auto& line : engine.log().lines())
            if (line.rfind("data fault", 0) == 0) out.push_back(line);
        return out;
    }

    engine::MemoryStore store;

  private:
    static std::unique_ptr<engine::JsonSceneLibrary> open() {
        auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
        if (auto* error = std::get_if<std::string>(&opened)) throw std::runtime_error(*error);
        return std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
    }
    std::unique_ptr<engine::JsonSceneLibrary> library_;

  protected:
    engine::Engine engine;
};

}  // namespace frontend_test
