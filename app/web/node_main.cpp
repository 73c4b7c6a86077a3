// The game's command line without a window, built for WebAssembly and run under Node: the headless
// runs (the QA bot, scenarios, the demo) of the same game core the browser plays.

#include <iostream>

#include "app/command_line.h"

int main(int argc, char** argv) {
    return app::runCommandLine(argc, argv, std::cout, std::cerr, {});
}
