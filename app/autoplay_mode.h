#pragma once

// What the QA bot needs to know of each game mode, by name: the level select's static level number,
// the level scene, the level manager's lists and panels, the store keys. The bot reaches the scripts
// through the registry, as the scenario runner does, so a mode whose scripts this build lacks is told
// apart from a broken one instead of failing to compile.

#include <optional>
#include <string>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

struct AutoplayMode {
    int number;
    const char* menuClass;    // the class with the static level number the level select sets
    const char* levelStatic;  // that static
    int levelScene;           // build index of the mode's level scene
    const char* managerClass;
    const char* levelsField;  // the level manager's list of level roots
    const char* levelField;   // its level number
    const char* trucksField;  // its list of trucks
    const char* truckField;   // its truck index
    const char* winPanelField;
    const char* failedPanelField;
    const char* countdownClass;
    const char* scoreKey;
    const char* unlockedKey;
};

// Mode 1 or 2; null for any other number.
const AutoplayMode* autoplayMode(int number);

// The level manager of `mode` in `scene`: the one in its class's static slot when that is live, else
// the first in hierarchy order. Null when the scene has none (or the build has no such class).
engine::Component* levelManager(const AutoplayMode& mode, const engine::Scene& scene);

// Reads of the level manager's fields by name; nothing (or -1) where the field is missing or empty.
long long levelCount(const AutoplayMode& mode, const engine::Component& manager);
engine::GameObject* levelRoot(const AutoplayMode& mode, const engine::Component& manager, long long level);
engine::GameObject* truckInPlay(const AutoplayMode& mode, const engine::Component& manager);
bool panelShown(const engine::Component& manager, const char* field);

// The starting time of the mode's countdown in `scene` (its first instance), in seconds.
std::optional<double> countdownSeconds(const AutoplayMode& mode, const engine::Scene& scene);

// Sets the mode's static level number as a level button does; an error text when it cannot.
std::optional<std::string> chooseLevel(const AutoplayMode& mode, int level);

}  // namespace app
