/*
 * Registers the widgets' settings by name; the minimap's roads, truck and target are left out,
 * being refilled every frame.
 */
#include "platform/ui/hud_widgets.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(Dial) {
    c.field("value", &Dial::value).field("color", &Dial::color);
}
REGISTER_CLASS(MapMark) {
    c.field("kind", &MapMark::kind).field("order", &MapMark::order);
}
REGISTER_CLASS(Minimap) {
    c.field("range", &Minimap::range);
}

}  // namespace engine
