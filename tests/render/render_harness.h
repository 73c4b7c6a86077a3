#pragma once

// Rendering tests run on real pixels: a real window (under Xvfb in the test command) with the game's
// renderer, an engine on a memory store and a scenes folder, and ways to read what a player would see.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/render_math.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/store/key_value_store.h"
#include "platform/view/extract_frame.h"
#include "platform/window/game_screen.h"

namespace render_test {

inline const std::string kRenderScenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/render";
inline const std::string kShippedScenes = std::string(TRUCKGAME_TEST_DATA) + "/../../scenes";

struct Rgb {
    int r = 0, g = 0, b = 0;
    // The weights add up to 1000, so the result keeps the channels' range: pure red gives 299 *
    // 255 / 1000 = 76.
    int luminance() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    Rgb at(int x, int y) const {
        // Four bytes a pixel, row after row: at width 1280, (20, 20) starts at byte (20 * 1280 +
        // 20) * 4 = 102480. Coordinates must lie inside the picture.
        const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb centre() const { return at(width / 2, height / 2); }
    // Share of the pixels for which `test` holds, within the rectangle.
    template <class Test>
    double share(int x0, int y0, int x1, int y1, Test test) const {
        // x1 and y1 are exclusive, and an empty rectangle gives 0 instead of dividing by zero.
        long long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all)
                if (test(at(x, y))) ++hits;
        return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
    }
    // How many pixels differ by more than `tolerance` in any channel.
    long long differingPixels(const Picture& other, int tolerance = 12) const {
        long long n = 0;
        // Alpha is not compared, and the break counts a pixel once however many channels differ.
        // For pictures of unequal size only the shared length is compared.
        for (std::size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(rgba[i + c] - other.rgba[i + c]) > tolerance) {
                    ++n;
                    break;
                }
        return n;
    }
};

// Where a world point lands in the picture, seen from the scene's camera.
inline std::pair<int, int> onScreen(engine::Engine& engine, const Picture& p, const engine::Vec3& world) {
    engine::FrameExtract frame;
    engine::extractFrame(engine.activeScene(), frame);
    const auto vp = engine::render::perspective(frame.camera.fieldOfView, double(p.width) / p.height,
                                                frame.camera.nearClip, frame.camera.farClip) *
                    engine::render::viewFromPose(frame.camera.position, frame.camera.rotation);
    float clip[4];
    const float in[4] = {float(world.x), float(world.y), float(world.z), 1.0f};
    for (int r = 0; r < 4; ++r) {
        clip[r] = 0;
        for (int c = 0; c < 4; ++c) clip[r] += vp.at(r, c) * in[c];
    }
    const double x = (clip[0] / clip[3] * 0.5 + 0.5) * p.width;
    const double y = (0.5 - clip[1] / clip[3] * 0.5) * p.height;
    return {int(x), int(y)};
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { openScreen(kRenderScenes); }

    // The renderer finds the models beside the scenes folder it is opened on, so a test of the shipped
    // scenes draws the shipped models and a fixture scene its fixture models.
    void openScreen(const std::string& folder) {
        screen_.reset();
        engine::window::WindowOptions options;
        options.vsync = false;
        auto opened = engine::window::GameScreen::open(options, folder);
        if (auto* why = std::get_if<std::string>(&opened)) GTEST_FAIL() << "no window: " << *why;
        screen_ = std::move(std::get<std::unique_ptr<engine::window::GameScreen>>(opened));
        screenFolder_ = folder;
    }

    // Starts an engine on `folder`'s scenes at build index `scene`.
    void load(const std::string& folder, int scene) {
        engine_.reset();
        if (folder != screenFolder_) openScreen(folder);
        engine::Registry::instance().resetStatics();
        auto opened = engine::JsonSceneLibrary::open(folder);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::JsonSceneLibrary>>(opened))
            << std::get<std::string>(opened);
        scenes_ = std::move(std::get<std::unique_ptr<engine::JsonSceneLibrary>>(opened));
        engine_ = std::make_unique<engine::Engine>(store_, *scenes_);
        auto error = engine_->loadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame(engine::Engine::kFrameSeconds);
    }

    Picture picture() {
        // No step runs here, so a change made by the test is drawn without one. Presenting comes
        // last, as a buffer swap can leave the back buffer undefined.
        engine::FrameExtract frame;
        engine::extractFrame(engine_->activeScene(), frame);
        Picture p;
        p.width = screen_->window().width();
        p.height = screen_->window().height();
        screen_->renderer().draw(frame, p.width, p.height);
        p.rgba = screen_->renderer().readPixels(p.width, p.height);
        screen_->window().present();
        return p;
    }

    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = engine_->activeScene()->findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    void TearDown() override {
        engine_.reset();
        scenes_.reset();
        screen_.reset();
    }

    engine::MemoryStore store_;
    std::unique_ptr<engine::JsonSceneLibrary> scenes_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::window::GameScreen> screen_;
    std::string screenFolder_;
};

}  // namespace render_test
