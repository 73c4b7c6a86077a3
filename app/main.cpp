#include <iostream>

#include "app/command_line.h"
#include "app/windowed/window_screen.h"

int main(int argc, char** argv) {
    return app::runCommandLine(argc, argv, std::cout, std::cerr, app::windowScreens());
}
