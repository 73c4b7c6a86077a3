// The second pass: every noted reference and click binding resolved against the finished tree.

#include "platform/scenefile/load_session.h"

namespace engine::scenefile {

namespace {

bool carries(const GameObject& object, std::type_index type) {
    for (auto& c : object.components())
        if (std::type_index(typeid(*c)) == type) return true;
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

GameObject* LoadSession::resolvePath(const ObjectIndex& index, const Pending& pending, const JsonValue& value,
                                     const std::string& label) {
    std::string error;
    auto path = ObjectPath::parse(value.text(), error);
    GameObject* object = path ? index.resolve(*path, value.text(), pending.origin.anchor, error) : nullptr;
    if (!object)
        fail(*pending.origin.doc, value.offset(), pending.component->gameObject().path(), label, error);
    return object;
}

void LoadSession::resolveField(const ObjectIndex& index, Pending& pending) {
    const FieldInfo& field = *pending.field;
    Component& component = *pending.component;
    for (const auto& entry : pending.entries) {
        const std::string label =
            entry.index < 0 ? field.label() : field.label() + "[" + std::to_string(entry.index) + "]";
        GameObject* target = nullptr;
        if (!entry.value->isNull()) {
            target = resolvePath(index, pending, *entry.value, label);
            const FieldType& type = field.type();
            if (type.kind == ValueKind::Component && !carries(*target, type.componentType))
                fail(*pending.origin.doc, entry.value->offset(), component.gameObject().path(), label,
                     target->path() + " carries no " + classNameOf(type.componentType));
        }
        if (auto refused = field.setTarget(component, target, entry.index))
            fail(*pending.origin.doc, entry.value->offset(), component.gameObject().path(), label, *refused);
    }
}

void LoadSession::resolveBinding(const ObjectIndex& index, Pending& pending) {
    auto& button = static_cast<Button&>(*pending.component);
    if (pending.entries.empty()) {
        button.onClick = {};
        return;
    }
    const JsonValue& value = *pending.entries.front().value;
    const std::string label = "Button.onClick";
    GameObject* target = resolvePath(index, pending, value, label);
    const ClassInfo* info = Registry::instance().find(pending.binding.className);
    bool found = false;
    for (auto& c : target->components()) found = found || info->isInstance(*c);
    if (!found)
        fail(*pending.origin.doc, value.offset(), button.gameObject().path(), label,
             target->path() + " carries no " + pending.binding.className);
    button.onClick = pending.binding;
    button.onClick.target = target;
}

}  // namespace engine::scenefile
