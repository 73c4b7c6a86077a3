#pragma once

// Draws the interface over the 3D picture from a frame's interface extract, with OpenGL 3.3 core:
// filled boxes for panels and buttons in their looks, text through SDL_ttf in a DejaVu font from
// Debian's fonts-dejavu-core, image placeholders with their sprite's name, the ad placeholder cards
// and the interstitial card. Needs the window's current GL context. Only reads the extract.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/interface_extract.h"

namespace engine::render {

class InterfaceRenderer {
  public:
    InterfaceRenderer();
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // Why text cannot be drawn (no font found), once; empty when it can.
    std::optional<std::string> fontProblem() const;
    void draw(const ui::InterfaceExtract& frame, int width, int height);
    // How many draws the last frame's interface took: shapes go in runs, one draw per run of shapes
    // on the same texture (a text ends a run).
    int lastDrawCalls() const;
    // How many textures the last frame's interface made or wrote to (glyphs new to the atlas, texts
    // of several lines): each waits for the driver, so a steady HUD makes none.
    int lastTextureUploads() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::render
