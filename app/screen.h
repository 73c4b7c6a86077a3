#pragma once

// The program's view of a window, so that everything in app/ builds and is tested without SDL or
// OpenGL: the truckgame executable plugs in the real window (app/windowed/), the test binary none.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/launch_options.h"

namespace engine {
class Engine;
}

namespace app {

class Screen {
  public:
    virtual ~Screen() = default;
    // The game's frame loop in the window until it is closed, the game quits or `maxFrames` steps have
    // run (0: no limit). Returns the steps run.
    virtual long long play(engine::Engine& engine, long long maxFrames) = 0;
    // The same loop a picture at a time, for a platform that calls the game once per picture (the
    // browser): `beginPlaying` once, then `playPicture` until it returns false. A screen that plays
    // only in its own loop has no picture to give.
    virtual void beginPlaying(engine::Engine&) {}
    virtual bool playPicture(engine::Engine&) { return false; }
    // Such a platform tells when the player is taken away (the page hidden) and back, since it calls no
    // pictures meanwhile.
    virtual void playerTakenAway(engine::Engine&) {}
    virtual void playerCameBack(engine::Engine&) {}
    // Where the playing time went so far, as "steps S pictures P simulation_ms X drawing_ms Y".
    virtual std::string playTiming() const { return {}; }
    // One picture of the engine as it is now (a scenario's frame).
    virtual void show(engine::Engine& engine) = 0;
    // Draws the engine as it is now into a PNG file; an error text when it cannot.
    virtual std::optional<std::string> screenshot(engine::Engine& engine,
                                                  const std::filesystem::path& file) = 0;
};

// Playing (vsync, the player's graphics settings, which it may choose and store) or a scripted run
// (scenario, screenshot: frames as fast as they draw, the settings only read).
enum class ScreenUse { Play, Scripted };

// Opens the window, or says why there is none.
using ScreenOpener = std::function<std::variant<std::unique_ptr<Screen>, std::string>(
    const LaunchOptions&, ScreenUse, std::ostream& err)>;

// What a run wanted the window for, which decides the advice given when there is none.
enum class WindowRun { Play, Scenario, Screenshot };

// The one line for a run that wants a window and cannot have one: the cause, then ways that work
// without a display.
std::string noWindowMessage(const std::string& why, WindowRun run);

}  // namespace app
