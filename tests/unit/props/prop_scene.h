#pragma once

// A bare scene for the props that need no level manager: built in code, then started, with no physics
// (contacts are raised by hand).

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"
#include "unit/mode1/fixture.h"

namespace props_test {

class PropSceneTest : public ::testing::Test {
  protected:
    PropSceneTest() { engine.setPhysicsFactory({}); }

    // Objects made here before `go()` are created with the scene, as scene data.
    engine::Scene& scene() {
        if (!pending_ && !engine.activeScene())
            pending_ = std::make_unique<engine::Scene>(engine, "Props", 0);
        return pending_ ? *pending_ : *engine.activeScene();
    }
    void go() { engine.startScene(std::move(pending_)); }

    // Runs 1/60 s frames for `seconds` of game time (at the current time scale).
    void runGameSeconds(double seconds) {
        const double end = engine.time().time + seconds - 1e-9;
        while (engine.time().time < end) engine.runFrame();
    }
    void runRealSeconds(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) engine.runFrame();
    }

    engine::MemoryStore store;
    mode1_test::Mode1Library library;
    engine::Engine engine{store, library};

  private:
    std::unique_ptr<engine::Scene> pending_;
};

}  // namespace props_test
