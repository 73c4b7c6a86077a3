#pragma once

namespace engine {

// The frame clock every script reads. Game time is real time scaled by the global time scale.
struct GameTime {
    double timeScale = 1.0;
    double deltaTime = 0.0;          // game seconds of the last frame
    double unscaledDeltaTime = 0.0;  // real seconds of the last frame
    double time = 0.0;               // game seconds since the process started
    double realtime = 0.0;           // real seconds since the process started
    long long frameCount = 0;
};

}  // namespace engine
