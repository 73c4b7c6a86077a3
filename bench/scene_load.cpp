// Loading a large scene from its file to its first frame: 5,000 objects, 2,000 scripts with references to
// objects and to labels, 500 labels. Measured per load: reading and parsing the file, building the tree,
// resolving every reference, starting the scene, and one frame. Target: under 20 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/components/ui.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scenefile/json_scene_library.h"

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

constexpr int kAreas = 10, kBlocks = 10, kItems = 49;  // 10 + 100 + 4,900 objects
constexpr int kScriptEvery = 5;                        // 2,000 scripts: every fifth object
constexpr int kLabelEvery = 20;                        // 500 labels

std::string itemPath(int a, int b, int i) {
    return "/Area" + std::to_string(a) + "/Block" + std::to_string(b) + "/Item" + std::to_string(i);
}

// The scene file: objects in a regular tree so that paths can be made up at random.
std::string bigScene() {
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto anyItem = [&] { return itemPath(pick(kAreas), pick(kBlocks), pick(kItems)); };
    auto anyLabel = [&] {
        // Labels sit on every kLabelEvery-th item, counting items in file order.
        const int n = pick(kAreas * kBlocks * kItems / kLabelEvery) * kLabelEvery;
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
    for (int a = 0; a < kAreas; ++a) {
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
    ScenesFolder() {
        std::string pattern = (fs::temp_directory_path() / "truckgame-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        std::ofstream(path / "build.json")
            << R"({"scenes": [{"index": 0, "name": "Big", "file": "big.json"}]})";
        std::ofstream(path / "big.json") << bigScene();
    }
    ~ScenesFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_SceneFileToFirstFrame(benchmark::State& state) {
    ScenesFolder folder;
    auto opened = engine::JsonSceneLibrary::open(folder.path);
    if (auto* error = std::get_if<std::string>(&opened)) {
        state.SkipWithError(error->c_str());
        return;
    }
    auto& library = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);
    engine::MemoryStore store;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>(store, library);
        state.ResumeTiming();

        if (auto error = eng->loadSceneNow(0)) {
            state.SkipWithError(error->c_str());
            return;
        }
        eng->runFrame();

        state.PauseTiming();
        objects = 0;
        eng->activeScene()->forEachObject([&](engine::GameObject&) { return ++objects, true; });
        eng.reset();  // tearing the scene down is not part of loading it
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["file_kB"] = static_cast<double>(fs::file_size(folder.path / "big.json")) / 1024.0;
}

BENCHMARK(BM_SceneFileToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
