#pragma once

// A component that the scene data must have put on an object (the animation controller of a gate, the
// body of a truck). Looking it up through here turns a missing one into a data fault that names the
// object, caught at the script step's boundary, instead of a null pointer.

#include <string>
#include <typeindex>

#include "platform/core/data_fault.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace game {

template <class T>
T& requireComponent(const engine::GameObject& object) {
    if (T* component = object.getComponent<T>()) return *component;
    const engine::ClassInfo* info = engine::Registry::instance().find(std::type_index(typeid(T)));
    throw engine::DataFault(object.path() + " carries no " +
                            (info ? info->name() : std::string("such component")));
}

}  // namespace game
