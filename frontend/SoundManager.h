#pragma once

// The game's sound on/off switch: a button and two images. The choice is stored under "mute" and
// applied through the global audio pause on the first frame of every scene that carries the switch
// and on every press; the images show which state is current. Stored values other than 1 mean sound
// on.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace game {

class SoundManager : public engine::Component {
  public:
    engine::Ref<engine::Image> SoundOn;   // drawn while the sound is on
    engine::Ref<engine::Image> SoundOff;  // drawn while it is off
    bool mute = false;                    // the current choice; true silences

    void Start() override;

    void OnButtonPress();
    void OnUdatebutton();
    void Save();
    void Load();
};

}  // namespace game
