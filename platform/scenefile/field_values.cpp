/*
 * Reads JSON values into typed scalars and words the messages for values that do not fit. The
 * readers return an empty optional on failure and put the reason in `error`, which they leave
 * untouched on success. One table of phrases serves both the readers and the expectation texts, so
 * a kind is described the same way in each.
 */
#include "platform/scenefile/field_values.h"

#include <cmath>

namespace engine::scenefile {

namespace {

std::string single(ValueKind kind, std::type_index componentType) {
    switch (kind) {
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Text:
            return "a text";
        case ValueKind::Vector:
            return "three numbers [x, y, z]";
        case ValueKind::Object:
            return "a path to an object, or null";
        case ValueKind::Component: {
            // The class may not be registered; the general word "component" then stands in for its
            // name.
            const ClassInfo* info = Registry::instance().find(componentType);
            return "a path to an object carrying a " + (info ? info->name() : std::string("component")) +
                   ", or null";
        }
    }
    // Reached just for a value outside the listed kinds, as each case above returns.
    return "?";
}

}  // namespace

std::string expectation(const FieldType& type) {
    if (!type.array) return single(type.kind, type.componentType);
    // describe() says "list of texts"; the article makes it read as a sentence.
    return "a " + type.describe();
}

// Ignores the array flag: for a list of integers this gives "an integer", the wording for one
// entry.
std::string entryExpectation(const FieldType& type) {
    return single(type.kind, type.componentType);
}

std::optional<Vec3> readVector(const JsonValue& value, std::string& error) {
    const auto& items = value.items();
    // The size test comes before the indexing, so a shorter list is refused without touching
    // missing entries.
    if (!value.isArray() || items.size() != 3 || !items[0].isNumber() || !items[1].isNumber() ||
        !items[2].isNumber()) {
        error = "expects three numbers [x, y, z]";
        return std::nullopt;
    }
    Vec3 v{items[0].number(), items[1].number(), items[2].number()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        error = "expects finite numbers";
        return std::nullopt;
    }
    return v;
}

std::optional<Scalar> readScalar(const JsonValue& value, ValueKind kind, std::string& error) {
    switch (kind) {
        case ValueKind::Int:
            if (value.isInteger()) return Scalar(value.integer());
            // An integer too large to hold gets its own message with the digits as written; 1.5
            // instead falls through to the general one.
            if (value.kind() == JsonValue::Kind::HugeInteger) {
                error = "integer " + std::string(value.text()) + " is out of range";
                return std::nullopt;
            }
            break;
        case ValueKind::Float:
            if (value.isNumber()) {
                if (!std::isfinite(value.number())) {
                    error = "expects a finite number";
                    return std::nullopt;
                }
                return Scalar(value.number());
            }
            break;
        case ValueKind::Bool:
            if (value.isBool()) return Scalar(value.boolean());
            break;
        case ValueKind::Text:
            if (value.isString()) return Scalar(std::string(value.text()));
            break;
        case ValueKind::Vector:
            // Returns directly on failure, because readVector has already set a more exact message
            // that the general one below would overwrite.
            if (auto v = readVector(value, error)) return Scalar(*v);
            return std::nullopt;
        // References are not plain scalars, so both kinds end in the error here.
        case ValueKind::Object:
        case ValueKind::Component:
            break;
    }
    // No component type is known at this point, and typeid(void) fills the parameter, which
    // matters for the Component kind alone.
    error = "expects " + single(kind, typeid(void)) + ", not " + value.describeKind();
    return std::nullopt;
}

}  // namespace engine::scenefile
