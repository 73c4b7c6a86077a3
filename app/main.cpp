#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/windowed/window_screen.h"
#include "platform/services/interruption.h"

namespace {

// Out of memory where nothing catches it (the registry's tables are built before main): a message,
// not an abort with the library's words.
[[noreturn]] void endUncaught() {
    try {
        if (auto uncaught = std::current_exception()) std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc&) {
        std::fputs("truckgame: there is not enough memory to run the game\n", stderr);
        std::_Exit(1);
    } catch (...) {
    }
    std::abort();
}

// Before every other static object of the program, so that their construction is covered too.
struct TerminateHandler {
    TerminateHandler() { std::set_terminate(endUncaught); }
};
const TerminateHandler terminateHandler __attribute__((init_priority(101)));

}  // namespace

int main(int argc, char** argv) {
    // Ctrl-C and SIGTERM end the run as quitting does: store closed, throwaway files removed, and an
    // exit status of 128 + the signal's number.
    engine::catchInterruptions();
    try {
        return app::runCommandLine(argc, argv, std::cout, std::cerr, app::windowScreens());
    } catch (const std::bad_alloc&) {
        // Whatever ran out of memory where no one could say so: said here, with no memory to spare.
        std::fputs("truckgame: there is not enough memory to run the game\n", stderr);
        return 1;
    }
}
