#include "app/screen.h"

namespace app {

namespace {

// A window nobody sees: a virtual X display, or SDL's own offscreen driver.
const char* kVirtualDisplay =
    "under a virtual display (xvfb-run -a truckgame ...) or with SDL_VIDEODRIVER=offscreen";

}  // namespace

std::string noWindowMessage(const std::string& why, WindowRun run) {
    std::string cannot = "truckgame: cannot open the game's window (" + why + "); ";
    switch (run) {
        case WindowRun::Play:
            // Headless play alone only sits in the menus: nobody presses a button there.
            return cannot +
                   "without a display, --demo watches the autopilot drive a level, --headless --autoplay 1:0 "
                   "lets the QA bot play one, or play " +
                   kVirtualDisplay;
        case WindowRun::Scenario:
            return cannot + "run the scenario with --headless, or in the window " + kVirtualDisplay;
        case WindowRun::Screenshot:
            return cannot + "a picture needs a window: take it " + kVirtualDisplay;
    }
    return cannot;
}

}  // namespace app
