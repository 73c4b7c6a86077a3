#pragma once

// What both menu controllers do as they come up, each with its own fields and its mode's table.

#include "frontend/menu_mode.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game::menustart {

// Every creation: the control key and one unlock flag per truck of `trucks` exist afterwards, and the
// first truck is owned, whatever its flag held.
void prepareStore(engine::KeyValueStore& store, engine::Array<engine::Ref<engine::GameObject>>& trucks,
                  const MenuMode& mode);

// The first frame: the control-scheme indicators (`on` shown for the buttons, `off` for the wheel)
// show the stored scheme, whatever the scene placed (any other stored value leaves them); then the
// music plays, the clock runs at 1 and the top banner goes up.
void start(engine::Engine& engine, const MenuMode& mode, engine::Ref<engine::GameObject>& on,
           engine::Ref<engine::GameObject>& off, engine::Ref<engine::AudioSource>& music);

}  // namespace game::menustart
