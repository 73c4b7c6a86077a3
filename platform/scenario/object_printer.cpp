/*
 * Writes a report of one object: a line with path, flags and tag, a line with position and
 * rotation, then a line for each component with its fields. Fields are read through the class
 * description of the component, so no script type is named here. Their values become text first
 * and are escaped last, on the way into the stream.
 */
#include "platform/scenario/object_printer.h"

#include <fmt/format.h>

#include <ostream>

#include "platform/core/registry.h"
#include "platform/services/printable_text.h"

namespace engine::scenario {

namespace {

// -0 reads as 0 to a person.
double plain(double v) {
    // Negative zero compares equal to zero, so it is replaced by the positive literal.
    return v == 0 ? 0.0 : v;
}

std::string targetText(const GameObject* target) {
    return target ? target->path() : "none";
}

std::string valueText(const FieldInfo& field, const Component& c, long long index) {
    Scalar value;
    // A value that cannot be read shows as ?, and the rest of the object is still printed.
    if (auto error = field.get(c, index, value)) return "?";
    if (auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    return scalarToText(value);
}

// An index of -1 asks for a single value. A list is read entry by entry, so an empty one gives []
// and a list of references may give [/A/B, none].
std::string fieldText(const FieldInfo& field, const Component& c) {
    const bool reference = field.type().isReference();
    if (!field.type().array) return reference ? targetText(field.target(c, -1)) : valueText(field, c, -1);
    std::string items;
    const auto n = static_cast<long long>(field.size(c));
    for (long long i = 0; i < n; ++i) {
        if (i) items += ", ";
        items += reference ? targetText(field.target(c, i)) : valueText(field, c, i);
    }
    return "[" + items + "]";
}

}  // namespace

void printObject(std::ostream& out, const GameObject& object) {
    const Vec3 p = object.position();
    const Vec3 r = object.rotation().eulerAngles();
    // Names, tags and texts come from scene files and scripts: the report stays one line per entry.
    out << fmt::format("{}  active {}, visible {}, tag {}\n", printable(object.path()),
                       object.activeSelf() ? "yes" : "no", object.activeInHierarchy() ? "yes" : "no",
                       printable(object.tag()));
    out << fmt::format("  position ({:.4g}, {:.4g}, {:.4g})  rotation ({:.4g}, {:.4g}, {:.4g})\n", plain(p.x),
                       plain(p.y), plain(p.z), plain(r.x), plain(r.y), plain(r.z));
    for (auto& c : object.components()) {
        out << "  " << c->className();
        const ClassInfo* info = c->classInfo();
        // A component without class information or without fields is listed by its class name
        // alone.
        if (info && !info->fields().empty()) {
            out << ":";
            bool first = true;
            for (auto& f : info->fields()) {
                out << (first ? " " : ", ") << f->name() << " " << printable(fieldText(*f, *c));
                first = false;
            }
        }
        out << "\n";
    }
}

}  // namespace engine::scenario
