#pragma once

// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, F11 between a window and the
// full screen, vsync when asked. SDL's types stay in the .cpp; the rest of the game sees this class.

#include <memory>
#include <string>
#include <variant>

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
};

}  // namespace engine::window
