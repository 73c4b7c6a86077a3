// Fuzz target: a whole scenes folder (see scene_folder.h for how one input packs it) goes the way the game
// takes it: the build list is read, every scene it names is loaded with its template files and started,
// and a few frames run, with the game's scripts, physics and all. The folder must be refused with a
// message or run; nothing may crash, hang, leak or exhaust memory or the stack.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/scene_folder.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"

namespace {

// Enough to start each scene and run its first frames: creation, enable, first-frame and update steps,
// a physics step, deferred calls and sequences that are due at once.
constexpr int kFramesPerScene = 3;
// The build list may name many scenes; the five of the game are enough, and keep each input fast.
constexpr int kMostScenes = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchScenes folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    folder.fill(fuzzing::unpack(input));

    auto opened = engine::JsonSceneLibrary::open(folder.path());
    if (auto* error = std::get_if<std::string>(&opened)) {
        if (error->empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    engine::JsonSceneLibrary& scenes = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);

    // Each input is a new process as far as the game can tell: statics and slots back at their start.
    engine::Registry::instance().resetStatics();
    engine::MemoryStore store;
    engine::Engine engine(store, scenes);
    for (int index = 0; index < scenes.count() && index < kMostScenes; ++index) {
        if (auto error = engine.loadSceneNow(index)) {
            if (error->empty()) __builtin_trap();
            continue;
        }
        // Loads the scripts ask for happen at the end of a frame, from the same folder.
        for (int frame = 0; frame < kFramesPerScene; ++frame) engine.runFrame(engine::Engine::kFrameSeconds);
    }
    return 0;
}
