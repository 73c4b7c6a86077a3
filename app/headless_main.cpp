// The headless program: the same command line as the game's, on a build that has no window (a run that
// asks for one is told so, in one line).

#include <cstdio>
#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/out_of_memory.h"
#include "platform/services/interruption.h"

// Before every other static object of the program, so that their construction is covered too.
const app::OutOfMemoryMessage outOfMemoryMessage __attribute__((init_priority(101)));

int main(int argc, char** argv) {
    // Ctrl-C and SIGTERM end the run as quitting does: store closed, throwaway files removed, and an
    // exit status of 128 + the signal's number.
    engine::catchInterruptions();
    try {
        return app::runCommandLine(argc, argv, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::fputs("truckgame: there is not enough memory to run the game\n", stderr);
        return 1;
    }
}
