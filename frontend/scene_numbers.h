#pragma once

// The build list as the front end knows it: which scene each of its loads asks for.

namespace game::scenes {

inline constexpr int kSplash = 0;
inline constexpr int kMenu = 1;  // also loaded by the name below, from the splash
inline constexpr const char* kMenuName = "Menu";
inline constexpr int kMode1Levels = 2;
inline constexpr int kCity = 3;
inline constexpr int kMode2Levels = 4;

// A level button shows the loading panel (and its ads) this long before the level scene loads.
inline constexpr double kLevelLoadSeconds = 6;

}  // namespace game::scenes
