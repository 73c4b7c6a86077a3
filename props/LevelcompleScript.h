#pragma once

// A result-panel trigger on a vehicle: entering a zone tagged "LvlComplete" or "LvlFailed" opens the
// matching panel. It only shows the panel; it does not end the level.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class LevelcompleScript : public engine::Component {
  public:
    engine::Ref<engine::GameObject> levelcompletpanel;
    engine::Ref<engine::GameObject> LevelFailedPanel;

    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
