#pragma once

// What drawing the interface needs of one frame, copied out of the scene: every interface object on
// screen with its box, fill, text and image as the player should see them, the ad placeholders, and
// the interstitial card. Like the 3D extract, the renderer draws from this copy only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/icons.h"
#include "platform/ui/minimap_view.h"
#include "platform/ui/screen_layout.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace engine::ui {

class InterstitialCard;

// How a button looks now.
enum class ButtonLook : std::uint8_t { None, Normal, Hover, Pressed, Disabled };

struct UiItem {
    std::uint64_t objectId = 0;
    ScreenBox box;        // screen pixels
    Vec3 color{1, 1, 1};  // fill, with the button's look applied
    double alpha = 0;     // 0: no fill
    std::string text;     // UTF-8; empty for none
    double fontPixels = 0;
    Vec3 textColor{1, 1, 1};
    double textScale = 1;
    // An image that is drawn: its sprite's name, shown as a label on the box (there are no picture
    // files; a name such as "PauseButton" reads as "Pause"), unless a text on it or under it says more
    // or it is drawn as an icon.
    std::string imageLabel;
    bool image = false;
    const Icon* icon = nullptr;  // an image drawn as the game's own icon (then no name label)
    Vec3 iconColor{1, 1, 1};
    std::optional<double> dial;  // a gauge's value, 0 to 1
    Vec3 dialColor{1, 1, 1};
    std::optional<MapPicture> map;
    ButtonLook look = ButtonLook::None;
    bool focused = false;
    double rotation = 0;  // degrees clockwise (the on-screen steering wheel)
};

struct AdCard {
    ScreenBox box;
    std::string label;
};

struct InterfaceExtract {
    ScreenSize screen;
    std::vector<UiItem> items;  // drawing order: later ones on top
    std::vector<AdCard> ads;    // over the interface
    bool interstitial = false;  // the full-screen card, over everything
    double interstitialSecondsLeft = 0;
    ScreenBox interstitialClose;
};

// What the player's hands are doing to the interface, as whoever hears them (the input stage) tells
// it: the interface shows it and never reaches back into the input.
struct PointerState {
    const Button* held = nullptr;                // the button a pointer went down on and still holds
    const Button* focused = nullptr;             // the keyboard and gamepad focus
    std::optional<std::array<double, 2>> hover;  // where the mouse rests, screen pixels
    const InterstitialCard* interstitial = nullptr;
};

// The smallest text drawn, in reference pixels: anything smaller does not read on a phone.
inline constexpr double kSmallestText = 18;

InterfaceExtract extractInterface(Engine& engine, const PointerState& pointers, ScreenSize screen);
// "PauseButton" -> "Pause", "EngineStartButtonOFF" -> "Engine Start OFF", "SoundOn" -> "Sound On".
std::string spriteLabel(const std::string& sprite);
// Where a banner placeholder sits: 320 x 50 at the top edge or a corner; the rectangle banners
// 300 x 250 in the bottom corners.
ScreenBox bannerBox(int position, bool rectangle, ScreenSize screen);

}  // namespace engine::ui
