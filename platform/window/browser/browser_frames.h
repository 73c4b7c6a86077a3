#pragma once

// The browser build's frame loop: the browser calls the game once per frame it shows
// (requestAnimationFrame), instead of the game's own loop blocking the page.

#include <functional>

namespace engine::window {

// Calls `picture` at every frame of the browser until it returns false, then `finished` once.
// Returns at once: the calls come after the caller has returned to the browser.
void playInBrowserFrames(std::function<bool()> picture, std::function<void()> finished);

}  // namespace engine::window
