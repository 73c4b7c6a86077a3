#pragma once

// Whether the game has paused its sound (AudioListener.pause in the design): the scripts set it, the
// sound of a window reads it every frame.

namespace engine {

class AudioPause {
  public:
    bool paused() const { return paused_; }
    void set(bool paused) { paused_ = paused; }

  private:
    bool paused_ = false;
};

}  // namespace engine
