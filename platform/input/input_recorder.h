#pragma once

// Writes down a session as a scenario script that plays it again: the scene loads from outside the
// game (the first scene, a scenario's `load`), the restarts, and every input event the frames took in,
// between `step N` lines on the frames that took them. The input path takes its events in once per
// frame, before any script of the frame runs, so replaying the lines gives the same frames.
//
// Pointer positions become positions on the 1280x720 screen that scenario lines use; pointer ids
// are the window's small numbers already (0 the mouse, fingers from 1); a pointer beyond the ten that
// scenario lines tell apart is left out. Every gamepad is the one gamepad of the lines; plugging and
// unplugging have no line and are left out; the window losing focus has none either and is written
// as a comment. Loads that the game asks for
// itself are not written: the replay asks for them again on the same frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/ui/screen_layout.h"

namespace engine::input {

class InputRecorder {
  public:
    // The events one frame took in, in order, with the screen their positions refer to.
    void frameTookIn(const std::vector<InputEvent>& events, ui::ScreenSize screen);
    // A scene loaded from outside the game, by build index.
    void sceneLoaded(int buildIndex);
    // The game's process ended and a new one started on the same store.
    void restarted();

    // Told each line as it is made, so that a session cut short keeps what was played: script({}) as it
    // stands when a line is told, followed by the lines told later, is the script without its end.
    using LineSink = std::function<void(const std::string& line)>;
    void setLineSink(LineSink sink) { lineSink_ = std::move(sink); }

    // The whole script so far, ending with a `print REF` line for each of `prints` after the last frame.
    std::string script(const std::vector<std::string>& prints) const;

  private:
    void add(std::string line);
    void flushFrames();
    void write(const InputEvent& event, ui::ScreenSize screen);

    std::vector<std::string> lines_;
    long long unwritten_ = 0;  // frames run since the last line written
    LineSink lineSink_;
};

}  // namespace engine::input
