// Fuzz target: a whole scenes folder (see scene_folder.h for how one input packs it) goes the way the game
// takes it: the build list is read, every scene it names is loaded with its template files and started
// for a few frames, with the game's scripts, physics and all. Then the input's player lines (a packed
// file named "input", see played_lines.h; an input of those lines alone plays on the shipped scenes) are
// played from the first scene on, through the scenario runner and the game's real input path, for a few
// hundred frames, so that the trigger and prop scripts a truck reaches run too. The folder must be
// refused with a message or run; nothing may crash, hang, leak or exhaust memory or the stack.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/played_lines.h"
#include "fuzz/scene_folder.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"

namespace {

// Enough to start each scene and run its first frames: creation, enable, first-frame and update steps,
// a physics step, deferred calls and sequences that are due at once.
constexpr int kFramesPerScene = 3;
// The build list may name many scenes; the five of the game are enough, and keep each input fast.
constexpr int kMostScenes = 5;
// Six seconds of play: a truck driven from the start of a level reaches its first props.
constexpr long long kMostPlayedFrames = 360;
// Played frames even when the input gives no line: the scenes' own sequences (the splash's) run on.
constexpr long long kLeastPlayedFrames = 120;

std::string_view inputLines(std::string_view packed) {
    for (const auto& file : fuzzing::unpack(packed))
        if (file.name == "input") return file.bytes;
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchScenes folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto files = fuzzing::unpack(input);
    folder.fill(files);
    // Input lines alone are played on the shipped scenes, so that seeds need not carry a copy of them.
    const bool linesAlone = !files.empty() && std::all_of(files.begin(), files.end(),
                                                          [](const auto& f) { return f.name == "input"; });

    auto opened = engine::JsonSceneLibrary::open(linesAlone ? std::filesystem::path(TRUCKGAME_SCENES_DIR)
                                                            : folder.path());
    if (auto* error = std::get_if<std::string>(&opened)) {
        if (error->empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    engine::JsonSceneLibrary& scenes = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);

    // Each input is a new process as far as the game can tell: statics and slots back at their start.
    engine::Registry::instance().resetStatics();
    {
        engine::MemoryStore store;
        engine::Engine engine(store, scenes);
        for (int index = 0; index < scenes.count() && index < kMostScenes; ++index) {
            if (auto error = engine.loadSceneNow(index)) {
                if (error->empty()) __builtin_trap();
                continue;
            }
            // Loads the scripts ask for happen at the end of a frame, from the same folder.
            for (int frame = 0; frame < kFramesPerScene; ++frame)
                engine.runFrame(engine::Engine::kFrameSeconds);
        }
    }

    // Played as a player plays: from the first scene, by the lines' input (the runner resets the
    // statics and opens a fresh store for its own process).
    const fuzzing::PlayedLines played = fuzzing::playedLines(inputLines(input), kMostPlayedFrames);
    std::string script = "load 0\n" + played.script;
    if (played.frames < kLeastPlayedFrames)
        script += "step " + std::to_string(kLeastPlayedFrames - played.frames) + "\n";
    engine::scenario::ScenarioHost host;
    host.scenes = &scenes;
    host.startProcess =
        engine::scenario::bareProcesses(scenes, [] { return std::make_unique<engine::MemoryStore>(); });
    std::ostringstream out;
    const int status = engine::scenario::runScenario(script, "input", host, out);
    // No line expects anything: the run passes, or stops at a line that names its cause.
    if (status == engine::scenario::kExpectationFailed) __builtin_trap();
    if (status == engine::scenario::kScenarioMalformed && out.str().find("input:") == std::string::npos)
        __builtin_trap();
    return 0;
}
