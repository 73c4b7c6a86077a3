#include "platform/window/game_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/gl_renderer.h"
#include "platform/services/interruption.h"
#include "platform/window/sdl_input.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine::window {

namespace {

// SDL's video part is started by the first window and stopped with the last one.
int windowsOpen = 0;

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

ui::SafeInsets pageInsets;

#if defined(__EMSCRIPTEN__)
// The page's side of these (platform/window/browser/phone_habits.js), when it has one.
EM_JS(void, holdPageWakeLock, (int awake), {
    if (Module.truckgameWakeLock) Module.truckgameWakeLock(awake != 0);
});
EM_JS(void, vibratePhone, (int milliseconds), {
    if (Module.truckgameVibrate) Module.truckgameVibrate(milliseconds);
});
#endif

}  // namespace

struct GameWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInput input;
};

std::variant<std::unique_ptr<GameWindow>, std::string> GameWindow::open(const WindowOptions& options) {
#if defined(__EMSCRIPTEN__)
    // In the browser the window is the page's canvas, always there.
    if (windowsOpen == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return sdlError("the page's canvas cannot be used");
#else
    // Without any display SDL would try one driver after another, some saying so on stderr; the player
    // gets one line from the game instead.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland))
        return std::string("no display found: neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (windowsOpen == 0) {
        // SDL falls back to its offscreen driver when it cannot reach the display. That is no window a
        // player can see: only a run that asks for it (SDL_VIDEODRIVER=offscreen) takes it. A display
        // that has only just started (a test's Xvfb) may refuse the first connection, so try again.
        const bool offscreenAsked = asked && SDL_strcmp(asked, "offscreen") == 0;
        for (int attempt = 0;; ++attempt) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return sdlError("no display to open a window on");
            const char* driver = SDL_GetCurrentVideoDriver();
            if (offscreenAsked || !driver || SDL_strcmp(driver, "offscreen") != 0) break;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (attempt == 2)
                return std::string("the display ") +
                       (x11 && *x11 ? x11
                        : wayland   ? wayland
                                    : "") +
                       " cannot be reached";
            SDL_Delay(250);
        }
    }
#endif
    ++windowsOpen;
    std::unique_ptr<GameWindow> w(new GameWindow);
    w->handles_ = std::make_unique<Handles>();
    engine::render::GlRenderer::prepareDriver();
#if defined(__EMSCRIPTEN__)
    // WebGL2, which is OpenGL ES 3.0. The canvas follows the page's size (its style fills the page)
    // at the screen's pixel density.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->handles_->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->handles_->window) return sdlError("the window cannot be opened");
    w->handles_->context = SDL_GL_CreateContext(w->handles_->window);
#if defined(__EMSCRIPTEN__)
    if (!w->handles_->context) return sdlError("WebGL2 is not available");
#else
    if (!w->handles_->context) return sdlError("OpenGL 3.3 core is not available");
#endif
    SDL_GL_MakeCurrent(w->handles_->window, w->handles_->context);
#if !defined(__EMSCRIPTEN__)
    // Adaptive vsync where the driver has it, plain vsync otherwise. (The browser shows a picture per
    // frame callback of its own: nothing to choose there.)
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    return w;
}

GameWindow::~GameWindow() {
    if (handles_) {
        if (handles_->context) SDL_GL_DeleteContext(handles_->context);
        if (handles_->window) SDL_DestroyWindow(handles_->window);
    }
    if (--windowsOpen == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents GameWindow::pumpEvents(input::InputSystem* input) {
    WindowEvents events;
    // Window units to picture pixels, for the pointers (2 on a high-density screen).
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(handles_->window, &windowW, &windowH);
    const double scaleX = width() / static_cast<double>(std::max(1, windowW));
    const double scaleY = height() / static_cast<double>(std::max(1, windowH));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input) handles_->input.translate(e, *input, scaleX, scaleY);
        switch (e.type) {
            case SDL_QUIT:
                events.closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    toggleFullscreen();
                    events.resized = true;
                }
                break;
            default:
                break;
        }
    }
    return events;
}

void GameWindow::present() {
    SDL_GL_SwapWindow(handles_->window);
}

void GameWindow::showMessage(const std::string& title, const std::string& text) {
    // Asked to end already: the orderly way out comes first, not a box to click away.
    if (engine::interruptingSignal()) return;
    // The box runs its own event loop until it is clicked away; a signal must not wait for that.
    engine::WaitOutsideTheFrameLoop modal;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), handles_->window);
}

void GameWindow::keepScreenAwake(bool awake) {
    if (awake == awake_) return;
    awake_ = awake;
#if defined(__EMSCRIPTEN__)
    holdPageWakeLock(awake ? 1 : 0);
#else
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
#endif
}

void GameWindow::vibrate(int milliseconds) {
#if defined(__EMSCRIPTEN__)
    vibratePhone(milliseconds);
#endif
    handles_->input.rumble(milliseconds);
}

ui::SafeInsets GameWindow::safeInsets() const {
    return pageInsets;
}

void GameWindow::setPageInsets(const ui::SafeInsets& insets) {
    pageInsets = insets;
}

void GameWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(handles_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int GameWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return h;
}

double GameWindow::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine::window
