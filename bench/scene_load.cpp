// Loading a large scene from its file to its first frame, and tearing it down again. The scene: objects in
// a regular tree, every fifth with a script holding references to objects and to labels, every twentieth
// with a label. /10: 5,000 objects; /100: 50,000. Measured per load: reading and parsing the file,
// building the tree, resolving every reference, starting the scene, and one frame.
//
//   BM_SceneFileToFirstFrame/A  in this process, again and again (warm caches and allocator);
//   BM_FreshProcessLoad/A       each load in a process of its own (this binary, run again), timed from
//                               inside it: what a player waits for on the first load;
//   BM_SceneTeardown/A          leaving the loaded scene: every disable and destroy step, the objects
//                               freed, the physics world closed.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/ui/widgets.h"

namespace {

namespace fs = std::filesystem;

class LoadBenchScript : public engine::Component {
  public:
    int count = 0;
    double speed = 0;
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Text> caption;
    engine::Array<engine::Ref<engine::GameObject>> route;
    long long frames = 0;
    void Update() override { ++frames; }
};

REGISTER_CLASS(LoadBenchScript) {
    c.field("count", &LoadBenchScript::count)
        .field("speed", &LoadBenchScript::speed)
        .field("label", &LoadBenchScript::label)
        .field("target", &LoadBenchScript::target)
        .field("caption", &LoadBenchScript::caption)
        .field("route", &LoadBenchScript::route);
}

constexpr int kBlocks = 10, kItems = 49;  // an area: 1 + 10 + 490 objects
constexpr int kScriptEvery = 5;           // 2,000 scripts: every fifth object
constexpr int kLabelEvery = 20;           // 500 labels

std::string itemPath(int a, int b, int i) {
    return "/Area" + std::to_string(a) + "/Block" + std::to_string(b) + "/Item" + std::to_string(i);
}

// The scene file: objects in a regular tree so that paths can be made up at random.
std::string bigScene(int areas) {
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto anyItem = [&] { return itemPath(pick(areas), pick(kBlocks), pick(kItems)); };
    auto anyLabel = [&] {
        // Labels sit on every kLabelEvery-th item, counting items in file order.
        const int n = pick(areas * kBlocks * kItems / kLabelEvery) * kLabelEvery;
        return itemPath(n / (kBlocks * kItems), n / kItems % kBlocks, n % kItems);
    };
    std::string json = "{\"objects\": [\n";
    int object = 0;
    auto components = [&](bool label) {
        std::string c;
        if (object++ % kScriptEvery == 0)
            c += "\"LoadBenchScript\": {\"count\": " + std::to_string(object) +
                 ", \"speed\": 2.5, \"label\": \"item\", \"target\": \"" + anyItem() + "\", \"caption\": \"" +
                 anyLabel() + "\", \"route\": [\"" + anyItem() + "\", \"" + anyItem() + "\", \"" + anyItem() +
                 "\", null]}";
        if (label) c += std::string(c.empty() ? "" : ", ") + "\"Text\": {\"text\": \"0\"}";
        return c.empty() ? std::string() : ", \"components\": {" + c + "}";
    };
    int item = 0;
    for (int a = 0; a < areas; ++a) {
        json += std::string(a ? ",\n" : "") + "{\"name\": \"Area" + std::to_string(a) + "\"" +
                components(false) + ", \"children\": [\n";
        for (int b = 0; b < kBlocks; ++b) {
            json += std::string(b ? ",\n" : "") + " {\"name\": \"Block" + std::to_string(b) + "\"" +
                    components(false) + ", \"position\": [" + std::to_string(b * 10) +
                    ", 0, 0], \"children\": [\n";
            for (int i = 0; i < kItems; ++i, ++item)
                json += std::string(i ? ",\n" : "") + "  {\"name\": \"Item" + std::to_string(i) +
                        "\", \"tag\": \"Prop\", \"position\": [0, 0, " + std::to_string(i) + "]" +
                        components(item % kLabelEvery == 0) + "}";
            json += "]}";
        }
        json += "]}";
    }
    return json + "\n]}\n";
}

class ScenesFolder {
  public:
    explicit ScenesFolder(int areas) {
        std::string pattern = (fs::temp_directory_path() / "truckgame-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        std::ofstream(path / "build.json")
            << R"({"scenes": [{"index": 0, "name": "Big", "file": "big.json"}]})";
        std::ofstream(path / "big.json") << bigScene(areas);
    }
    ~ScenesFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

using Clock = std::chrono::steady_clock;

std::unique_ptr<engine::JsonSceneLibrary> openLibrary(const fs::path& folder, std::string& error) {
    auto opened = engine::JsonSceneLibrary::open(folder);
    if (auto* e = std::get_if<std::string>(&opened)) {
        error = *e;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
}

std::size_t countObjects(engine::Engine& eng) {
    std::size_t objects = 0;
    eng.activeScene()->forEachObject([&](engine::GameObject&) { return ++objects, true; });
    return objects;
}

void BM_SceneFileToFirstFrame(benchmark::State& state) {
    ScenesFolder folder(static_cast<int>(state.range(0)));
    std::string error;
    auto library = openLibrary(folder.path, error);
    if (!library) return state.SkipWithError(error.c_str());
    engine::MemoryStore store;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>(store, *library);
        state.ResumeTiming();

        if (auto e = eng->loadSceneNow(0)) return state.SkipWithError(e->c_str());
        eng->runFrame();

        state.PauseTiming();
        objects = countObjects(*eng);
        eng.reset();  // tearing the scene down is not part of loading it
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["file_kB"] = static_cast<double>(fs::file_size(folder.path / "big.json")) / 1024.0;
}
BENCHMARK(BM_SceneFileToFirstFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SceneTeardown(benchmark::State& state) {
    ScenesFolder folder(static_cast<int>(state.range(0)));
    std::string error;
    auto library = openLibrary(folder.path, error);
    if (!library) return state.SkipWithError(error.c_str());
    engine::MemoryStore store;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>(store, *library);
        if (auto e = eng->loadSceneNow(0)) return state.SkipWithError(e->c_str());
        eng->runFrame();
        objects = countObjects(*eng);
        state.ResumeTiming();

        eng.reset();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SceneTeardown)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// This binary, started as `bench_scene_load --fresh-load FOLDER`: loads the scene once, runs a frame,
// and prints the seconds that took and its peak memory.
int freshLoad(const char* folder) {
    const auto start = Clock::now();
    std::string error;
    auto library = openLibrary(folder, error);
    if (!library) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::MemoryStore store;
    engine::Engine eng(store, *library);
    if (auto e = eng.loadSceneNow(0)) {
        std::fprintf(stderr, "%s\n", e->c_str());
        return 1;
    }
    eng.runFrame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.9f %ld\n", seconds, usage.ru_maxrss);
    return 0;
}

void BM_FreshProcessLoad(benchmark::State& state) {
    ScenesFolder folder(static_cast<int>(state.range(0)));
    const std::string command =
        fs::read_symlink("/proc/self/exe").string() + " --fresh-load " + folder.path.string();
    long peakKb = 0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        double seconds = -1;
        if (!child || std::fscanf(child, "%lf %ld", &seconds, &peakKb) != 2 || pclose(child) != 0 ||
            seconds < 0)
            return state.SkipWithError("the fresh process did not load the scene");
        state.SetIterationTime(seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_FreshProcessLoad)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fresh-load") == 0) return freshLoad(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
