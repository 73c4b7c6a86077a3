// The engine's own cost per frame: a scene of 10,000 objects, 2,000 scripts with an every-frame step,
// and 10,000 timed sequences waiting. The scripts do almost nothing, so what is measured is dispatch.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "tests/support/code_scene_library.h"

namespace {

class Ticker : public engine::Component {
  public:
    long long ticks = 0;
    void Update() override { ++ticks; }
    engine::Sequence sleeper() { co_await engine::WaitSeconds(1e9); }
};

REGISTER_CLASS(Ticker) {}

constexpr int kObjects = 10000, kScripts = 2000, kSequences = 10000;

void BM_Frame(benchmark::State& state) {
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    scenes.add("big", [](engine::Scene& s) {
        // 100 roots of 99 children each, and a script on every fifth object.
        int made = 0;
        auto place = [&made](engine::GameObject& o) {
            if (made++ % (kObjects / kScripts) == 0) o.addComponent<Ticker>();
        };
        for (int r = 0; made < kObjects; ++r) {
            auto& root = s.createRoot("Root" + std::to_string(r));
            place(root);
            for (int c = 0; c < 99 && made < kObjects; ++c)
                place(root.createChild("Obj" + std::to_string(c)));
        }
    });
    engine::Engine eng(store, scenes);
    if (eng.loadSceneNow(0)) {
        state.SkipWithError("scene did not load");
        return;
    }
    std::vector<Ticker*> tickers;
    eng.activeScene()->forEachObject([&](engine::GameObject& o) {
        if (auto* t = o.getComponent<Ticker>()) tickers.push_back(t);
        return true;
    });
    for (int i = 0; i < kSequences; ++i) tickers[static_cast<std::size_t>(i) % tickers.size()]->sleeper();
    eng.runFrame();  // the Starts

    for (auto _ : state) eng.runFrame();

    state.counters["scripts"] = static_cast<double>(tickers.size());
    state.counters["sequences"] = static_cast<double>(eng.sequences().waiting());
    state.counters["ns_per_script"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(tickers.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSequences,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
