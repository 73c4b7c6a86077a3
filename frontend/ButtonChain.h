#pragma once

// One press that does the work of several buttons: `Press` runs the bound operations of the listed
// buttons, in order. The menu's shared "Play" button uses it to send "Play" to both menu controllers,
// so each showroom has its stored truck and its price ready before the player picks a mode. The listed
// buttons are wiring, not controls: they sit inactive, where nobody sees or taps them.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace game {

class ButtonChain : public engine::Component {
  public:
    engine::Array<engine::Ref<engine::Button>> Buttons;

    void Press();
};

}  // namespace game
