// Fuzz target: a session recorded, then replayed. The input's player lines (played_lines.h) are played
// on the shipped scenes with the session recorder on the input path, as `--record FILE` does. The file
// the game writes must read back as a scenario and replay to its end on a fresh game, and the replay,
// recorded once more, must give the same file: the same events on the same frames, the same scenes,
// the same objects printed at the end.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "app/session_recording.h"
#include "fuzz/played_lines.h"
#include "fuzz/scene_folder.h"
#include "platform/core/game_process.h"
#include "platform/scenario/scenario_parser.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kMostPlayedFrames = 360;

engine::JsonSceneLibrary& shippedScenes() {
    static auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
    if (!std::holds_alternative<std::unique_ptr<engine::JsonSceneLibrary>>(opened)) __builtin_trap();
    return *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Recorded {
    int status;
    std::string output;
    std::string recording;
};

// Runs `script` on a fresh game with the recorder on, and returns the file it wrote.
Recorded recordRun(const std::string& script, const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    Recorded run;
    {
        app::SessionRecording recording(file);
        engine::scenario::ScenarioHost host;
        host.scenes = &shippedScenes();
        const auto bare = engine::scenario::bareProcesses(
            shippedScenes(), [] { return std::make_unique<engine::MemoryStore>(); });
        // The recorder rides on each new process's input path, as the session builder puts it there.
        host.startProcess = [&recording, bare](const auto& listener) {
            auto process = bare(listener);
            recording.attach(process->engine());
            return process;
        };
        host.engineEnding = [&](engine::Engine& e) { recording.engineEnding(e); };
        std::ostringstream out;
        run.status = engine::scenario::runScenario(script, "input", host, out);
        run.output = out.str();
        std::ostringstream err;
        if (!recording.write(err)) __builtin_trap();  // the scratch folder always takes it
    }
    run.recording = bytesOf(file);
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchScenes folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fuzzing::PlayedLines played = fuzzing::playedLines(input, kMostPlayedFrames);
    // The runner reads the whole file before it plays a line: a line it cannot read is left out here,
    // so that the rest is played.
    std::string script = "load 0\n";
    std::string_view lines = played.script;
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n') + 1);
        lines.remove_prefix(line.size());
        if (std::holds_alternative<std::vector<engine::scenario::ScenarioLine>>(
                engine::scenario::parseScenario(line, shippedScenes())))
            script += line;
    }
    const Recorded first = recordRun(script, folder.path() / "first.scn");
    if (first.status == engine::scenario::kExpectationFailed) __builtin_trap();
    // A line the runner refused was not played, and the recording stops where the run stopped.
    const Recorded replay = recordRun(first.recording, folder.path() / "replay.scn");
    if (replay.status != engine::scenario::kScenarioPassed) {
        std::fprintf(stderr, "the recording does not replay:\n%s\n--- recording ---\n%s\n",
                     replay.output.c_str(), first.recording.c_str());
        __builtin_trap();
    }
    if (replay.recording != first.recording) {
        std::fprintf(stderr,
                     "the replay records another session:\n--- recorded ---\n%s\n--- replayed ---\n%s\n",
                     first.recording.c_str(), replay.recording.c_str());
        __builtin_trap();
    }
    return 0;
}
