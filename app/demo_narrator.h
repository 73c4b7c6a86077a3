#pragma once

// Tells what happens in a running mode 1 level, one stamped line per event: checkpoints collected and
// what they paid, where the guide arrow points next, gates opening and closing, police checks holding
// and releasing the truck, barrier rods lifting and lowering, the result. It watches the level from
// outside after every frame and changes nothing in it.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace app {

class DemoNarrator {
  public:
    // It tells lines stamped 0 while it watches no engine (the run's first and last log lines).
    explicit DemoNarrator(std::ostream& out) : out_(out) {}
    void watch(engine::Engine* engine) { engine_ = engine; }

    // After the level's first frame: what is to be played, and the state the later lines compare with.
    void levelStarted();
    // After every further frame.
    void afterFrame();
    // One line stamped with the game time since the level started.
    void say(const std::string& text);
    // What the guide arrow of the truck in play points at now (null when it shows nothing).
    engine::GameObject* arrowTarget() const;
    // The level's result panel is up.
    bool won() const;
    bool failed() const;
    double secondsSinceStart() const;

  private:
    // A yes/no animation parameter worth a line when it changes: a gate's "DOOROPEN", a rod's "OpenRod".
    struct WatchedFlag {
        std::weak_ptr<engine::GameObject> object;
        std::string parameter;
        std::string onYes;
        std::string onNo;
        bool last = false;
    };

    void watchAnimators();
    void tellCheckpoint(int score);
    bool truckHeld() const;

    engine::Engine* engine_ = nullptr;
    std::ostream& out_;
    double startTime_ = 0;
    int lastScore_ = 0;
    std::weak_ptr<engine::GameObject> lastTarget_;
    std::string lastTargetName_;
    bool lastHeld_ = false;
    std::vector<WatchedFlag> flags_;
};

}  // namespace app
