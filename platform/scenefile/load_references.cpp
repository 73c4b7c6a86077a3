// The second pass: every noted reference and click binding resolved against the finished tree.

#include "platform/scenefile/load_session.h"

namespace engine::scenefile {

namespace {

bool carries(const GameObject& object, std::type_index type) {
    for (auto& c : object.components()) {
        const Component& component = *c;
        if (std::type_index(typeid(component)) == type) return true;
    }
    return false;
}

std::string classNameOf(std::type_index type) {
    const ClassInfo* info = Registry::instance().find(type);
    return info ? info->name() : std::string("component of that class");
}

}  // namespace

void LoadSession::resolvePending(const Scene& scene) {
    const ObjectIndex index(scene);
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
    auto path = ObjectPath::parse(value.text(), error);
    GameObject* object = path ? index.resolve(*path, value.text(), pending.origin.anchor, error) : nullptr;
    if (!object)
        fail(*pending.origin.doc, value.offset(), pending.component->gameObject(), labelOf(pending, entry),
             error);
    return object;
}

void LoadSession::resolveField(const ObjectIndex& index, Pending& pending) {
    const FieldInfo& field = *pending.field;
    Component& component = *pending.component;
    for (const auto& entry : pending.entries) {
        GameObject* target = nullptr;
        if (!entry.value->isNull()) {
            target = resolvePath(index, pending, *entry.value, entry.index);
            const FieldType& type = field.type();
            if (type.kind == ValueKind::Component && !carries(*target, type.componentType))
                fail(*pending.origin.doc, entry.value->offset(), component.gameObject(),
                     labelOf(pending, entry.index),
                     target->path() + " carries no " + classNameOf(type.componentType));
        }
        if (auto refused = field.setTarget(component, target, entry.index))
            fail(*pending.origin.doc, entry.value->offset(), component.gameObject(),
                 labelOf(pending, entry.index), *refused);
    }
}

void LoadSession::resolveBinding(const ObjectIndex& index, Pending& pending) {
    auto& button = static_cast<Button&>(*pending.component);
    if (pending.entries.empty()) {
        button.onClick = {};
        return;
    }
    const JsonValue& value = *pending.entries.front().value;
    GameObject* target = resolvePath(index, pending, value, -1);
    const ClassInfo* info = Registry::instance().find(pending.binding.className);
    bool found = false;
    for (auto& c : target->components()) found = found || info->isInstance(*c);
    if (!found)
        fail(*pending.origin.doc, value.offset(), button.gameObject(), labelOf(pending, -1),
             target->path() + " carries no " + pending.binding.className);
    button.onClick = pending.binding;
    button.onClick.target = target;
}

}  // namespace engine::scenefile
