/*
 * Holds the class records behind the registry, answers lookups in them and words the values, types
 * and errors that callers show. Registry::add in registry_builder.h feeds insert; afterwards a
 * caller finds a class by name or type, then a field, operation or static value in it by name. An
 * operation's argument has to pass through OpInfo::fit before OpInfo::call, because fit may
 * convert it in place. A lookup that fails gives null, while a refused value or argument gives an
 * error text.
 */
#include "platform/core/registry.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

std::string scalarToText(const Scalar& value) {
    struct Visitor {
        std::string operator()(long long v) const { return std::to_string(v); }
        // The g format keeps six significant digits: 2.50 reads 2.5 and 1234567.0 reads
        // 1.23457e+06, so the text may not read back as the same value.
        std::string operator()(double v) const { return fmt::format("{:g}", v); }
        std::string operator()(bool v) const { return v ? "yes" : "no"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Vec3& v) const {
            return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z);
        }
    };
    return std::visit(Visitor{}, value);
}

std::string FieldType::describe() const {
    std::string base;
    switch (kind) {
        case ValueKind::Int:
            base = array ? "integers" : "integer";
            break;
        case ValueKind::Float:
            base = array ? "numbers" : "number";
            break;
        case ValueKind::Bool:
            base = array ? "yes/no values" : "yes/no";
            break;
        case ValueKind::Text:
            base = array ? "texts" : "text";
            break;
        case ValueKind::Vector:
            base = array ? "vectors" : "vector [x, y, z]";
            break;
        case ValueKind::Object:
            base = array ? "references to objects" : "reference to an object";
            break;
        case ValueKind::Component: {
            // Looked up at call time, so the wording does not depend on the order in which classes
            // register; an unregistered type reads as "component".
            const ClassInfo* info = Registry::instance().find(componentType);
            const std::string name = info ? info->name() : "component";
            base = array ? "references to " + name : "reference to a " + name;
            break;
        }
    }
    return array ? "list of " + base : base;
}

std::string describe(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Text:
            return "a text";
        case ArgKind::Number:
            return "a number";
    }
    return "?";
}

bool OpInfo::knows(std::string_view command) const {
    if (commands.empty()) return true;
    for (const auto& known : commands)
        if (known == command) return true;
    return false;
}

std::string OpInfo::commandList() const {
    std::string list;
    // Only the first entry goes without a leading comma: Menu and Restart give "Menu", "Restart",
    // and no commands give an empty text.
    for (const auto& known : commands) list += (list.empty() ? "\"" : ", \"") + known + "\"";
    return list;
}

std::optional<std::string> OpInfo::fit(const std::string& className, OpArg& given) const {
    // Converted before the kinds are compared below, or a whole number would be refused: Int 3
    // becomes Number with real 3.0, the member that the call reads.
    if (arg == ArgKind::Number && given.kind == ArgKind::Int) {
        given.kind = ArgKind::Number;
        given.real = static_cast<double>(given.number);
    }
    if (arg == ArgKind::Number && given.kind == ArgKind::Number && !std::isfinite(given.real))
        return className + "." + name + " takes a finite number";
    if (arg != given.kind)
        return className + "." + name + " takes " + describe(arg) + ", given " + describe(given.kind);
    return std::nullopt;
}

// The fallbacks from here to setTarget serve a field kind without such access and leave their
// arguments untouched; MemberField overrides all four.
std::optional<std::string> FieldInfo::get(const Component&, long long, Scalar&) const {
    return label() + " has no value";
}
std::optional<std::string> FieldInfo::set(Component&, const Scalar&, long long) const {
    return label() + " cannot be set";
}
GameObject* FieldInfo::target(const Component&, long long) const {
    return nullptr;
}
std::optional<std::string> FieldInfo::setTarget(Component&, GameObject*, long long) const {
    return label() + " is not a reference";
}

const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

// The result points into the ops_ vector, so it holds only until another operation is added to the
// class.
const OpInfo* ClassInfo::op(std::string_view name) const {
    for (auto& o : ops_)
        if (o.name == name) return &o;
    return nullptr;
}

const StaticFieldInfo* ClassInfo::staticField(std::string_view name) const {
    for (auto& s : statics_)
        if (s.name == name) return &s;
    return nullptr;
}

Registry& Registry::instance() {
    // Built on first use: classes register themselves from static initialisers in any order.
    static Registry registry;
    return registry;
}

ClassInfo& Registry::insert(std::unique_ptr<ClassInfo> info) {
    // Taken before the move: the ClassInfo keeps its heap address when byName_ becomes its owner,
    // so byType_ and the caller can go on pointing at it.
    ClassInfo& stored = *info;
    byType_[info->type()] = &stored;
    byName_[info->name()] = std::move(info);
    return stored;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    // Matches the exact type: a class derived from a registered one is not found unless it is
    // registered too.
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

std::shared_ptr<Component> Registry::create(std::string_view name) const {
    const ClassInfo* info = find(name);
    return info ? info->create() : nullptr;
}

void Registry::resetStatics() const {
    for (auto& [name, info] : byName_) {
        for (auto& s : info->staticFields()) s.reset();
        if (info->slot()) info->slot()->reset();
    }
}

}  // namespace engine
