#pragma once

// What a drive does as it starts, the same in the levels of both modes and in the city, and the
// "Next" rule of both level managers. Each manager keeps its own fields and keys and hands them here.

#include <cstddef>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game::levelstart {

using ObjectList = engine::Array<engine::Ref<engine::GameObject>>;

// The driving layout of ads: every banner down, then the top one alone.
void showDrivingBanner(engine::AdService& ads);

// The control scheme stored under `controlKey` ("Control" or "Control2": 1 the wheel, 0 the buttons)
// handed to the vehicle controller; any other value leaves its scheme as it is.
void applyStoredControlScheme(engine::Engine& engine, std::string_view controlKey);

// Puts `truck` on the pose of `start`, shows it and tells the physics world it was moved, not driven.
// `local`: the local values are copied as they stand (the level data keeps trucks and starting points
// under parents that line up); otherwise the world pose.
void placeTruck(engine::Engine& engine, engine::GameObject& truck, const engine::GameObject& start,
                bool local);

// A level manager's first frame: activates entry `level` of `levels`, finds the level's starting point
// (only active objects are found, so it is the chosen level's own), puts entry `truck` of `trucks` on
// it, shows `countdown`, applies the stored control scheme and puts up the driving banner. Returns the
// starting point; a level without one is a data fault.
engine::Ref<engine::GameObject> startLevel(engine::Engine& engine, ObjectList& levels, int level,
                                           ObjectList& trucks, int truck,
                                           engine::Ref<engine::GameObject>& countdown,
                                           std::string_view controlKey);

// "Next": the level number chosen in the menu (`selection`) goes up by one and the level scene loads
// again when there is a next level; past the last of `levelCount` levels there is none to start, so the
// menu (`menuScene`) loads and the number stays.
void nextLevel(engine::Engine& engine, int& selection, std::size_t levelCount, int menuScene);

}  // namespace game::levelstart
