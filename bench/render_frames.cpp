// The picture's cost in the game's window at 1280x720: a mode 1 level (level 0, the truck driving
// along the road so the camera and the shadow map move) with shadows on and off and at a lower
// resolution, and 5,000 drawn objects for the renderer's own CPU time. Each frame is timed whole:
// the engine step, the extract, the draw, the interface over it as the game's window draws it, and
// the GPU's work up to the picture being shown. One run draws, as the window does, blends of the last
// two steps. Besides the renderer's own time on the game's thread, the CPU time of every other thread
// of the process is counted: the driver's thread (Mesa's glthread) and a software renderer's
// rasterising threads, where the picture's real cost lies.
// interface_uploads counts the textures the interface made or wrote per frame.
// Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render_frames
// (on Mesa's llvmpipe, LP_NUM_THREADS sets its threads).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/components/camera.h"
#include "platform/components/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/interface_extract.h"
#include "platform/view/extract_frame.h"
#include "platform/view/interpolate_frame.h"
#include "platform/window/game_screen.h"
#include "tests/support/code_scene_library.h"

namespace {

constexpr int kFrames = 300;

engine::window::GameScreen* screen() {
    static std::unique_ptr<engine::window::GameScreen> s = [] {
        engine::window::WindowOptions o;
        o.vsync = false;
        auto opened = engine::window::GameScreen::open(o, TRUCKGAME_SCENES_DIR);
        if (auto* why = std::get_if<std::string>(&opened)) {
            fprintf(stderr, "no window: %s\n", why->c_str());
            return std::unique_ptr<engine::window::GameScreen>();
        }
        return std::move(std::get<std::unique_ptr<engine::window::GameScreen>>(opened));
    }();
    return s.get();
}

// CPU time of the whole process and of the calling thread alone, milliseconds.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto micros =
        (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
    return static_cast<double>(micros) / 1000.0;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec * 1000000000LL + t.tv_nsec) / 1e6;
}

