#pragma once

// SIGINT (Ctrl-C), SIGTERM (a desktop session logging out, `kill`) and SIGHUP (the terminal closed) end
// the run the way the player's quit does: the loop that runs frames stops between two frames, the scene
// is torn down, the store is closed and throwaway files are removed by the normal way out. The handler
// only notes the signal; every loop that runs frames asks interruptingSignal() before the next one.

namespace engine {

// Installs the handlers, once per process. A second signal of either kind, when the first has not yet
// brought the run to its end, ends the process at once, as it would have without the handlers.
void catchInterruptions();

// The signal that asked the run to end (SIGINT, SIGTERM or SIGHUP), or 0.
int interruptingSignal();

// The exit status of a run ended by that signal, as a shell reports one: 128 + the signal's number.
int interruptedExitStatus(int signal);

// "SIGINT", "SIGTERM", "SIGHUP", for the line that says why the run stopped.
const char* signalName(int signal);

// While one lives, the run waits on something that asks no loop of ours (a modal message box runs its
// own): a signal then ends the process at once, with the same exit status. Nothing is lost that the
// orderly end would keep: every frame's store writes are on the disk when the frame is shown, and a
// recording is written as the session goes.
class WaitOutsideTheFrameLoop {
  public:
    WaitOutsideTheFrameLoop();
    ~WaitOutsideTheFrameLoop();
    WaitOutsideTheFrameLoop(const WaitOutsideTheFrameLoop&) = delete;
    WaitOutsideTheFrameLoop& operator=(const WaitOutsideTheFrameLoop&) = delete;
};

// Forgets a noted signal (tests that send one to themselves).
void forgetInterruption();

}  // namespace engine
