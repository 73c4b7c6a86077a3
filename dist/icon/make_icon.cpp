// Build-time tool: draws the game's icon at one size and writes it as a PNG file.
//   truckgame_make_icon SIZE FILE

#include <iostream>
#include <string>

#include "picture.h"
#include "png_file.h"
#include "truck_icon.h"

int main(int argc, char** argv) {
    int size = 0;
    try {
        if (argc == 3) size = std::stoi(argv[1]);
    } catch (const std::exception&) {
    }
    if (size < 16 || size > 1024) {
        std::cerr << "usage: truckgame_make_icon SIZE FILE (SIZE from 16 to 1024 pixels)\n";
        return 2;
    }
    const std::string error = icon::writePng(argv[2], size, size, icon::render(icon::truckIcon(), size));
    if (!error.empty()) {
        std::cerr << "truckgame_make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
