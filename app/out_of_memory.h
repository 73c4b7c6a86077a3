#pragma once

// Out of memory where nothing catches it (the registry's tables are built before main, and a library
// may throw from where no handler is): a message, not an abort with the library's words. Each program
// defines one OutOfMemoryMessage before its other static objects (init_priority 101).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace app {

[[noreturn]] inline void endUncaught() {
    try {
        auto uncaught = std::current_exception();
        // No exception at all: the usual way here is an exception that could not be made, its own
        // memory refused (the runtime then ends the program at once, in a static object's set-up
        // before main as anywhere).
        if (!uncaught) {
            std::fputs(
                "truckgame: the game stopped before it could say why (most likely there is not enough "
                "memory to run it)\n",
                stderr);
            std::abort();
        }
        std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc&) {
        std::fputs("truckgame: there is not enough memory to run the game\n", stderr);
        std::_Exit(1);
    } catch (...) {
    }
    std::abort();
}

struct OutOfMemoryMessage {
    OutOfMemoryMessage() { std::set_terminate(endUncaught); }
};

}  // namespace app
