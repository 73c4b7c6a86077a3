#include "platform/services/interruption.h"

#include <unistd.h>

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t noted = 0;
volatile std::sig_atomic_t waitingOutside = 0;

extern "C" void noteInterruption(int signal) {
    if (waitingOutside != 0) ::_exit(interruptedExitStatus(signal));
    if (noted != 0) {
        // Asked twice: the run did not end in time, so it ends now, as without a handler.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    noted = signal;
}

}  // namespace

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    // Restarted, so a signal during a store write's fsync does not turn into a failed write.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The terminal the game was started from went away: the same orderly end, recording and store kept.
    sigaction(SIGHUP, &action, nullptr);
}

int interruptingSignal() {
    return noted;
}

int interruptedExitStatus(int signal) {
    return 128 + signal;
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

WaitOutsideTheFrameLoop::WaitOutsideTheFrameLoop() {
    waitingOutside = waitingOutside + 1;
    // A signal that came just before: the wait would never see it.
    if (noted != 0) ::_exit(interruptedExitStatus(noted));
}

WaitOutsideTheFrameLoop::~WaitOutsideTheFrameLoop() {
    waitingOutside = waitingOutside - 1;
}

void forgetInterruption() {
    noted = 0;
}

}  // namespace engine
