#include "frontend/LevelInstructions.h"

#include "frontend/MenuManager.h"
#include "frontend/menumanager2.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace game {

REGISTER_CLASS(LevelInstructions) {
    c.field("mode", &LevelInstructions::mode).field("texts", &LevelInstructions::texts);
}

void LevelInstructions::OnEnable() {
    const int level = mode == 2 ? menumanager2::LevelSelectionNo2 : MenuManager::LevelSelectionNo;
    auto* label = gameObject().getComponent<engine::Text>();
    // A level without its own text keeps the label the scene gave it: a general word beats none.
    if (!label || level < 0 || static_cast<std::size_t>(level) >= texts.size()) {
        engine().reportFault("LevelInstructions.OnEnable on " + gameObject().path(),
                             label ? "no text for level " + std::to_string(level) : "no Text to write to");
        return;
    }
    label->text = texts[level];
}

}  // namespace game
