/*
 * Presses each listed button in turn; with an empty list, `Press` does nothing.
 */
#include "frontend/ButtonChain.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(ButtonChain) {
    c.field("Buttons", &ButtonChain::Buttons).op("Press", &ButtonChain::Press);
}

void ButtonChain::Press() {
    for (auto& button : Buttons) button->press();
}

}  // namespace game
