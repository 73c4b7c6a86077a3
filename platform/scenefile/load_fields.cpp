// The first pass over components: classes by name, plain field values, and the references and click
// bindings noted for the second pass.

#include <climits>

#include "platform/scenefile/field_values.h"
#include "platform/scenefile/load_session.h"

namespace engine::scenefile {

namespace {

// The registry's messages start with the field's label; the scene message names the field already.
std::string withoutLabel(const std::string& error, const std::string& label) {
    // The space belongs to the prefix, so a label is cut only where it ends as a whole word. With
    // the label "Door.speed", the error "Door.speed is too high" becomes "is too high", while
    // "Door.speedLimit is too high" comes back unchanged.
    const std::string prefix = label + " ";
    return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

std::string entryLabel(const FieldInfo& field, std::size_t index) {
    return field.label() + "[" + std::to_string(index) + "]";
}

// onClick has to be added by hand, because applyFields handles that key itself before it asks the
// class for a registered field.
std::string fieldNames(const ClassInfo& info, bool button) {
    std::string names;
    for (auto& f : info.fields()) names += (names.empty() ? "" : ", ") + f->name();
    if (button) names += (names.empty() ? "" : ", ") + std::string("onClick");
    return names.empty() ? "it has no fields" : "it has " + names;
}

std::string opNames(const ClassInfo& info) {
    std::string names;
    for (auto& o : info.ops()) names += (names.empty() ? "" : ", ") + o.name;
    return names.empty() ? "it has none" : "it has " + names;
}

const ClassInfo* findClass(std::string_view name) {
    return Registry::instance().find(name);
}

}  // namespace

// Makes a new component for each member, in file order. The class lookup comes before create(), so
// an unknown name fails at its key with nothing attached for it.
void LoadSession::addComponents(GameObject& object, const JsonValue& components, Origin origin) {
    const JsonDocument& doc = *origin.doc;
    if (!components.isObject())
        fail(doc, components, object.path(), "\"components\" expects an object: class name -> fields");
    for (const auto& m : components.members()) {
        const ClassInfo* info = findClass(m.key);
        if (!info) fail(doc, m.keyOffset, object.path(), {}, "unknown class " + quoteText(m.key));
        std::shared_ptr<Component> made = info->create();
        // typeid applied to a reference of a polymorphic class yields the type of the actual
        // object, so attach receives the concrete class and not Component.
        const Component& fresh = *made;
        Component& component = object.attach(made, typeid(fresh));
        // Comes after attach, since applyFields asks the component for its game object to name it
        // in errors.
        applyFields(component, *info, m.value, origin);
    }
}

// The counterpart of addComponents for an object that already has its components: it creates
// nothing and only writes fields over the existing ones. Fields that the placement leaves out are
// not touched.
void LoadSession::mergeComponents(GameObject& object, const JsonValue& components, Origin origin) {
    const JsonDocument& doc = *origin.doc;
    if (!components.isObject())
        fail(doc, components, object.path(), "\"components\" expects an object: class name -> fields");
    for (const auto& m : components.members()) {
        const ClassInfo* info = findClass(m.key);
        if (!info) fail(doc, m.keyOffset, object.path(), {}, "unknown class " + quoteText(m.key));
        // The first component that matches wins, in the order of the object's list; a later one
        // that matches as well is left as it is.
        Component* existing = nullptr;
        for (auto& c : object.components())
            if (info->isInstance(*c)) {
                existing = c.get();
                break;
            }
        if (!existing)
            fail(doc, m.keyOffset, object.path(), {},
                 "the template puts no " + std::string(m.key) +
                     " on this object; a placement changes fields of the " + "components its template has");
        applyFields(*existing, *info, m.value, origin);
    }
}

void LoadSession::applyFields(Component& component, const ClassInfo& info, const JsonValue& fields,
                              Origin origin) {
    const JsonDocument& doc = *origin.doc;
    const GameObject& path = component.gameObject();
    // Null for other classes, which switches off the special case below: there "onClick" goes
    // through the ordinary field lookup like any other key.
    auto* button = dynamic_cast<Button*>(&component);
    if (!fields.isObject())
        fail(doc, fields, path,
             "\"" + info.name() + "\" expects an object of fields, not " + fields.describeKind());
    for (const auto& m : fields.members()) {
        if (button && m.key == "onClick") {
            noteBinding(*button, m, origin);
            continue;
        }
        const FieldInfo* field = info.field(m.key);
        if (!field)
            fail(doc, m.keyOffset, path, info.name() + "." + std::string(m.key),
                 "unknown field (" + fieldNames(info, button != nullptr) + ")");
        applyField(component, *field, m, origin);
    }
}

// Plain values are converted and written to the component at once. References are only checked for
// shape (a text or null) and noted with a pointer to their values, which resolvePending follows
// once all objects exist. The single value and the list each handle both cases.
void LoadSession::applyField(Component& component, const FieldInfo& field, const JsonMember& member,
                             Origin origin) {
    const JsonDocument& doc = *origin.doc;
    const JsonValue& value = member.value;
    const FieldType& type = field.type();
    const GameObject& path = component.gameObject();
    std::string error;

    if (!type.array) {
        // A single value costs 1 and a list costs its entries plus 1, so a list of three costs 4
        // and an empty one still costs 1.
        charge(1, doc, value, path);
        if (type.isReference()) {
            if (!value.isString() && !value.isNull())
                fail(doc, value.offset(), path, field.label(), "expects " + expectation(type));
            Pending& pending = notePending(component, &field, origin);
            // Points into the parsed document and copies nothing, so that document must stay alive
            // until the second pass is over.
            pending.values = &value;
            pending.count = 1;
            pending.list = false;
            return;
        }
        // Two checks in a row: readScalar tests whether the JSON value suits the field's kind and
        // leaves its reason in error, then field.set may still refuse the converted value with a
        // message of its own. The index -1 stands for a field that is not a list, as in
        // Pending::indexOf.
        auto scalar = readScalar(value, type.kind, error);
        if (!scalar) fail(doc, value.offset(), path, field.label(), error);
        if (auto refused = field.set(component, *scalar, -1))
            fail(doc, value.offset(), path, field.label(), withoutLabel(*refused, field.label()));
        return;
    }

    if (!value.isArray()) fail(doc, value.offset(), path, field.label(), "expects " + expectation(type));
    const auto& items = value.items();
    // Charged before the resize, so a list that breaks the ceiling is refused before the component
    // makes room for it.
    charge(items.size() + 1, doc, value, path);
    // The length must be set before the entries, which are written by index. Lists of references
    // are sized here too, although their entries wait for the second pass.
    field.resize(component, items.size());
    if (type.isReference()) {
        Pending& pending = notePending(component, &field, origin);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i].isString() && !items[i].isNull())
                fail(doc, items[i].offset(), path, entryLabel(field, i), "expects " + entryExpectation(type));
        // An empty list is noted as well, with a count of 0; when a placement writes it over a
        // template's list, it replaces the entries noted earlier.
        pending.values = items.data();
        pending.count = items.size();
        pending.list = true;
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto scalar = readScalar(items[i], type.kind, error);
        if (!scalar) fail(doc, items[i].offset(), path, entryLabel(field, i), error);
        if (auto refused = field.set(component, *scalar, static_cast<long long>(i)))
            fail(doc, items[i].offset(), path, entryLabel(field, i), withoutLabel(*refused, field.label()));
    }
}

