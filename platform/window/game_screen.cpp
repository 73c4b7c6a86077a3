#include "platform/window/game_screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/screen_awake.h"
#include "platform/services/app_services.h"
#include "platform/services/interruption.h"
#include "platform/services/services.h"
#include "platform/ui/interface_extract.h"
#include "platform/view/extract_frame.h"
#include "platform/view/interpolate_frame.h"

namespace engine::window {

namespace {
// After a stall (the window dragged, a breakpoint) the game does not race to catch up: at most this many
// steps run before the next picture.
constexpr int kMaxStepsPerPicture = 5;
}  // namespace

std::variant<std::unique_ptr<GameScreen>, std::string> GameScreen::open(
    const WindowOptions& options, const std::filesystem::path& textureFolder) {
    auto window = GameWindow::open(options);
    if (auto* why = std::get_if<std::string>(&window)) return *why;
    std::unique_ptr<GameScreen> screen(new GameScreen);
    screen->window_ = std::move(std::get<std::unique_ptr<GameWindow>>(window));
    try {
        screen->renderer_ = std::make_unique<render::GlRenderer>(textureFolder);
        screen->interface_ = std::make_unique<render::InterfaceRenderer>();
    } catch (const std::exception& e) {
        return std::string("the renderer cannot start: ") + e.what();
    }
    return screen;
}

long long GameScreen::play(Engine& engine, long long maxFrames) {
    beginPlaying(engine, maxFrames);
    while (playPicture(engine)) {
    }
    return steps_;
}

void GameScreen::beginPlaying(Engine& engine, long long maxFrames) {
    steps_ = 0;
    maxSteps_ = maxFrames;
    // The dialogs first: the time the player spends reading them is no time the game owes.
    showNotices(engine);
    last_ = GameWindow::now();
    owed_ = 0;
    extractFrame(engine.activeScene(), latest_);
    previous_ = latest_;
    pictureStarted_ = last_;
    // Playing: the player's hands reach the game, on the screen as drawn, and the interstitial card
    // goes up when the game asks for one.
    input::inputOf(engine).interstitial().enable(true);
    // The game's pulses shake the device while this screen lives (the engine may outlive it).
    motorHandle_ = std::make_shared<GameWindow*>(window_.get());
    engine.services().vibration.setMotor([weak = std::weak_ptr<GameWindow*>(motorHandle_)](int ms) {
        if (auto window = weak.lock()) (*window)->vibrate(ms);
    });
}

// The page may be frozen before it calls another frame: the pause happens now, in a frame of its own,
// and the sound goes quiet at once.
void GameScreen::playerTakenAway(Engine& engine) {
    input::inputOf(engine).push(input::InputEvent::takenAway());
    engine.runFrame(Engine::kFrameSeconds);
    ++steps_;
    std::swap(previous_, latest_);
    extractFrame(engine.activeScene(), latest_);
    if (sound_) sound_->play(engine);
    window_->keepScreenAwake(false);
}

// The time away is owed to nobody: the next picture starts the clock afresh.
void GameScreen::playerCameBack(Engine& engine) {
    input::inputOf(engine).push(input::InputEvent::cameBack());
    last_ = GameWindow::now();
    owed_ = 0;
}

ui::ScreenSize GameScreen::screenSize() const {
    return {window_->width(), window_->height(), window_->safeInsets()};
}

bool GameScreen::playPicture(Engine& engine) {
    const double step = Engine::kFrameSeconds;
    // SIGINT and SIGTERM end the loop between two pictures, as the player's quit does.
    if (closeRequested_ || engine.app().quitRequested() || interruptingSignal() ||
        (maxSteps_ != 0 && steps_ >= maxSteps_))
        return false;
    input::inputOf(engine).setScreen(screenSize());
    if (window_->pumpEvents(&input::inputOf(engine)).closeRequested) {
        closeRequested_ = true;
        return false;
    }
    const double now = GameWindow::now();
    owed_ = std::min(owed_ + (now - last_), kMaxStepsPerPicture * step);
    last_ = now;
    while (owed_ >= step && (maxSteps_ == 0 || steps_ < maxSteps_)) {
        const double stepStarted = GameWindow::now();
        engine.runFrame(step);
        timing_.simulationMs += (GameWindow::now() - stepStarted) * 1000.0;
        ++timing_.steps;
        ++steps_;
        owed_ -= step;
        std::swap(previous_, latest_);
        extractFrame(engine.activeScene(), latest_);
        if (engine.app().quitRequested()) break;
    }
    window_->keepScreenAwake(input::keepScreenAwake(engine));
    const double drawStarted = GameWindow::now();
    if (sound_) sound_->play(engine);
    interpolateFrame(previous_, latest_, std::clamp(owed_ / step, 0.0, 1.0), blended_);
    renderer_->draw(blended_, window_->width(), window_->height());
    drawInterface(engine);
    window_->present();
    const double drawn = GameWindow::now();
    timing_.drawingMs += (drawn - drawStarted) * 1000.0;
    ++timing_.pictures;
    if (ladder_) {
        if (auto lower = ladder_->pictureTook((drawn - pictureStarted_) * 1000.0))
            renderer_->setSettings(*lower);
        pictureStarted_ = drawn;
    }
    return true;
}

// What the player must be told before playing (a progress store moved aside, say): the first picture,
// then one dialog per notice over it, each until the player dismisses it.
void GameScreen::showNotices(Engine& engine) {
    auto& notices = engine.app().notices();
    if (notices.pending().empty()) return;
    show(engine);
    for (const auto& notice : notices.pending()) window_->showMessage(notice.title, notice.text);
    notices.dismissAll();
}

void GameScreen::drawNow(Engine& engine) {
    // A scripted run takes its input from its script alone: the window's events are taken and dropped.
    if (window_->pumpEvents().closeRequested) closeRequested_ = true;
    if (sound_) sound_->play(engine);
    extractFrame(engine.activeScene(), latest_);
    renderer_->draw(latest_, window_->width(), window_->height());
    drawInterface(engine);
}

void GameScreen::drawInterface(Engine& engine) {
    const ui::ScreenSize screen = screenSize();
    interface_->draw(ui::extractInterface(engine, input::inputOf(engine).pointers(), screen), screen.width,
                     screen.height);
}

void GameScreen::show(Engine& engine) {
    drawNow(engine);
    window_->present();
}

std::optional<std::string> GameScreen::screenshot(Engine& engine, const std::filesystem::path& file) {
    drawNow(engine);
    const int w = window_->width(), h = window_->height();
    auto pixels = renderer_->readPixels(w, h);
    window_->present();
    return render::writePng(file, w, h, pixels);
}

}  // namespace engine::window
