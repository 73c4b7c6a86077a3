// The engine's own cost per frame, with scripts that do almost nothing, so what is measured is dispatch:
//
//   BM_Frame/1, /10          a scene of 10,000 objects (/10: 100,000), 2,000 scripts with an every-frame
//                            step (20,000) and 10,000 timed sequences asleep (100,000).
//   BM_SequenceWakes/N       N timed sequences that each wake in every frame: the cost of one wake.
//   BM_SequenceWakesAmongSleepers/N  the same while 100,000 other sequences wait for much later.
//   BM_DeferredDue/N         N deferred calls falling due in the one measured frame.
//   BM_DeferredEveryFrame/N  N scripts whose deferred call schedules itself again every frame.
//   BM_DeferredWaiting       a frame while 100,000 deferred calls wait for a later time.
//   BM_ToggleBetweenFrames/N N scripted objects deactivated and activated again between two frames, as
//                            a level manager does when it picks the level.
//   BM_CancelledWaits/N      N waits started and cancelled by deactivating their owner; what the
//                            scheduler still holds afterwards.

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

// No every-frame step: only its sequences and deferred calls cost anything.
class Waker : public engine::Component {
  public:
    long long wakes = 0;
    long long calls = 0;
    engine::Sequence everyFrame() {
        for (;;) {
            co_await engine::WaitSeconds(0);
            ++wakes;
        }
    }
    engine::Sequence sleeper() { co_await engine::WaitSeconds(1e9); }
    void once() { ++calls; }
    void again() {
        ++calls;
        engine().Invoke(*this, "again", 0);
    }
};

REGISTER_CLASS(Waker) {
    c.op("once", &Waker::once).op("again", &Waker::again);
}

// A running engine on one scene made of `objects` objects in rows of 100, with a `Script` on every
// `objects / scripts`-th one.
template <class Script>
struct Rig {
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    std::unique_ptr<engine::Engine> eng;
    std::vector<Script*> scripts;

    Rig(int objects, int scriptCount) {
        scenes.add("big", [objects, scriptCount](engine::Scene& s) {
            const int every = std::max(1, objects / std::max(1, scriptCount));
            int made = 0;
            auto place = [&](engine::GameObject& o) {
                if (made++ % every == 0) o.addComponent<Script>();
            };
            // NOLINTNEXTLINE(bugprone-infinite-loop): `place` counts `made` up
            for (int r = 0; made < objects; ++r) {
                auto& root = s.createRoot("Root" + std::to_string(r));
                place(root);
                for (int c = 0; c < 99 && made < objects; ++c)
                    place(root.createChild("Obj" + std::to_string(c)));
            }
        });
        eng = std::make_unique<engine::Engine>(store, scenes);
        if (eng->loadSceneNow(0)) return;
        eng->activeScene()->forEachObject([&](engine::GameObject& o) {
            if (auto* t = o.getComponent<Script>()) scripts.push_back(t);
            return true;
        });
        eng->runFrame();  // the Starts
    }
    bool ok() const { return !scripts.empty(); }
    Script& at(std::size_t i) { return *scripts[i % scripts.size()]; }
};

void perItem(benchmark::State& state, const char* name, double items) {
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * items,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int objects = 10000 * scale, scripts = 2000 * scale, sequences = 10000 * scale;
    Rig<Ticker> rig(objects, scripts);
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    for (int i = 0; i < sequences; ++i) rig.at(static_cast<std::size_t>(i)).sleeper();
    rig.eng->runFrame();

    for (auto _ : state) rig.eng->runFrame();

    state.counters["objects"] = objects;
    state.counters["scripts"] = static_cast<double>(rig.scripts.size());
    state.counters["sequences"] = static_cast<double>(rig.eng->sequences().waiting());
    perItem(state, "ns_per_script", static_cast<double>(rig.scripts.size()));
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void sequenceWakes(benchmark::State& state, std::size_t sleepers) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Rig<Waker> rig(1000, 1000);
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    for (std::size_t i = 0; i < sleepers; ++i) rig.at(i).sleeper();
    for (std::size_t i = 0; i < n; ++i) rig.at(i).everyFrame();
    rig.eng->runFrame();
    long long before = 0;
    for (auto* w : rig.scripts) before += w->wakes;

    for (auto _ : state) rig.eng->runFrame();

    long long after = 0;
    for (auto* w : rig.scripts) after += w->wakes;
    if (after - before != static_cast<long long>(state.iterations()) * static_cast<long long>(n))
        state.SkipWithError("not every sequence woke in every frame");
    perItem(state, "ns_per_wake", static_cast<double>(n));
}

void BM_SequenceWakes(benchmark::State& state) {
    sequenceWakes(state, 0);
}
BENCHMARK(BM_SequenceWakes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SequenceWakesAmongSleepers(benchmark::State& state) {
    sequenceWakes(state, 100000);
}
BENCHMARK(BM_SequenceWakesAmongSleepers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DeferredDue(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Rig<Waker> rig(1000, 1000);
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    long long expected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < n; ++i) rig.eng->Invoke(rig.at(i), "once", 0);
        expected += static_cast<long long>(n);
        state.ResumeTiming();
        rig.eng->runFrame();
    }
    long long calls = 0;
    for (auto* w : rig.scripts) calls += w->calls;
    if (calls != expected) state.SkipWithError("not every deferred call ran");
    perItem(state, "ns_per_call", static_cast<double>(n));
}
BENCHMARK(BM_DeferredDue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DeferredEveryFrame(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Rig<Waker> rig(static_cast<int>(n), static_cast<int>(n));
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    for (std::size_t i = 0; i < n; ++i) rig.eng->Invoke(rig.at(i), "again", 0);
    rig.eng->runFrame();

    for (auto _ : state) rig.eng->runFrame();

    perItem(state, "ns_per_call", static_cast<double>(n));
}
BENCHMARK(BM_DeferredEveryFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DeferredWaiting(benchmark::State& state) {
    Rig<Ticker> rig(10000, 2000);
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    for (std::size_t i = 0; i < 100000; ++i) rig.eng->Invoke(rig.at(i), "none", 1e9);
    rig.eng->runFrame();

    for (auto _ : state) rig.eng->runFrame();
}
BENCHMARK(BM_DeferredWaiting)->Unit(benchmark::kMicrosecond);

void BM_ToggleBetweenFrames(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Rig<Ticker> rig(static_cast<int>(n), static_cast<int>(n));
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    for (auto _ : state) {
        for (auto* t : rig.scripts) t->gameObject().SetActive(false);
        for (auto* t : rig.scripts) t->gameObject().SetActive(true);
        state.PauseTiming();
        rig.eng->runFrame();
        state.ResumeTiming();
    }
    perItem(state, "ns_per_object", static_cast<double>(n));
}
BENCHMARK(BM_ToggleBetweenFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CancelledWaits(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Rig<Waker> rig(1, 1);
    if (!rig.ok()) return state.SkipWithError("scene did not load");
    Waker& w = rig.at(0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) w.sleeper();
        w.gameObject().SetActive(false);
        w.gameObject().SetActive(true);
    }
    rig.eng->runFrame();
    state.counters["waiting"] = static_cast<double>(rig.eng->sequences().waiting());
    state.counters["held"] = static_cast<double>(rig.eng->sequences().held());
    perItem(state, "ns_per_wait", static_cast<double>(n));
}
BENCHMARK(BM_CancelledWaits)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
