/*
 * Finds a mode's classes, fields and objects by name through the class registry, with one table
 * row of names per mode. A caller takes its row from autoplayMode(), sets the level with
 * chooseLevel() before the level scene runs, gets the manager from levelManager() and passes both
 * to the functions that read fields. Those reads answer a missing class, field or value with null,
 * -1, 0, false or an empty optional, and leave it to the caller to report it.
 */
#include "app/autoplay_mode.h"

#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace app {

namespace {

// The classes count backwards in the countdown: `timers2` serves mode 1 and `timers` mode 2.
constexpr AutoplayMode kModes[] = {
    {1, "MenuManager", "LevelSelectionNo", 2, "GameManager", "Levels", "Levelno", "Trucks", "Truckno",
     "Win_Panel", "Failed_Panel", "timers2", "score", "LevelsUnlocked"},
    {2, "menumanager2", "LevelSelectionNo2", 4, "GameManager2", "Levels2", "Levelno2", "Trucks2", "Truckno2",
     "Win_Panel2", "Failed_Panel2", "timers", "score2", "LevelsUnlocked2"},
};

// Null both for a component without class information and for a class without such a field, so
// callers need one test only.
const engine::FieldInfo* fieldOf(const engine::Component& script, const char* name) {
    const engine::ClassInfo* info = script.classInfo();
    return info ? info->field(name) : nullptr;
}

engine::Component* firstInstance(const engine::ClassInfo& info, const engine::Scene& scene) {
    engine::Component* found = nullptr;
    scene.forEachObject([&](engine::GameObject& o) {
        for (auto& c : o.components())
            if (info.isInstance(*c)) {
                found = c.get();
                // Leaves the visitor, and with it both loops: the first component of the first
                // matching object is the answer. The scene keeps ownership of it.
                return false;
            }
        return true;
    });
    return found;
}

long long intField(const engine::Component& script, const char* name) {
    const engine::FieldInfo* field = fieldOf(script, name);
    engine::Scalar value;
    // Index -1 asks for the field itself and not for an element of a list. A result from get()
    // that tests true means the read failed.
    if (!field || field->get(script, -1, value)) return -1;
    // A field that holds another kind of value, such as a double, also gives -1.
    const auto* number = std::get_if<long long>(&value);
    return number ? *number : -1;
}

}  // namespace

const AutoplayMode* autoplayMode(int number) {
    // The rows are constants, so the returned pointer stays valid for the whole run.
    for (const AutoplayMode& m : kModes)
        if (m.number == number) return &m;
    return nullptr;
}

engine::Component* levelManager(const AutoplayMode& mode, const engine::Scene& scene) {
    const engine::ClassInfo* info = engine::Registry::instance().find(mode.managerClass);
    if (!info) return nullptr;
    if (info->slot())
        if (engine::Component* registered = info->slot()->current())
            if (&registered->gameObject().scene() == &scene) return registered;
    return firstInstance(*info, scene);
}

long long levelCount(const AutoplayMode& mode, const engine::Component& manager) {
    const engine::FieldInfo* field = fieldOf(manager, mode.levelsField);
    // A missing field counts as 0 levels, which autoplay() reports as a mode that has no levels.
    return field ? static_cast<long long>(field->size(manager)) : 0;
}

engine::GameObject* levelRoot(const AutoplayMode& mode, const engine::Component& manager, long long level) {
    const engine::FieldInfo* field = fieldOf(manager, mode.levelsField);
    return field ? field->target(manager, level) : nullptr;
}

engine::GameObject* truckInPlay(const AutoplayMode& mode, const engine::Component& manager) {
    const engine::FieldInfo* field = fieldOf(manager, mode.trucksField);
    const long long index = intField(manager, mode.truckField);
    // A negative index must not reach target(), where -1 would mean the field itself and not an
    // element of the list.
    return field && index >= 0 ? field->target(manager, index) : nullptr;
}

bool panelShown(const engine::Component& manager, const char* name) {
    const engine::FieldInfo* field = fieldOf(manager, name);
    engine::GameObject* panel = field ? field->target(manager, -1) : nullptr;
    // Active in the hierarchy, so a panel that is switched on under a hidden parent does not count
    // as shown.
    return panel && panel->activeInHierarchy();
}

std::optional<double> countdownSeconds(const AutoplayMode& mode, const engine::Scene& scene) {
    const engine::ClassInfo* info = engine::Registry::instance().find(mode.countdownClass);
    engine::Component* countdown = info ? firstInstance(*info, scene) : nullptr;
    // Both countdown classes keep their time under this one name, so it is not part of the table.
    const engine::FieldInfo* field = countdown ? info->field("timeRemaining") : nullptr;
    engine::Scalar value;
    if (!field || field->get(*countdown, -1, value)) return std::nullopt;
    if (const auto* seconds = std::get_if<double>(&value)) return *seconds;
    return std::nullopt;
}

std::optional<std::string> chooseLevel(const AutoplayMode& mode, int level) {
    const engine::ClassInfo* info = engine::Registry::instance().find(mode.menuClass);
    const engine::StaticFieldInfo* field = info ? info->staticField(mode.levelStatic) : nullptr;
    if (!field) return std::string("this build has no ") + mode.menuClass + "." + mode.levelStatic;
    // Widened to long long, the whole-number type that intField() reads from a Scalar too. Being
    // static, the value survives the scene load that follows.
    if (auto error = field->set(engine::Scalar(static_cast<long long>(level)))) return *error;
    return std::nullopt;
}

}  // namespace app
