#pragma once

// Turns JSON values into the plain values of script fields, with the wording the scene errors use.

#include <optional>
#include <string>

#include "platform/core/registry.h"
#include "platform/scenefile/json_value.h"

namespace engine::scenefile {

// What a field of that type expects, for messages: "an integer", "a list of texts", "a path to an
// object carrying a Text, or null".
std::string expectation(const FieldType& type);
// The same for one entry of a list field.
std::string entryExpectation(const FieldType& type);

// A plain (not reference) value of `kind`; null with the reason in `error` when `value` does not fit.
std::optional<Scalar> readScalar(const JsonValue& value, ValueKind kind, std::string& error);

// Three numbers [x, y, z] (positions, rotations); null with the reason in `error`.
std::optional<Vec3> readVector(const JsonValue& value, std::string& error);

}  // namespace engine::scenefile
