#pragma once

// Types out the text of the label it sits on, one character at a time, every time the label is shown:
// the label's authored text is taken once, when the object is created, and each showing starts again
// from an empty label.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/ui/widgets.h"

namespace game {

class TextEffects : public engine::Component {
  public:
    engine::Ref<engine::Text> txt;  // the label on this object
    std::string story;              // its authored text

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Sequence PlayText();
};

}  // namespace game
