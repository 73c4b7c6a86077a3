#include "app/windowed/window_screen.h"

#include <cstdlib>
#include <ostream>
#include <string>

#include "app/graphics_settings.h"
#include "platform/core/engine.h"
#include "platform/scenefile/settings_file.h"
#include "platform/services/services.h"
#include "platform/window/game_screen.h"
#include "progress/keys.h"

namespace app {

namespace {

engine::render::RenderSettings toRender(const GraphicsSettings& g, bool software);

class WindowScreen final : public Screen {
  public:
    explicit WindowScreen(std::unique_ptr<engine::window::GameScreen> screen) : screen_(std::move(screen)) {}

    long long play(engine::Engine& engine, long long maxFrames) override {
        offerQuality(engine);
        const long long frames = screen_->play(engine, maxFrames);
        // However the session ended, the next one starts where the ladder settled, not at the top again.
        storeAdaptedQuality();
        return frames;
    }
    void beginPlaying(engine::Engine& engine) override {
        offerQuality(engine);
        screen_->beginPlaying(engine);
    }
    bool playPicture(engine::Engine& engine) override { return screen_->playPicture(engine); }
    void playerTakenAway(engine::Engine& engine) override { screen_->playerTakenAway(engine); }
    void playerCameBack(engine::Engine& engine) override { screen_->playerCameBack(engine); }
    std::string playTiming() const override {
        const auto& t = screen_->timing();
        return "steps " + std::to_string(t.steps) + " pictures " + std::to_string(t.pictures) +
               " simulation_ms " + std::to_string(t.simulationMs) + " drawing_ms " +
               std::to_string(t.drawingMs);
    }
    void show(engine::Engine& engine) override { screen_->show(engine); }
    std::optional<std::string> screenshot(engine::Engine& engine,
                                          const std::filesystem::path& file) override {
        return screen_->screenshot(engine, file);
    }

    engine::window::GameScreen& game() { return *screen_; }

    // What the settings page's quality starts from, and where a choice is kept (nowhere: empty).
    void qualityChoice(const GraphicsSettings& now, bool software, std::filesystem::path keepIn,
                       std::ostream& err) {
        quality_ = now;
        software_ = software;
        qualityFile_ = std::move(keepIn);
        err_ = &err;
    }

    // Playing on an automatic choice: the ladder may lower it, and where it settles is written back.
    void adaptAndStore(const GraphicsSettings& chosen, std::filesystem::path file, std::ostream& err) {
        automatic_ = chosen;
        file_ = std::move(file);
        err_ = &err;
        engine::render::RenderSettings start;
        start.shadows = chosen.shadows;
        start.shadowMapSize = chosen.shadowMapSize;
        start.resolutionScale = chosen.resolutionScale;
        start.multisamples = multisamplesFor(chosen, /*softwareRenderer=*/true);
        screen_->adaptQuality(start);
    }

  private:
    // The settings page's rungs: applied at once, and kept as the player's own when playing.
    void offerQuality(engine::Engine& engine) {
        auto& graphics = engine.services().graphics;
        graphics.rung = qualityRungOf(quality_);
        graphics.choose = [this](const std::string& rung) {
            GraphicsSettings next = qualityRung(rung, quality_);
            next.chosen = "player";
            quality_ = next;
            automatic_.reset();
            screen_->stopAdapting();
            screen_->renderer().setSettings(toRender(next, software_));
            if (qualityFile_.empty() || !err_) return;
            if (auto error = writeGraphicsSettings(qualityFile_, next))
                *err_ << "truckgame: " << *error << "\n";
        };
    }

