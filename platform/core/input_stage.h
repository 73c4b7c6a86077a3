#pragma once

// The seam between the engine's frame and whoever hears the player. The engine makes one stage when it
// is made, through the factory the input room of the build set, and runs it once at the start of every
// frame, after the clock has moved and before any script of the frame; the stage presses buttons and
// drives trucks through the engine, as a script would. The engine knows nothing of keys or pointers.

#include <functional>
#include <memory>

namespace engine {

class Engine;

class InputStage {
  public:
    virtual ~InputStage() = default;
    virtual void runFrame(Engine& engine) = 0;
    // After runFrame: whether the game stands still in this frame (its clock does not move), as it
    // does under a full-screen card the player must close first.
    virtual bool holdsTheGame() const = 0;
};

using InputFactory = std::function<std::unique_ptr<InputStage>()>;

// The input every new Engine starts with: set by the input room of the build (empty: none).
InputFactory& defaultInputFactory();

}  // namespace engine
