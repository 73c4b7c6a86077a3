#pragma once

// The real window behind the program's Screen: opens it, applies the graphics settings (choosing them
// for a software renderer when the player has not), and hands the engine to it.

#include "app/screen.h"

namespace app {

ScreenOpener windowScreens();

}  // namespace app
