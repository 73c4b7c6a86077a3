/*
 * Finds, in the running game, the objects, scripts and values that parsed names stand for, and
 * reads or sets those values. An object REF that goes through a field needs a script first, and a
 * script with an owner needs that owner object first, so object, script and fieldTarget call one
 * another until a REF without an owner is reached. Lookups are made anew at each call and start
 * from the active scene. A name that leads nowhere throws a ScenarioError.
 */
#include "platform/scenario/ref_resolver.h"

#include "platform/scenario/scenario_error.h"

namespace engine::scenario {

Scene& RefResolver::scene() {
    Scene* scene = engine_.activeScene();
    if (!scene) throw ScenarioError("no scene is loaded");
    return *scene;
}

GameObject& RefResolver::object(const ObjectRef& ref, bool makeTagged) {
    switch (ref.kind) {
        case ObjectRef::Kind::Path:
            if (GameObject* found = scene().findPath(ref.text)) return *found;
            throw ScenarioError("no object at " + ref.text);
        case ObjectRef::Kind::Name:
            return byName(ref.text);
        case ObjectRef::Kind::Tag: {
            Scene& s = scene();
            if (GameObject* found = s.findWithTag(ref.text)) return *found;
            // With makeTagged, a missing tag is not an error: tag Player gets a new root object
            // named tag:Player that carries the tag.
            if (!makeTagged) throw ScenarioError("no active object is tagged " + ref.text);
            GameObject& made = s.createRoot("tag:" + ref.text);
            made.setTag(ref.text);
            return made;
        }
        case ObjectRef::Kind::Script:
            return script(*ref.script, nullptr).gameObject();
        case ObjectRef::Kind::Field:
            return fieldTarget(*ref.field);
    }
    throw ScenarioError("unreadable REF " + ref.spelled);
}

GameObject& RefResolver::byName(const std::string& name) {
    const auto found = scene().findAllNamed(name);
    // A name must be unique, as picking one of several would make the line depend on scene order.
    if (found.size() == 1) return *found.front();
    if (found.empty()) {
        std::string hint;
        // A dotted name was taken as an object name only because its first part is no known class,
        // so a mistyped class ends up here.
        if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0)
            hint = " (and there is no script class " + name.substr(0, dot) + ")";
        throw ScenarioError("no object is named \"" + name + "\"" + hint);
    }
    throw ScenarioError(std::to_string(found.size()) + " objects are named \"" + name + "\" (" +
                        found[0]->path() + ", " + found[1]->path() + (found.size() > 2 ? ", ..." : "") +
                        "): name one by its /path");
}

// With an owner, only that object's components are searched. Without one, the choice goes in
// steps: the instance held in the class's static slot, then the first awoken one not about to be
// destroyed, then the first of any state.
Component& RefResolver::script(const ClassInfo& cls, const std::shared_ptr<const ObjectRef>& owner) {
    if (owner) {
        GameObject& on = object(*owner);
        for (auto& c : on.components())
            if (cls.isInstance(*c)) return *c;
        throw ScenarioError(on.path() + " carries no " + cls.name());
    }
    Scene& s = scene();
    if (StaticSlotBase* slot = cls.slot()) {
        Component* held = slot->current();
        // The slot may still hold a script from another scene or one about to be destroyed; both
        // are passed over in favour of the search.
        if (held && &held->gameObject().scene() == &s && !held->gameObject().destroyPending()) return *held;
    }
    Component* firstLive = nullptr;
    Component* first = nullptr;
    s.forEachObject([&](GameObject& o) {
        for (auto& c : o.components()) {
            if (!cls.isInstance(*c)) continue;
            if (!first) first = c.get();
            if (c->awoken() && !o.destroyPending()) {
                firstLive = c.get();
                // Returning false ends the walk at the first live match; until then, first
                // remembers a fallback.
                return false;
            }
        }
        return true;
    });
    if (firstLive) return *firstLive;
    if (first) return *first;
    throw ScenarioError("no " + cls.name() + " script is in the scene");
}

GameObject& RefResolver::fieldTarget(const FieldPath& field) {
    Component& c = script(*field.cls, field.owner);
    const std::string label = field.cls->name() + "." + field.field->name();
    // The parser lets no list through without an index, so the cast never meets -1. For a list of
    // 3, index 2 is the last that passes.
    if (field.type().array && static_cast<std::size_t>(field.index) >= field.field->size(c))
        throw ScenarioError(label + " on " + c.gameObject().path() + " has no entry " +
                            std::to_string(field.index) + " (it has " + std::to_string(field.field->size(c)) +
                            ")");
    if (GameObject* target = field.field->target(c, field.index)) return *target;
    throw ScenarioError(field.spelled + " on " + c.gameObject().path() + " refers to nothing");
}

Scalar RefResolver::value(const FieldPath& field) {
    // A static value belongs to the class, so it needs neither a script nor a loaded scene.
    if (field.staticField) return field.staticField->get();
    Component& c = script(*field.cls, field.owner);
    Scalar out;
    if (auto error = field.field->get(c, field.index, out)) throw ScenarioError(*error);
    return out;
}

void RefResolver::setValue(const FieldPath& field, const Scalar& value) {
    if (field.staticField) {
        if (auto error = field.staticField->set(value))
            throw ScenarioError(field.cls->name() + "." + field.staticField->name + " " + *error);
        return;
    }
    Component& c = script(*field.cls, field.owner);
    if (auto error = field.field->set(c, value, field.index)) throw ScenarioError(*error);
}

// Each REF is replaced by the name of the object found now, so door_{tag:Player} becomes door_Hero
// when the tagged object is called Hero.
std::string RefResolver::key(const KeyPattern& key) {
    std::string text;
    for (auto& part : key.parts) {
        if (auto* literal = std::get_if<std::string>(&part))
            text += *literal;
        else
            text += object(std::get<ObjectRef>(part)).name();
    }
    return text;
}

}  // namespace engine::scenario
