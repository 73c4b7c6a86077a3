/*
 * Registers the rectangle's fields by name with its class; a member left out of this chain is
 * missing from that registered list.
 */
#include "platform/components/screen_rect.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(ScreenRect) {
    c.field("anchor", &ScreenRect::anchor)
        .field("pivot", &ScreenRect::pivot)
        .field("offset", &ScreenRect::offset)
        .field("size", &ScreenRect::size)
        .field("color", &ScreenRect::color)
        .field("alpha", &ScreenRect::alpha)
        .field("modal", &ScreenRect::modal);
}

}  // namespace engine
