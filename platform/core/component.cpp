/*
 * Reaches the engine through the owning object and the class name through the registry entry.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace engine {

// Needs owner_, which is still null while a constructor runs.
Engine& Component::engine() const {
    return owner_->engine();
}

std::string Component::className() const {
    return classInfo_ ? classInfo_->name() : "<unregistered>";
}

}  // namespace engine
