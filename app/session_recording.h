#pragma once

// --record FILE: the session written as a scenario script that plays it again (docs/scenarios.md,
// "Recording a session"). The recorder rides on the input path of every engine of the session; the
// file is written once, at the end, whatever ended the session (the game's quit, the window closed,
// Ctrl-C or SIGTERM, a scenario's failed expectation), and atomically, so that a run killed while
// writing leaves the old file or the whole new one.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_recorder.h"

namespace engine {
class Engine;
}

namespace app {

// Why a recording cannot be written to `file`, found before anything runs; nullopt when it can.
std::optional<std::string> recordingPathProblem(const std::filesystem::path& file);

// The objects whose state ends a recording: the level manager of either mode and the truck the
// player drives, as scenario REFs; only those the scene has.
std::vector<std::string> sessionEndPrints(const engine::Engine& engine);

class SessionRecording {
  public:
    explicit SessionRecording(std::filesystem::path file) : file_(std::move(file)) {}

    // Records the input of `engine`, a new process of the session (the second and later ones are
    // restarts).
    void attach(engine::Engine& engine);
    // Notes the objects to print at the end while `engine` is still there (each engine that ends).
    void engineEnding(const engine::Engine& engine);
    engine::input::InputRecorder& recorder() { return recorder_; }

    // Writes the file; false, with the cause on `err`, when it could not.
    bool write(std::ostream& err) const;

  private:
    std::filesystem::path file_;
    engine::input::InputRecorder recorder_;
    std::vector<std::string> prints_;
    int engines_ = 0;
};

}  // namespace app