// Times `frames` frames of `step` (which moves the game on) and reports what the frames cost. With
// `blended`, each picture is drawn as the window draws it: halfway between the last two steps.
template <class Step>
void timeFrames(benchmark::State& state, engine::Engine& engine, Step step, bool blended = false) {
    auto* s = screen();
    std::vector<double> frameMs;
    double triangles = 0, shadowTriangles = 0;
    double cpuMs = 0, ownMs = 0, drawCalls = 0, drawn = 0, stepMs = 0, gpuMs = 0, uploaded = 0, layouts = 0;
    engine::FrameExtract frame, previous, latest;
    double shadowRedraws = 0, interfaceMs = 0, gameThreadMs = 0, otherThreadsMs = 0, textUploads = 0,
           interfaceCpuMs = 0, interfaceDraws = 0;
    const int w = s->window().width(), h = s->window().height();
    for (auto _ : state) {
        frameMs.clear();
        triangles = shadowTriangles = 0;
        cpuMs = ownMs = drawCalls = drawn = stepMs = gpuMs = uploaded = layouts = interfaceMs = textUploads =
            0;
        const double processStart = processCpuMs(), threadStart = threadCpuMs();
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            step(i);
            const auto stepped = std::chrono::steady_clock::now();
            if (blended) {
                std::swap(previous, latest);
                engine::extractFrame(engine.activeScene(), latest);
                // Where between the two steps a picture falls varies with the display and the step.
                engine::interpolateFrame(previous, latest, 0.05 + 0.9 * ((i * 37) % 100) / 100.0, frame);
            } else {
                engine::extractFrame(engine.activeScene(), frame);
            }
            s->renderer().draw(frame, w, h);
            const auto interfaceStart = std::chrono::steady_clock::now();
            const double interfaceCpuStart = threadCpuMs();
            s->interfaceRenderer().draw(
                engine::ui::extractInterface(engine, engine::input::inputOf(engine).pointers(), {w, h}), w,
                h);
            const auto drawn_at = std::chrono::steady_clock::now();
            interfaceCpuMs += threadCpuMs() - interfaceCpuStart;
            textUploads += s->interfaceRenderer().lastTextureUploads();
            interfaceDraws += s->interfaceRenderer().lastDrawCalls();
            interfaceMs += std::chrono::duration<double, std::milli>(drawn_at - interfaceStart).count();
            s->window().present();
            engine::render::GlRenderer::finish();
            stepMs += std::chrono::duration<double, std::milli>(stepped - start).count();
            gpuMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn_at)
                         .count();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            const auto& st = s->renderer().lastStats();
            cpuMs += st.cpuMilliseconds;
            ownMs += st.ownMilliseconds;
            drawCalls += st.drawCalls;
            drawn += st.drawnItems;
            triangles += static_cast<double>(st.triangles);
            shadowTriangles += static_cast<double>(st.shadowTriangles);
            uploaded += static_cast<double>(st.instanceBytesUploaded);
            layouts += st.sceneryLaidOut ? 1 : 0;
            shadowRedraws += st.staticShadowRedrawn ? 1 : 0;
        }
        const double game = threadCpuMs() - threadStart;
        gameThreadMs = game;
        otherThreadsMs = processCpuMs() - processStart - game;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    const double p99 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    state.counters["fps_median"] = 1000.0 / median;
    state.counters["frame_ms_median"] = median;
    state.counters["frame_ms_p99"] = p99;
    state.counters["draw_calls"] = drawCalls / kFrames;
    state.counters["drawn"] = drawn / kFrames;
    // Triangles per frame in the picture and in the shadow map: the driver's thread sets up each.
    state.counters["triangles"] = triangles / kFrames;
    state.counters["shadow_triangles"] = shadowTriangles / kFrames;
    state.counters["renderer_cpu_ms"] = cpuMs / kFrames;
    state.counters["renderer_own_ms"] = ownMs / kFrames;
    state.counters["interface_ms"] = interfaceMs / kFrames;
    // The interface's own CPU on the game's thread: what interface_ms has beyond it is waiting, mostly
    // for the driver to take more work while it still draws the 3D picture.
    state.counters["interface_cpu_ms"] = interfaceCpuMs / kFrames;
    state.counters["interface_draw_calls"] = interfaceDraws / kFrames;
    // Textures the interface made or wrote per frame: each waits for the driver's thread.
    state.counters["interface_uploads"] = textUploads / kFrames;
    // CPU per frame of the game's thread (all of its work, waits excluded) and of the rest of the
    // process: the driver's and the rasteriser's threads.
    state.counters["game_thread_cpu_ms"] = gameThreadMs / kFrames;
    state.counters["driver_threads_cpu_ms"] = otherThreadsMs / kFrames;
    state.counters["step_ms"] = stepMs / kFrames;
    state.counters["present_ms"] = gpuMs / kFrames;
    state.counters["uploaded_kb"] = uploaded / kFrames / 1024.0;
    state.counters["scenery_layouts"] = layouts;
    state.counters["static_shadow_redraws"] = shadowRedraws;
    state.counters["scenery_instances"] = s->renderer().lastStats().sceneryInstances;
    state.counters["samples"] = s->renderer().lastStats().samples;
}

