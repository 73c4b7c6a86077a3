// The cost of models in the game's window at 1280x720: a yard of 400 of the tests' carts (a body and
// four wheels each, five objects drawing parts of one model), a tenth of them rolling their wheels,
// with shadows on and off. Each frame is timed whole (step, extract, draw and the GPU's work), and
// the draw calls show that objects sharing a model share its draws.
// Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render_models

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/components/camera.h"
#include "platform/components/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/gl_renderer.h"
#include "platform/store/key_value_store.h"
#include "platform/view/extract_frame.h"
#include "platform/window/game_screen.h"
#include "tests/support/code_scene_library.h"

namespace {

// Frames timed in one benchmark iteration, and also the divisor of the per-frame averages. Those
// totals are not reset between iterations, so the averages hold only while the benchmark is
// registered with a single iteration.
constexpr int kFrames = 150;
// The tests' scenes, whose models folder holds the cart.
const std::string kTestScenes = std::string(TRUCKGAME_SCENES_DIR) + "/../tests/data/scenes/render";

// The window is opened on the first call and kept in a static, so the runs with and without
// shadows draw in the same one. A failed open is kept too: later calls return null without trying
// again, and callers must check for it. The static owns the screen; callers only borrow the
// pointer.
engine::window::GameScreen* screen() {
    static std::unique_ptr<engine::window::GameScreen> s = [] {
        engine::window::WindowOptions o;
        // Waiting for the display's refresh would hide the real cost of a frame.
        o.vsync = false;
        auto opened = engine::window::GameScreen::open(o, kTestScenes);
        if (auto* why = std::get_if<std::string>(&opened)) {
            fprintf(stderr, "no window: %s\n", why->c_str());
            return std::unique_ptr<engine::window::GameScreen>();
        }
        return std::move(std::get<std::unique_ptr<engine::window::GameScreen>>(opened));
    }();
    return s.get();
}

// Places cart i on a grid and appends the wheels of every tenth cart to `rolling`. Cart 45 is in
// row 2, column 5, so it stands at x = 5 * 4 - 40 = -20 and z = 10. The pointers belong to the
// scene and are usable only while it lives.
void addCart(engine::Scene& scene, int i, std::vector<engine::GameObject*>& rolling) {
    auto& cart = scene.createRoot("Cart" + std::to_string(i));
    const int row = i / 20;  // rows of 20
    cart.setLocalPosition({(i % 20) * 4.0 - 40.0, 0, row * 5.0});
    auto& looks = cart.addComponent<engine::MeshRenderer>();
    looks.model = "fixture_cart.glb";
    // The wheels are drawn by the child objects below, so the body leaves them out; otherwise each
    // would be drawn twice, with a still copy under the rolling one.
    looks.hideNodes.push_back("wheel_*");
    looks.color = {0.2 + 0.6 * (i % 7) / 7.0, 0.4, 0.8 - 0.6 * (i % 5) / 5.0};
    const struct {
        const char* node;
        double x, z;
    } wheels[] = {
        {"wheel_fl", -1.15, 1}, {"wheel_fr", 1.15, 1}, {"wheel_rl", -1.15, -1}, {"wheel_rr", 1.15, -1}};
    for (const auto& w : wheels) {
        auto& wheel = cart.createChild(w.node);
        wheel.setLocalPosition({w.x, 0.4, w.z});
        auto& r = wheel.addComponent<engine::MeshRenderer>();
        r.model = "fixture_cart.glb";
        r.node = w.node;
        if (i % 10 == 0) rolling.push_back(&wheel);
    }
}

void BM_ModelYard(benchmark::State& state) {
    auto* s = screen();
    if (!s) {
        state.SkipWithError("no window");
        return;
    }
    engine::render::RenderSettings settings;
    settings.shadows = state.range(0) != 0;
    settings.shadowMapSize = 1024;
    // The renderer outlives a run, so each run sets its own settings rather than keep those of the
    // run before.
    s->renderer().setSettings(settings);
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    std::vector<engine::GameObject*> rolling;
    scenes.add("yard", [&rolling](engine::Scene& scene) {
        auto& camera = scene.createRoot("Camera");
        camera.setLocalPosition({0, 25, -30});
        camera.setLocalEulerAngles({35, 0, 0});
        camera.addComponent<engine::Camera>();
        auto& ground = scene.createRoot("Ground").addComponent<engine::MeshRenderer>();
        ground.mesh = "plane";
        ground.size = {200, 1, 200};
        for (int i = 0; i < 400; ++i) addCart(scene, i, rolling);
    });
    engine::Engine eng(store, scenes);
    // A true result means failure. Loading runs the builder above, which fills `rolling`.
    if (eng.loadSceneNow(0)) {
        state.SkipWithError("the yard does not load");
        return;
    }
    std::vector<double> frameMs;
    double drawCalls = 0, cpuMs = 0;
    engine::FrameExtract frame;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // Each wheel turns 6 degrees a frame and is offset by its index: wheel 5 at frame 10
            // stands at 65 degrees.
            for (std::size_t k = 0; k < rolling.size(); ++k)
                rolling[k]->setLocalEulerAngles({double((static_cast<std::size_t>(i) * 6 + k) % 360), 0, 0});
            eng.runFrame();
            engine::extractFrame(eng.activeScene(), frame);
            s->renderer().draw(frame, s->window().width(), s->window().height());
            s->window().present();
            // Waits for the GPU's work to end, so that the time taken next includes the drawing
            // and not just its queueing.
            engine::render::GlRenderer::finish();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            drawCalls += s->renderer().lastStats().drawCalls;
            cpuMs += s->renderer().lastStats().cpuMilliseconds;
        }
    }
    // Sorting puts the median at the middle index: of 150 times, the one at index 75.
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["fps_median"] = 1000.0 / frameMs[frameMs.size() / 2];
    state.counters["frame_ms_median"] = frameMs[frameMs.size() / 2];
    state.counters["draw_calls"] = drawCalls / kFrames;
    state.counters["renderer_cpu_ms"] = cpuMs / kFrames;
}

}  // namespace

// The argument turns shadows on (1) or off (0).
BENCHMARK(BM_ModelYard)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
