#pragma once

// A small interface scene built in code for the input tests: buttons that write a word to the debug
// log when they are clicked (through the runner's probe script), placed with ScreenRects, and helpers
// that play pointer and key events through the engine's input path one frame at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/screen_rect.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scenario/testing/runner_probe.h"
#include "platform/services/debug_log.h"
#include "platform/ui/widgets.h"
#include "support/code_scene_library.h"

namespace input_test {

using engine::GameObject;
using engine::Scene;
using engine::input::InputEvent;

struct Place {
    double anchorX = 0.5, anchorY = 0.5;
    double pivotX = 0.5, pivotY = 0.5;
    double offsetX = 0, offsetY = 0;
    double width = 100, height = 100;
};

inline engine::ScreenRect& placeOn(GameObject& object, const Place& p) {
    auto& rect = object.addComponent<engine::ScreenRect>();
    rect.anchor = {p.anchorX, p.anchorY, 0};
    rect.pivot = {p.pivotX, p.pivotY, 0};
    rect.offset = {p.offsetX, p.offsetY, 0};
    rect.size = {p.width, p.height, 0};
    return rect;
}

class UiScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.log().addSink([this](const std::string& line) { said.push_back(line); });
    }

    // Builds the scene with `build` and starts it; the probe every button calls sits on /Probe.
    void start(const std::function<void(Scene&)>& build) {
        scenes.add("ui", [build](Scene& s) {
            s.createRoot("Probe").addComponent<engine::testing::RunnerProbe>();
            build(s);
        });
        ASSERT_FALSE(engine.loadSceneNow(0));
        engine.runFrame();
    }

    // A button that writes `word` to the log when it is pressed.
    static engine::Button& button(GameObject& object, const std::string& word, const Place& place) {
        placeOn(object, place);
        auto& b = object.addComponent<engine::Button>();
        b.onClick.target = object.scene().findPath("/Probe");
        b.onClick.className = "RunnerProbe";
        b.onClick.op = "Say";
        b.onClick.arg = {engine::ArgKind::Text, 0, word};
        return b;
    }

    void push(InputEvent event) { engine::input::inputOf(engine).push(std::move(event)); }
    void frame() { engine.runFrame(); }
    void down(double x, double y, std::int64_t finger = 0) {
        push(InputEvent::pointer(InputEvent::Kind::PointerDown, finger, x, y));
    }
    void move(double x, double y, std::int64_t finger = 0) {
        push(InputEvent::pointer(InputEvent::Kind::PointerMove, finger, x, y));
    }
    void up(std::int64_t finger = 0) { push(InputEvent::pointer(InputEvent::Kind::PointerUp, finger, 0, 0)); }
    void tap(double x, double y) {
        down(x, y);
        frame();
        up();
        frame();
    }
    void key(const std::string& name) {
        push(InputEvent::keyDown(name));
        frame();
        push(InputEvent::keyUp(name));
        frame();
    }
    std::vector<std::string> take() {
        auto lines = said;
        said.clear();
        return lines;
    }

    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
    std::vector<std::string> said;
};

using Lines = std::vector<std::string>;

}  // namespace input_test
