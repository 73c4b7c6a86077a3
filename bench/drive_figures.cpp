// The driving figures of every shipped truck, alone and coupled, as the table in docs/physics.md:
// each truck of the real level scenes driven on a flat ground (tests/support/drive_figures.h). Not a
// timing: it prints what the trucks do, so the table is written from the game and not by hand.
//
//     build/release/bench/bench_drive_figures [SCENES_DIR]

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "../tests/support/drive_figures.h"
#include "platform/core/registry.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"

namespace {

std::string cell(double value, const char* format) {
    if (std::isnan(value)) return "not reached";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : TRUCKGAME_SOURCE_DIR "/scenes";
    auto opened = engine::JsonSceneLibrary::open(dir);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    auto& library = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);
    std::printf(
        "| truck | 0-50 km/h | top speed | 60-0 km/h | 50 km/h off the throttle | turning circle |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const auto& rig : drive_figures::shippedRigs()) {
        engine::Registry::instance().resetStatics();
        engine::MemoryStore store;
        engine::Engine game(store, library);
        if (auto error = game.loadSceneNow(rig.scene)) {
            std::fprintf(stderr, "%s: %s\n", rig.label.c_str(), error->c_str());
            return 2;
        }
        for (int i = 0; i < 2; ++i) game.runFrame();
        drive_figures::Track track(game, rig);
        if (!track.ready()) {
            std::fprintf(stderr, "%s: the scene has no such truck, load or place\n", rig.label.c_str());
            return 2;
        }
        const auto f = drive_figures::measure(track);
        std::printf("| %s | %s | %s | %s | %s | %s |\n", rig.label.c_str(),
                    cell(f.zeroTo50, "%.1f s").c_str(), cell(f.topKmh, "%.0f km/h").c_str(),
                    cell(f.stop60, "%.0f m").c_str(), cell(f.coast50, "%.0f m").c_str(),
                    cell(f.turningCircle, "%.0f m").c_str());
        std::fflush(stdout);
    }
    return 0;
}