// Checks everything about a click binding that needs no object tree: its keys, class, operation
// and argument. Only the target path is left for the second pass, so the binding is noted once the
// other parts have passed.
void LoadSession::noteBinding(Button& button, const JsonMember& member, Origin origin) {
    const JsonDocument& doc = *origin.doc;
    const JsonValue& value = member.value;
    const GameObject& path = button.gameObject();
    const std::string label = "Button.onClick";
    charge(1, doc, value, path);
    // Null is noted and not skipped: in a placement it must replace the binding its template noted
    // under the same key.
    if (value.isNull()) {
        Pending& pending = notePending(button, nullptr, origin);
        pending.values = nullptr;
        pending.count = 0;
        pending.binding = {};
        return;
    }
    if (!value.isObject())
        fail(doc, value.offset(), path, label,
             "expects {\"target\": path, \"class\": name, \"op\": name, \"arg\": value} or null");
    for (const auto& m : value.members())
        if (m.key != "target" && m.key != "class" && m.key != "op" && m.key != "arg")
            fail(doc, m.keyOffset, path, label,
                 "unknown key " + quoteText(m.key) + " (a binding takes target, class, op, arg)");

    const JsonValue* target = value.find("target");
    const JsonValue* className = value.find("class");
    const JsonValue* opName = value.find("op");
    const JsonValue* arg = value.find("arg");
    // A missing key is reported at the start of the binding, a value of the wrong kind at the
    // value itself. The next two checks do the same.
    if (!target || !target->isString())
        fail(doc, target ? target->offset() : value.offset(), path, label,
             "\"target\" expects the path of the object whose script it calls");
    if (!className || !className->isString())
        fail(doc, className ? className->offset() : value.offset(), path, label,
             "\"class\" expects the name of the script class it calls");
    if (!opName || !opName->isString())
        fail(doc, opName ? opName->offset() : value.offset(), path, label,
             "\"op\" expects the name of the operation it calls");
    const ClassInfo* info = findClass(className->text());
    if (!info) fail(doc, className->offset(), path, label, "unknown class " + quoteText(className->text()));
    const OpInfo* op = info->op(opName->text());
    if (!op)
        fail(doc, opName->offset(), path, label,
             info->name() + " has no operation " + quoteText(opName->text()) + " (" + opNames(*info) + ")");

    OpArg given;
    // Integers must be tested before isNumber(), which is true for them too; otherwise 5 would be
    // passed on as a real number. The value must also fit an int: with 32 bits, 3000000000 lies
    // above 2147483647 and is refused.
    if (arg && arg->isInteger()) {
        if (arg->integer() < INT_MIN || arg->integer() > INT_MAX)
            fail(doc, arg->offset(), path, label,
                 "\"arg\": integer " + std::to_string(arg->integer()) + " is out of range");
        given.kind = ArgKind::Int;
        given.number = arg->integer();
    } else if (arg && arg->isString()) {
        given.kind = ArgKind::Text;
        given.text = std::string(arg->text());
    } else if (arg && arg->isNumber()) {
        given.kind = ArgKind::Number;
        given.real = arg->number();
    } else if (arg && !arg->isNull()) {
        fail(doc, arg->offset(), path, label,
             "\"arg\" expects an integer, a number, a text or null, not " + arg->describeKind());
    }
    // Taken before op->fit sees the argument, so the message below names the kind the file gave
    // whatever fit does with it.
    const ArgKind gave = given.kind;
    if (op->fit(info->name(), given))
        fail(doc, (arg ? *arg : value).offset(), path, label,
             info->name() + "." + op->name + " takes " + describe(op->arg) + ", but the binding gives " +
                 describe(gave));
    // Runs after the kind check, so an argument of the wrong kind is reported as such and not as
    // an unknown command.
    if (given.kind == ArgKind::Text && !op->knows(given.text))
        fail(doc, arg->offset(), path, label,
             info->name() + "." + op->name + " knows no command " + quoteText(given.text) + " (it knows " +
                 op->commandList() + ")");

    Pending& pending = notePending(button, nullptr, origin);
    pending.values = target;
    pending.count = 1;
    pending.list = false;
    pending.binding.className = info->name();
    pending.binding.op = op->name;
    pending.binding.arg = std::move(given);
}

// Returns the entry for the caller to fill in. The reference points into a vector that may move
// when it grows, so the caller must finish with it before the next notePending. A null field
// stands for the click binding, which keeps its key apart from those of the button's own fields.
LoadSession::Pending& LoadSession::notePending(Component& component, const FieldInfo* field, Origin origin) {
    // Only a copy of a template is written again, by the placement over it: a field of an object the scene
    // file itself defines is noted once, without the index.
    if (placing_.empty())
        return pending_.emplace_back(Pending{&component, field, origin, nullptr, 0, false, {}});
    // The current size is the index the new entry is about to get. With five entries noted, a new
    // key maps to 5 and push_back puts its entry there; a second write of that key finds 5 again
    // and adds nothing.
    auto [at, added] = pendingIndex_.try_emplace(PendingKey{&component, field}, pending_.size());
    if (added) {
        pending_.push_back(Pending{&component, field, origin, nullptr, 0, false, {}});
    } else {
        // Written again (a placement over its template): the later value replaces the earlier one.
        pending_[at->second].origin = origin;
    }
    return pending_[at->second];
}

}  // namespace engine::scenefile
