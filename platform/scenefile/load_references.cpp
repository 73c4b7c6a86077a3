// The second pass: every noted reference and click binding resolved against the finished tree.

#include "platform/scenefile/load_session.h"

namespace engine::scenefile {

namespace {

// Compares exact dynamic types, so a component of a class derived from the wanted one does not
// count.
bool carries(const GameObject& object, std::type_index type) {
    for (auto& c : object.components()) {
        const Component& component = *c;
        if (std::type_index(typeid(component)) == type) return true;
    }
    return false;
}

// The fallback for an unregistered type is worded to complete the sentence "carries no ...".
std::string classNameOf(std::type_index type) {
    const ClassInfo* info = Registry::instance().find(type);
    return info ? info->name() : std::string("component of that class");
}

}  // namespace

// Must run after the last object is built, because the index is made from the tree as it stands.
// Notes are resolved in the order they were first made.
void LoadSession::resolvePending(const Scene& scene) {
    const ObjectIndex index(scene, objects_);
    for (auto& pending : pending_) {
        if (pending.field)
            resolveField(index, pending);
        else
            resolveBinding(index, pending);
    }
}

std::string LoadSession::labelOf(const Pending& pending, long long entry) {
    if (!pending.field) return "Button.onClick";
    return entry < 0 ? pending.field->label() : pending.field->label() + "[" + std::to_string(entry) + "]";
}

GameObject* LoadSession::resolvePath(const ObjectIndex& index, const Pending& pending, const JsonValue& value,
                                     long long entry) {
    std::string error;
    // path_ is a shared buffer, overwritten by each call. A parse error and a failed lookup both
    // leave their text in error and end in the same fail, so the caller never gets a null.
    GameObject* object = ObjectPath::parseInto(value.text(), path_, error)
                             ? index.resolve(path_, value.text(), pending.origin.anchor, error)
                             : nullptr;
    if (!object)
        fail(*pending.origin.doc, value.offset(), pending.component->gameObject(), labelOf(pending, entry),
             error);
    return object;
}

void LoadSession::resolveField(const ObjectIndex& index, Pending& pending) {
    const FieldInfo& field = *pending.field;
    Component& component = *pending.component;
    for (std::size_t i = 0; i < pending.count; ++i) {
        const JsonValue& value = pending.values[i];
        const long long entry = pending.indexOf(i);
        GameObject* target = nullptr;
        // A null in the file skips the checks and is still written, as a null target, so it clears
        // what the field held.
        if (!value.isNull()) {
            target = resolvePath(index, pending, value, entry);
            const FieldType& type = field.type();
            if (type.kind == ValueKind::Component && !carries(*target, type.componentType))
                fail(*pending.origin.doc, value.offset(), component.gameObject(), labelOf(pending, entry),
                     target->path() + " carries no " + classNameOf(type.componentType));
        }
        if (auto refused = field.setTarget(component, target, entry))
            fail(*pending.origin.doc, value.offset(), component.gameObject(), labelOf(pending, entry),
                 *refused);
    }
}

void LoadSession::resolveBinding(const ObjectIndex& index, Pending& pending) {
    // The cast holds because only noteBinding notes a null field, and it always passes a Button.
    auto& button = static_cast<Button&>(*pending.component);
    if (pending.count == 0) {
        button.onClick = {};
        return;
    }
    const JsonValue& value = *pending.values;
    GameObject* target = resolvePath(index, pending, value, -1);
    // Finds the class again by the name noteBinding took from the registry.
    const ClassInfo* info = Registry::instance().find(pending.binding.className);
    bool found = false;
    for (auto& c : target->components()) found = found || info->isInstance(*c);
    if (!found)
        fail(*pending.origin.doc, value.offset(), button.gameObject(), labelOf(pending, -1),
             target->path() + " carries no " + pending.binding.className);
    // The noted binding carries no target, so the target is set after the copy; the other way
    // round it would be overwritten.
    button.onClick = pending.binding;
    button.onClick.target = target;
}

}  // namespace engine::scenefile
