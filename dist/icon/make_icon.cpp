// Build-time tool: draws the game's icon at one size and writes it as a PNG file.
//   truckgame_make_icon SIZE FILE [maskable]
// "maskable" draws the full-bleed variant that phones cut to their own icon outline.

#include <iostream>
#include <string>

#include "picture.h"
#include "png_file.h"
#include "truck_icon.h"

int main(int argc, char** argv) {
    int size = 0;
    try {
        if (argc == 3 || argc == 4) size = std::stoi(argv[1]);
    } catch (const std::exception&) {
    }
    const bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
    if (size < 16 || size > 1024 || (argc == 4 && !maskable)) {
        std::cerr << "usage: truckgame_make_icon SIZE FILE [maskable] (SIZE from 16 to 1024 pixels)\n";
        return 2;
    }
    const auto shapes = maskable ? icon::maskableTruckIcon() : icon::truckIcon();
    const std::string error = icon::writePng(argv[2], size, size, icon::render(shapes, size));
    if (!error.empty()) {
        std::cerr << "truckgame_make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