    void storeAdaptedQuality() {
        const auto adapted = screen_->adaptedQuality();
        if (!automatic_ || !adapted) return;
        if (adapted->shadows == automatic_->shadows &&
            adapted->resolutionScale == automatic_->resolutionScale &&
            adapted->shadowMapSize == automatic_->shadowMapSize &&
            adapted->multisamples == multisamplesFor(*automatic_, /*softwareRenderer=*/true))
            return;
        GraphicsSettings settled = *automatic_;
        settled.shadows = adapted->shadows;
        settled.shadowMapSize = adapted->shadowMapSize;
        settled.resolutionScale = adapted->resolutionScale;
        if (automatic_->multisamples >= 0 || adapted->multisamples != 0)
            settled.multisamples = adapted->multisamples;
        if (auto error = writeGraphicsSettings(file_, settled)) *err_ << "truckgame: " << *error << "\n";
    }

    std::unique_ptr<engine::window::GameScreen> screen_;
    std::optional<GraphicsSettings> automatic_;
    GraphicsSettings quality_;
    bool software_ = false;
    std::filesystem::path qualityFile_;
    std::filesystem::path file_;
    std::ostream* err_ = nullptr;
};

engine::render::RenderSettings toRender(const GraphicsSettings& g, bool software) {
    engine::render::RenderSettings r;
    r.shadows = g.shadows;
    r.shadowMapSize = g.shadowMapSize;
    r.resolutionScale = g.resolutionScale;
    r.multisamples = multisamplesFor(g, software);
    r.vertexLighting = software;
    return r;
}

// The player's settings when there are any; on a software renderer with none (or with an automatic
// choice made for another renderer, or an automatic one at all), a setting that holds 60 pictures per
// second there: the stored or default automatic choice, lowered while playing until it does. Only
// playing stores that choice: a scenario or a screenshot leaves the player's file alone.
void applyGraphicsSettings(const LaunchOptions& options, ScreenUse use, WindowScreen& screen,
                           std::ostream& err) {
    const auto where = options.settings ? options.settings : engine::defaultSettingsPath();
    // No settings file anywhere (no HOME): the defaults, chosen again each run.
    const auto file = where.value_or(std::filesystem::path());
    const GraphicsSettingsRead read = file.empty() ? GraphicsSettingsRead{} : readGraphicsSettings(file);
    if (!read.warning.empty()) err << "truckgame: " << read.warning << "\n";
    auto& renderer = screen.game().renderer();
    const std::string name = engine::render::GlRenderer::rendererName();
    const bool software = engine::render::GlRenderer::isSoftwareRenderer(name);
    GraphicsSettings chosen = read.settings.value_or(GraphicsSettings{});
    const bool automatic = read.settings && read.settings->chosen == "automatic";
    if (software && (!read.settings || (automatic && read.settings->renderer != name))) {
        chosen = softwareRendererChoice(name);
        if (use == ScreenUse::Play && !file.empty() &&
            read.warning.find("does not parse") == std::string::npos) {
            if (auto error = writeGraphicsSettings(file, chosen)) err << "truckgame: " << *error << "\n";
        }
    }
    renderer.setSettings(toRender(chosen, software));
    const bool writable =
        use == ScreenUse::Play && !file.empty() && read.warning.find("does not parse") == std::string::npos;
    screen.qualityChoice(chosen, software, writable ? file : std::filesystem::path(), err);
    if (software && use == ScreenUse::Play && chosen.chosen == "automatic" && !file.empty() &&
        read.warning.find("does not parse") == std::string::npos)
        screen.adaptAndStore(chosen, file, err);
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
        applyGraphicsSettings(options, use, *screen, err);
        if (auto problem = screen->game().interfaceRenderer().fontProblem())
            err << "truckgame: " << *problem << "\n";
        // The game's sound, silenced by the player's own sound switch as well as by the game's pause.
        // Only the player is told that there is no sound device: a scripted run sounds nowhere then,
        // and its output stays that of a headless run.
        static std::ostream unheard(nullptr);
        std::ostream& say = use == ScreenUse::Play ? err : unheard;
        screen->game().setSound(std::make_unique<engine::audio::GameSound>(
            say, [](engine::Engine& e) { return e.store().ReadInt(game::keys::mute) == 1; }));
        return std::unique_ptr<Screen>(std::move(screen));
    };
}

}  // namespace app
