// The headless program: the same command line as the game's, on a build that has no window (a run that
// asks for one is told so, in one line).

#include <iostream>

#include "app/command_line.h"
#include "platform/services/interruption.h"

int main(int argc, char** argv) {
    // Ctrl-C and SIGTERM end the run as quitting does: store closed, throwaway files removed, and an
    // exit status of 128 + the signal's number.
    engine::catchInterruptions();
    return app::runCommandLine(argc, argv, std::cout, std::cerr);
}