// `pixelLighting`: light every pixel as a GPU does, where the game on a software renderer lights the
// vertices.
void BM_Level(benchmark::State& state, bool shadows, int shadowMap, double scale, bool blended = false,
              int multisamples = 0, bool pixelLighting = false) {
    auto* s = screen();
    if (!s) {
        state.SkipWithError("no window");
        return;
    }
    engine::render::RenderSettings settings;
    settings.shadows = shadows;
    settings.shadowMapSize = shadowMap;
    settings.resolutionScale = scale;
    settings.multisamples = multisamples;
    // As the game's window chooses.
    settings.vertexLighting = !pixelLighting && engine::render::GlRenderer::isSoftwareRenderer(
                                                    engine::render::GlRenderer::rendererName());
    s->renderer().setSettings(settings);
    engine::Registry::instance().resetStatics();
    engine::MemoryStore store;
    auto opened = engine::JsonSceneLibrary::open(TRUCKGAME_SCENES_DIR);
    auto& scenes = *std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened);
    engine::Engine eng(store, scenes);
    if (eng.loadSceneNow(2)) {
        state.SkipWithError("the level scene does not load");
        return;
    }
    // Past the level's opening card, so that the countdown runs as the distance falls: the HUD's
    // readouts change as they do in a drive.
    if (engine::GameObject* manager = eng.activeScene()->findPath("/GameManager")) {
        engine::OpArg skip;
        skip.kind = engine::ArgKind::Text;
        skip.text = "Skip";
        eng.invokeOperation(manager, "GameManager", "GamePlayFunc", skip, "bench");
    }
    for (int i = 0; i < 60; ++i) eng.runFrame();
    engine::GameObject* truck = eng.activeScene()->findPath("/Trucks/Truck1");
    // The truck is carried along the straight road at 15 m/s from the start to the lake.
    timeFrames(
        state, eng,
        [&](int i) {
            if (truck) {
                truck->setPosition({0, 0.6, 5.0 + 0.25 * (i % 600)});
                if (auto* physics = eng.physics()) physics->teleported(*truck);
            }
            eng.runFrame();
        },
        blended);
}

// 5,000 boxes in a field before the camera, in 8 kinds of mesh and texture, a tenth of them moving.
void BM_FiveThousandObjects(benchmark::State& state) {
    auto* s = screen();
    if (!s) {
        state.SkipWithError("no window");
        return;
    }
    engine::render::RenderSettings settings;
    settings.shadows = state.range(0) != 0;
    settings.shadowMapSize = 1024;
    s->renderer().setSettings(settings);
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    std::vector<engine::GameObject*> movers;
    scenes.add("field", [&movers](engine::Scene& scene) {
        auto& camera = scene.createRoot("Camera");
        camera.setLocalPosition({0, 30, -40});
        camera.setLocalEulerAngles({30, 0, 0});
        camera.addComponent<engine::Camera>();
        const char* meshes[] = {"box", "cylinder", "sphere", "cone"};
        const char* textures[] = {"", "checker"};
        for (int i = 0; i < 5000; ++i) {
            auto& o = scene.createRoot("Box" + std::to_string(i));
            const int row = i / 100;  // rows of 100
            o.setLocalPosition({(i % 100) * 1.5 - 75.0, 0.5, row * 1.5});
            auto& r = o.addComponent<engine::MeshRenderer>();
            r.mesh = meshes[i % 4];
            r.texture = textures[(i / 4) % 2];
            r.color = {0.2 + 0.6 * (i % 7) / 7.0, 0.5, 0.8 - 0.6 * (i % 5) / 5.0};
            if (i % 10 == 0) movers.push_back(&o);
        }
    });
    engine::Engine eng(store, scenes);
    if (eng.loadSceneNow(0)) {
        state.SkipWithError("the field does not load");
        return;
    }
    timeFrames(state, eng, [&](int i) {
        for (std::size_t k = 0; k < movers.size(); ++k)
            movers[k]->setLocalEulerAngles({0, double((static_cast<std::size_t>(i) * 3 + k) % 360), 0});
        eng.runFrame();
    });
}

}  // namespace

BENCHMARK_CAPTURE(BM_Level, shadows_2048, true, 2048, 1.0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, shadows_1024, true, 1024, 1.0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, no_shadows, false, 1024, 1.0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, shadows_1024_window_blend, true, 1024, 1.0, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, shadows_1024_msaa_4, true, 1024, 1.0, false, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, no_shadows_msaa_4, false, 1024, 1.0, false, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, shadows_1024_pixel_lighting, true, 1024, 1.0, false, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, no_shadows_pixel_lighting, false, 1024, 1.0, false, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, shadows_1024_scale_075, true, 1024, 0.75)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FiveThousandObjects)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
