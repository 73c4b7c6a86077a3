#pragma once

// The window with its renderer: what the game's program uses to show a running engine. Two ways of
// showing it: `play`, the game's own frame loop (real time, fixed steps, interpolated pictures), and
// `show`, one picture of the engine as it is now (a scenario in the window draws each of its frames
// this way). Both only read the scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/audio/sdl/game_sound.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/interface_renderer.h"
#include "platform/render/quality_ladder.h"
#include "platform/render/render_settings.h"
#include "platform/view/frame_extract.h"
#include "platform/window/game_window.h"

namespace engine {
class Engine;
}

namespace engine::window {

class GameScreen {
  public:
    // The screen, or why there is none. `textureFolder`: where PNG textures are looked up.
    static std::variant<std::unique_ptr<GameScreen>, std::string> open(
        const WindowOptions& options, const std::filesystem::path& textureFolder);

    // The frame of the window, in one place:
    //   pump events -> turn them into engine input -> run the fixed 1/60 s steps that are due (each
    //   takes the input in before its scripts) -> sound what plays -> extract what drawing needs ->
    //   draw, blended between the last two steps, with the interface over it -> present.
    // Runs until the window is closed, the game asks to quit, or `maxFrames` steps have run (0: no
    // limit). Returns the number of steps run.
    long long play(Engine& engine, long long maxFrames = 0);
    // The same loop a picture at a time, for a platform that calls the game once per picture (the
    // browser's frame callback): `beginPlaying` once, then `playPicture` until it returns false.
    void beginPlaying(Engine& engine, long long maxFrames = 0);
    bool playPicture(Engine& engine);
    // The player taken away from the game (the page hidden, the phone turned to portrait) and back,
    // told by a platform that runs no frames meanwhile: the game takes it in at once.
    void playerTakenAway(Engine& engine);
    void playerCameBack(Engine& engine);

    // Where the playing time went: the fixed steps of the game, and the pictures (sound, drawing,
    // the interface, presenting). Counted from the start of playing.
    struct PlayTiming {
        long long steps = 0, pictures = 0;
        double simulationMs = 0, drawingMs = 0;
    };
    const PlayTiming& timing() const { return timing_; }

    // Draws the engine as it is now and presents it; events are taken so the window stays alive.
    void show(Engine& engine);
    // Draws the engine as it is now and writes the picture as a PNG file; an error text on failure.
    std::optional<std::string> screenshot(Engine& engine, const std::filesystem::path& file);

    // While playing, lets the ladder lower the quality until the pictures come 60 times a second.
    void adaptQuality(const render::RenderSettings& start) {
        ladder_.emplace(start);
        renderer_->setSettings(ladder_->current());
    }
    // The player chose a quality of their own: the ladder leaves it as it is.
    void stopAdapting() { ladder_.reset(); }
    // The quality the ladder settled on, when it is in use.
    std::optional<render::RenderSettings> adaptedQuality() const {
        return ladder_ ? std::optional(ladder_->current()) : std::nullopt;
    }

    render::GlRenderer& renderer() { return *renderer_; }
    render::InterfaceRenderer& interfaceRenderer() { return *interface_; }
    // The sound device for what the engine plays; none: silent.
    void setSound(std::unique_ptr<audio::GameSound> sound) { sound_ = std::move(sound); }
    GameWindow& window() { return *window_; }
    bool closeRequested() const { return closeRequested_; }

  private:
    GameScreen() = default;
    void drawNow(Engine& engine);
    void drawInterface(Engine& engine);
    void showNotices(Engine& engine);
    ui::ScreenSize screenSize() const;

    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<render::GlRenderer> renderer_;
    std::unique_ptr<render::InterfaceRenderer> interface_;
    std::unique_ptr<audio::GameSound> sound_;
    FrameExtract previous_, latest_, blended_;
    bool closeRequested_ = false;
    std::optional<render::QualityLadder> ladder_;
    long long steps_ = 0, maxSteps_ = 0;
    double last_ = 0, owed_ = 0, pictureStarted_ = 0;
    PlayTiming timing_;
    std::shared_ptr<GameWindow*> motorHandle_;  // what the engine's vibration reaches this window by
};

}  // namespace engine::window
