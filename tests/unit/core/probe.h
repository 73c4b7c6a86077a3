#pragma once

// A component that writes every step it receives into a shared journal, so tests can check the order.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace core_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public engine::Component {
  public:
    std::string label = "probe";
    // What the probe does in its steps, set by the test.
    std::function<void(Probe&)> onAwake, onStart, onUpdate;

    void Awake() override { note("Awake", onAwake); }
    void OnEnable() override { journal().push_back(label + ".OnEnable"); }
    void Start() override { note("Start", onStart); }
    void Update() override { note("Update", onUpdate); }
    void OnDisable() override { journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal().push_back(label + ".OnDestroy"); }
    void OnTriggerEnter(engine::GameObject& other) override {
        journal().push_back(label + ".Enter:" + other.name());
    }
    void Ping() { journal().push_back(label + ".Ping"); }

    engine::Sequence ticker(double wait, int steps);

  private:
    void note(const char* step, const std::function<void(Probe&)>& extra) {
        journal().push_back(label + "." + step);
        if (extra) extra(*this);
    }
};

inline engine::Sequence Probe::ticker(double wait, int steps) {
    for (int i = 1; i <= steps; ++i) {
        journal().push_back(label + ".tick" + std::to_string(i));
        co_await engine::WaitSeconds(wait);
    }
    journal().push_back(label + ".done");
}

}  // namespace core_test
