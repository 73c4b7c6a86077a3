#pragma once

// Every persistent key of the game, in one place: scripts name these constants and never spell a key.
// All values are 32-bit integers; an absent key reads 0, the starting value of every key. Mode 2 keeps
// its own progress under the mode-1 key with "2" appended; only "mute" is shared.

#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view score = "score";                      // mode 1 points balance, 0 and up
inline constexpr std::string_view score2 = "score2";                    // mode 2 points balance, 0 and up
inline constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";    // highest open mode 1 level number
inline constexpr std::string_view LevelsUnlocked2 = "LevelsUnlocked2";  // highest open mode 2 level number
inline constexpr std::string_view carselection = "carselection";        // index of the chosen mode 1 truck
inline constexpr std::string_view carselection2 = "carselection2";      // index of the chosen mode 2 truck
inline constexpr std::string_view Control = "Control";                  // mode 1 controls: 1 wheel, 0 buttons
inline constexpr std::string_view Control2 = "Control2";                // mode 2 controls: 1 wheel, 0 buttons
inline constexpr std::string_view mute = "mute";                        // both modes: 1 muted, 0 sound on

// Unlock flag of one truck, keyed by its scene object's name as it stands (no separator, case kept):
// 1 owned, 0 locked. Renaming the object therefore gives the truck a new, locked flag.
std::string unlockKey(std::string_view truckName);   // mode 1: name + "isunlock"
std::string unlockKey2(std::string_view truckName);  // mode 2: name + "isunlock2"

}  // namespace game::keys
