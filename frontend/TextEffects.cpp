#include "frontend/TextEffects.h"

#include "frontend/utf16_steps.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"

namespace game {

REGISTER_CLASS(TextEffects) {
    c.field("txt", &TextEffects::txt).field("story", &TextEffects::story);
}

namespace {
constexpr double kSecondsPerCodeUnit = 0.08;
}

void TextEffects::Awake() {
    txt = &gameObject().requireComponent<engine::Text>();
    story = txt->text;
}

void TextEffects::OnEnable() {
    txt->text.clear();
    PlayText();
    engine().log().write("textssssss");
}

// The pace is one step per UTF-16 code unit. A character outside the Basic Multilingual Plane takes two
// steps but appears whole on the first: half of a surrogate pair is no character a label could show.
engine::Sequence TextEffects::PlayText() {
    const std::string text = story;
    for (const TypedCharacter& character : splitForTyping(text)) {
        txt->text.append(text, character.offset, character.length);
        for (int unit = 0; unit < character.codeUnits; ++unit)
            co_await engine::WaitSeconds(kSecondsPerCodeUnit);
    }
}

}  // namespace game
