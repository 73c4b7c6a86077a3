#pragma once

// A script with a field of every kind the scene files can fill, registered for the loader tests only.

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

namespace scenefile_test {

class SceneFileProbe : public engine::Component {
  public:
    int count = 0;
    short small = 0;
    double speed = 0;
    float ratio = 0;
    bool flag = false;
    std::string label;
    engine::Vec3 offset;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Text> caption;
    engine::Ref<SceneFileProbe> peer;
    engine::Array<int> numbers;
    engine::Array<double> weights;
    engine::Array<bool> switches;
    engine::Array<std::string> names;
    engine::Array<engine::Vec3> points;
    engine::Array<engine::Ref<engine::GameObject>> objects;
    engine::Array<engine::Ref<engine::Text>> captions;

    void Press() { ++presses; }
    void Choose(int n) { chosen = n; }
    void Say(std::string text) { said = std::move(text); }

    // Counts any lifecycle step, which a load must never run.
    void Awake() override { ++steps; }
    void OnEnable() override { ++steps; }

    int presses = 0;
    int chosen = -1;
    std::string said;
    int steps = 0;
};

}  // namespace scenefile_test
