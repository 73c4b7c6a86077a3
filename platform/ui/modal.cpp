/*
 * Finds the modal panel that holds the player's input and tells whether an object lies inside it.
 */
#include "platform/ui/modal.h"

#include "platform/components/screen_rect.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine::ui {

GameObject* topModal(const Scene& scene) {
    GameObject* top = nullptr;
    // Each match replaces the one before, so the last panel visited wins.
    scene.forEachObject([&](GameObject& object) {
        if (const auto* rect = object.getComponent<ScreenRect>();
            rect && rect->modal && object.activeInHierarchy())
            top = &object;
        return true;
    });
    return top;
}

bool withinModal(const GameObject& object, const GameObject* modal) {
    if (!modal) return true;
    // The climb starts at the object itself, so the panel counts as inside.
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == modal) return true;
    return false;
}

}  // namespace engine::ui
