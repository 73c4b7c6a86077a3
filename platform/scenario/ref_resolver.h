#pragma once

// Finds what a scenario line names in the running game: objects, the script a Class.field means, field
// values and store keys. Every miss is a ScenarioError that says what was looked for and why it failed.

#include <string>

#include "platform/core/engine.h"
#include "platform/scenario/names.h"
#include "platform/scenario/scenario_error.h"

namespace engine::scenario {

class RefResolver {
  public:
    explicit RefResolver(Engine& engine) : engine_(engine) {}

    // With `makeTagged`, tag:T with no active object tagged T makes one: empty, at the world origin,
    // facing +Z (what `enter`, `exit`, `collide` and `place` need for a stand-in "Player").
    GameObject& object(const ObjectRef& ref, bool makeTagged = false);

    // The script a field or operation path means: on REF's object, or by the class rule: the instance
    // in the class's static slot when live; else the first live instance in hierarchy order; else the
    // first instance at all.
    Component& script(const ClassInfo& cls, const std::shared_ptr<const ObjectRef>& owner);

    Scalar value(const FieldPath& field);
    void setValue(const FieldPath& field, const Scalar& value);

    // The key with every {REF} replaced by the name of its object.
    std::string key(const KeyPattern& key);

    // Component of type T on the object, or a ScenarioError saying it carries none (`what`: "button").
    template <class T>
    T& componentOn(GameObject& object, const char* what) {
        if (T* c = object.getComponent<T>()) return *c;
        throw ScenarioError(object.path() + " carries no " + what);
    }

  private:
    Scene& scene();
    GameObject& byName(const std::string& name);
    GameObject& fieldTarget(const FieldPath& field);

    Engine& engine_;
};

}  // namespace engine::scenario
