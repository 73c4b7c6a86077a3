/*
 * Compares the tag of the object entered with two zone tags and activates the matching panel;
 * other tags change nothing, and neither panel is hidden here.
 */
#include "props/LevelcompleScript.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(LevelcompleScript) {
    c.field("levelcompletpanel", &LevelcompleScript::levelcompletpanel)
        .field("LevelFailedPanel", &LevelcompleScript::LevelFailedPanel);
}

void LevelcompleScript::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag() == "LvlComplete") levelcompletpanel->SetActive(true);
    if (other.tag() == "LvlFailed") LevelFailedPanel->SetActive(true);
}

}  // namespace game
