#pragma once

// Fixture scripts for the scenario runner's own tests: fields of every kind the runner reads and writes,
// operations with each kind of argument that reach every service the runner checks, and a record of
// the contact and drag events it delivers. They ship in the game but no shipped scene uses them.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/static_slot.h"
#include "platform/ui/widgets.h"

namespace engine::testing {

class RunnerProbe final : public Component {
  public:
    static inline StaticSlot<RunnerProbe> Inst{"RunnerProbe.Inst"};
    // Counts the operations called on every probe; back to 0 with each new process.
    static inline int Calls = 0;

    int count = 0;
    double speed = 0;
    bool flag = false;
    std::string label;
    Array<double> numbers;
    Array<int> counts;
    Ref<GameObject> target;
    Ref<Text> caption;
    Array<Ref<GameObject>> targets;
    // Asks the game to quit on its first frame (for the headless play loop).
    bool quitOnStart = false;
    // Set by the engine-called steps.
    bool started = false;
    int frames = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;
    void OnCollisionEnter(GameObject& other) override;
    void OnDrag(const PointerDrag& drag) override;

    void Bump();
    void Add(int amount);
    void Say(std::string line);
    void Load(int buildIndex);
    void Banner(std::string position);
    void HideBanner(std::string position);
    void Rectangle(std::string position);
    void Interstitial();
    void Scheme(int steeringWheel);
    void Open(std::string url);
    void Quit();
    void Mute(int paused);
    void TimeScale(int thousandths);
    void Remember(std::string key);
    void Caption(std::string text);
    void Later(int seconds);

  private:
    Sequence sayLater(double seconds);
};

// A script without a static slot, for the rule that picks the first live instance.
class RunnerMark final : public Component {
  public:
    int value = 0;
    Ref<GameObject> next;
};

}  // namespace engine::testing
