/*
 * Turns one frame of the interface into plain data. extractInterface lays out the active scene,
 * then walks the placed objects in layout order and copies each one's box, fill, text, image,
 * dial, map and button look into an item. The ad placeholders and the interstitial's state follow,
 * and they are filled in even when no scene is active. The pointer state is only read, so showing
 * a hover or a focus changes nothing in the input.
 */
#include "platform/ui/interface_extract.h"

#include <algorithm>
#include <cctype>

#include "platform/components/screen_rect.h"
#include "platform/core/engine.h"
#include "platform/services/ad_service.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/hud_widgets.h"
#include "platform/ui/interstitial_card.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace engine::ui {

namespace {

// A factor above 1 brightens and one below 1 darkens. Each channel is held to 0 to 1 on its own:
// 0.9 at 1.25 would be 1.125 and becomes 1.
Vec3 shade(const Vec3& c, double f) {
    return {std::clamp(c.x * f, 0.0, 1.0), std::clamp(c.y * f, 0.0, 1.0), std::clamp(c.z * f, 0.0, 1.0)};
}

// The order of the tests is the priority: a disabled button looks disabled even while held, and a
// held one looks pressed even under the mouse. Held and hovered are compared by address only, so
// either may be null.
ButtonLook lookOf(const Button& button, const Button* held, const Button* hovered) {
    if (!button.interactable) return ButtonLook::Disabled;
    if (&button == held) return ButtonLook::Pressed;
    if (&button == hovered) return ButtonLook::Hover;
    return ButtonLook::Normal;
}

}  // namespace

std::string spriteLabel(const std::string& sprite) {
    std::string name = sprite;
    // Only the first "Button" goes, and it goes before the spaces are put in:
    // "EngineStartButtonOFF" is first "EngineStartOFF".
    if (auto at = name.find("Button"); at != std::string::npos) name.erase(at, 6);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // bytes beyond ASCII.
        const auto c = static_cast<unsigned char>(name[i]);
        const bool upper = std::isupper(c);
        const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        // A space goes in only where a capital follows a lowercase letter, so the O of "StartOFF"
        // gets one and the two Fs stay with it.
        if (upper && afterLower) out += ' ';
        out += static_cast<char>(c);
    }
    return out;
}

// The size follows the layout scale, while the place is measured from the screen's own edges. At
// 1280 x 720 without insets the scale is 1, and a rectangle at the bottom right starts at (980,
// 470).
ScreenBox bannerBox(int position, bool rectangle, ScreenSize screen) {
    const double s = layoutScale(screen);
    const double w = (rectangle ? 300 : 320) * s, h = (rectangle ? 250 : 50) * s;
    const double right = screen.width - w, bottom = screen.height - h;
    switch (static_cast<BannerPosition>(position)) {
        case BannerPosition::Top:
            return {(screen.width - w) / 2, 0, w, h};
        case BannerPosition::TopLeft:
            return {0, 0, w, h};
        case BannerPosition::TopRight:
            return {right, 0, w, h};
        case BannerPosition::BottomLeft:
            return {0, bottom, w, h};
        case BannerPosition::BottomRight:
            return {right, bottom, w, h};
    }
    // A position that matches none of the cases gets an empty box at the origin.
    return {};
}

InterfaceExtract extractInterface(Engine& engine, const PointerState& pointers, ScreenSize screen) {
    InterfaceExtract out;
    out.screen = screen;
    const Scene* scene = engine.activeScene();
    if (scene) {
        const ScreenLayout layout(*scene, screen);
        const Button* held = pointers.held;
        // Beneath a modal panel nothing lights up: the player cannot reach it.
        const GameObject* modal = topModal(*scene);
        const Button* focused = pointers.focused;
        // Only this local copy is dropped; the caller's focus stays as it was.
        if (focused && !withinModal(focused->gameObject(), modal)) focused = nullptr;
        const Button* hovered = nullptr;
        if (auto at = pointers.hover) hovered = pressableButtonAt(layout, (*at)[0], (*at)[1], modal);
        for (const auto& placed : layout.placed()) {
            const GameObject& object = *placed.object;
            // The layout places only objects that carry a ScreenRect, so this dereference never
            // meets a null.
            const auto& rect = *object.getComponent<ScreenRect>();
            UiItem item;
            item.objectId = object.id();
            item.box = placed.box;
            item.color = rect.color;
            item.alpha = rect.alpha;
            item.rotation = object.localEulerAngles().z;
            if (const auto* text = object.getComponent<Text>()) {
                item.text = text->text;
                // The minimum is applied before scaling, so it is in reference pixels: a size of
                // 10 at scale 0.5 comes out as 18 * 0.5 = 9 screen pixels.
                item.fontPixels = std::max(kSmallestText, text->fontSize) * layout.scale();
                item.textColor = text->color;
                item.textScale = std::clamp(text->scale, 0.25, 4.0);
            }
            if (const auto* image = object.getComponent<Image>(); image && image->drawn) {
                item.image = true;
                // Null when the sprite has no icon.
                item.icon = iconFor(image->sprite);
                item.iconColor = image->color;
                // A label of its own only where no text of the scene's says what it is.
                const bool texted =
                    std::any_of(object.children().begin(), object.children().end(),
                                [](const auto& child) { return child->template getComponent<Text>(); });
                // An icon keeps its name too, though it is not drawn: it is what the image is called
                // for whoever reads the extract rather than the picture (the browser's probe).
                if (!texted) item.imageLabel = spriteLabel(image->sprite);
            }
            if (const auto* dial = object.getComponent<Dial>()) {
                item.dial = std::clamp(dial->value, 0.0, 1.0);
                item.dialColor = dial->color;
            }
            if (const auto* map = object.getComponent<Minimap>()) item.map = mapPicture(*map, placed.box);
            if (const auto* button = object.getComponent<Button>()) {
                item.look = lookOf(*button, held, hovered);
                item.focused = button == focused;
                // The look touches only the fill and its alpha; text, icon and dial keep their own
                // colours.
                switch (item.look) {
                    case ButtonLook::Hover:
                        item.color = shade(item.color, 1.25);
                        break;
                    case ButtonLook::Pressed:
                        item.color = shade(item.color, 0.65);
                        break;
                    case ButtonLook::Disabled:
                        item.color = {0.45, 0.45, 0.45};
                        // Multiplied rather than set, so a button without a fill (alpha 0) does
                        // not gain one; 0.5 becomes 0.3.
                        item.alpha *= 0.6;
                        break;
                    default:
                        break;
                }
            }
            out.items.push_back(std::move(item));
        }
    }
    const AdService& ads = engine.ads();
    // The loop index is also the enum's value, so the positions must stay numbered from 0 without
    // gaps. A banner and a rectangle shown at the same position give two cards.
    for (int p = 0; p < kBannerPositions; ++p) {
        const auto position = static_cast<BannerPosition>(p);
        if (ads.bannerShown(position))
            out.ads.push_back({bannerBox(p, false, screen), std::string("AD  banner ") + toString(position)});
        if (ads.rectangleShown(position))
            out.ads.push_back(
                {bannerBox(p, true, screen), std::string("AD  rectangle ") + toString(position)});
    }
    // Without a card the defaults stand: not open, 0 seconds left. The seconds are copied for a
    // closed card too, so they mean something only while `interstitial` is true.
    if (const InterstitialCard* card = pointers.interstitial) {
        out.interstitial = card->open();
        out.interstitialSecondsLeft = card->secondsLeft(engine);
    }
    out.interstitialClose = InterstitialCard::closeBox(screen);
    return out;
}

}  // namespace engine::ui
