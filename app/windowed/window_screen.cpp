#include "app/windowed/window_screen.h"

#include <cstdlib>
#include <ostream>

#include "app/graphics_settings.h"
#include "platform/window/game_screen.h"

namespace app {

namespace {

class WindowScreen final : public Screen {
  public:
    explicit WindowScreen(std::unique_ptr<engine::window::GameScreen> screen) : screen_(std::move(screen)) {}

    long long play(engine::Engine& engine, long long maxFrames) override {
        return screen_->play(engine, maxFrames);
    }
    void show(engine::Engine& engine) override { screen_->show(engine); }
    std::optional<std::string> screenshot(engine::Engine& engine,
                                          const std::filesystem::path& file) override {
        return screen_->screenshot(engine, file);
    }

    engine::window::GameScreen& game() { return *screen_; }

  private:
    std::unique_ptr<engine::window::GameScreen> screen_;
};

engine::render::RenderSettings toRender(const GraphicsSettings& g) {
    engine::render::RenderSettings r;
    r.shadows = g.shadows;
    r.shadowMapSize = g.shadowMapSize;
    r.resolutionScale = g.resolutionScale;
    return r;
}

// The player's settings when there are any; on a software renderer with none (or with an automatic
// choice made for another renderer), the setting that holds 60 frames per second there. Only playing
// stores that choice: a scenario or a screenshot leaves the player's file alone.
void applyGraphicsSettings(const LaunchOptions& options, ScreenUse use, engine::render::GlRenderer& renderer,
                           std::ostream& err) {
    const auto file = options.settings ? *options.settings : defaultSettingsPath();
    const GraphicsSettingsRead read = readGraphicsSettings(file);
    if (!read.warning.empty()) err << "truckgame: " << read.warning << "\n";
    const std::string name = engine::render::GlRenderer::rendererName();
    const bool software = engine::render::GlRenderer::isSoftwareRenderer(name);
    GraphicsSettings chosen = read.settings.value_or(GraphicsSettings{});
    const bool automaticIsStale =
        read.settings && read.settings->chosen == "automatic" && read.settings->renderer != name;
    if (software && (!read.settings || automaticIsStale)) {
        chosen = softwareRendererChoice(name);
        if (use == ScreenUse::Play && read.warning.find("does not parse") == std::string::npos) {
            if (auto error = writeGraphicsSettings(file, chosen)) err << "truckgame: " << *error << "\n";
        }
    }
    renderer.setSettings(toRender(chosen));
}

}  // namespace

ScreenOpener windowScreens() {
    return [](const LaunchOptions& options, ScreenUse use,
              std::ostream& err) -> std::variant<std::unique_ptr<Screen>, std::string> {
        engine::window::WindowOptions w;
        // A scripted run draws every frame as fast as it can: its frames are 1/60 s of game time
        // whatever the clock says, and waiting for the screen would only slow the tests.
        w.vsync = use == ScreenUse::Play;
        auto opened = engine::window::GameScreen::open(w, options.scenes);
        if (auto* why = std::get_if<std::string>(&opened)) return *why;
        auto screen = std::make_unique<WindowScreen>(
            std::move(std::get<std::unique_ptr<engine::window::GameScreen>>(opened)));
        applyGraphicsSettings(options, use, screen->game().renderer(), err);
        return std::unique_ptr<Screen>(std::move(screen));
    };
}

}  // namespace app
