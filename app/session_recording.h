#pragma once

// --record FILE: the session written as a scenario script that plays it again (docs/scenarios.md,
// "Recording a session"). The recorder rides on the input path of every engine of the session. The
// file is written as the session goes, line by line from its first line, so that a killed run or a lost
// terminal keeps what was played; at the end, whatever ended the session (the game's quit, the window
// closed, a signal, a scenario's failed expectation), it is replaced atomically by the whole script.
// A run that fails before its session starts leaves an existing file as it was.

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
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // Records the input of `engine`, a new process of the session (the second and later ones are
    // restarts).
    void attach(engine::Engine& engine);
    // Notes the objects to print at the end while `engine` is still there (each engine that ends).
    void engineEnding(const engine::Engine& engine);
    engine::input::InputRecorder& recorder() { return recorder_; }

    // Writes the whole file; false, with the cause on `err`, when it could not. A session that never
    // started writes nothing.
    bool write(std::ostream& err);

  private:
    void writeAsItGoes(const std::string& line);

    std::filesystem::path file_;
    engine::input::InputRecorder recorder_;
    std::vector<std::string> prints_;
    int engines_ = 0;
    int liveFile_ = -1;  // the file as the session goes, from its first line
    bool liveFailed_ = false;
};

}  // namespace app
