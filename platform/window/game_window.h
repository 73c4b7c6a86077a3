#pragma once

// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, F11 between a window and the
// full screen, vsync when asked. SDL's types stay in the .cpp; the rest of the game sees this class.

#include <memory>
#include <string>
#include <variant>

#include "platform/ui/screen_layout.h"

namespace engine::input {
class InputSystem;
}

namespace engine::window {

struct WindowOptions {
    std::string title = "Truck Game";
    int width = 1280;
    int height = 720;
    bool vsync = true;
};

// What happened since the last pump.
struct WindowEvents {
    bool closeRequested = false;
    bool resized = false;
};

class GameWindow {
  public:
    // The window, or why there is none (no display, no OpenGL 3.3).
    static std::variant<std::unique_ptr<GameWindow>, std::string> open(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes every pending event; F11 toggles the full screen here. With `input`, the player's keys,
    // pointers, gamepads and the window's focus go there as the engine's input events.
    WindowEvents pumpEvents(input::InputSystem* input = nullptr);
    void present();
    // A dialog over the window with one button; returns when the player has dismissed it.
    void showMessage(const std::string& title, const std::string& text);
    void toggleFullscreen();
    // Holds the screen awake (no screen saver, no dimming) while `awake`; lets it sleep again after.
    // In the browser: the page's screen wake lock, asked for again whenever the page comes back.
    void keepScreenAwake(bool awake);
    // A pulse of the device's vibration: the phone's motor in the browser, every gamepad's rumble on
    // the desktop.
    void vibrate(int milliseconds);
    // What a notch or rounded corners keep of the picture, in its pixels (the page's safe-area insets
    // in the browser; none on the desktop).
    ui::SafeInsets safeInsets() const;
    // The page tells them (in the picture's pixels) whenever they change.
    static void setPageInsets(const ui::SafeInsets& insets);
    bool fullscreen() const { return fullscreen_; }
    // The size of the picture in pixels (on a high-density screen more than the window's size).
    int width() const;
    int height() const;
    // Seconds on a steady clock, for the frame loop's fixed steps.
    static double now();

  private:
    GameWindow() = default;
    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool fullscreen_ = false;
    bool awake_ = false;
};

}  // namespace engine::window
