/*
 * Turns the words of a scenario line into object references, field paths, operation paths and key
 * patterns. A name with a member is cut at its last # into an owner and a Class.member part, which
 * is split again into class, member and index and looked up in the registry. The owner goes back
 * through parseObjectRef, so references and field paths nest in each other. A mistake in the words
 * throws ScenarioError, so a returned path has its class and member pointers set. Objects are not
 * looked for here, only remembered by how they were named.
 */
#include "platform/scenario/names.h"

#include <algorithm>
#include <charconv>

#include "platform/scenario/scenario_error.h"

namespace engine::scenario {

namespace {

// "Class.member[i]" taken apart; index -1 when there is no [i].
struct MemberSyntax {
    std::string className;
    std::string member;
    long long index = -1;
};

// Takes "Car.wheels[2]" to className "Car", member "wheels" and index 2. Only the form is judged
// here; whether the class and the member exist is checked by the callers. A # must be split off
// before the call, since one left in the member is refused.
MemberSyntax splitMember(const std::string& text) {
    const auto dot = text.find('.');
    // A dot at either end would leave the class or the member empty. Past this check the part
    // after the dot has at least one character, which rest.back() below relies on.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw ScenarioError("\"" + text + "\" is not of the form Class.name");
    MemberSyntax out;
    out.className = text.substr(0, dot);
    std::string rest = text.substr(dot + 1);
    const auto open = rest.find('[');
    if (open != std::string::npos) {
        if (rest.back() != ']' || open == 0)
            throw ScenarioError("\"" + text + "\": an index is written as name[0]");
        // The text ends in ']' and has its '[' earlier, so this length cannot go below zero: in
        // "wheels[2]" the '[' is at 6 of 9 characters, which leaves 9 - 6 - 2 = 1 digit.
        const std::string digits = rest.substr(open + 1, rest.size() - open - 2);
        long long index = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars stops at the first character it cannot use and reports overflow through ec,
        // so the whole text must have been consumed: "1][2" from name[1][2] stops after the 1 and
        // is refused, as are an empty index, -1 and a number too big for long long.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0)
            throw ScenarioError("\"" + text + "\": the index must be a whole number from 0");
        out.index = index;
        rest = rest.substr(0, open);
    }
    // Catches what the first dot and bracket left behind, such as the second dot in A.b.c or a ']'
    // without its '['.
    if (rest.find_first_of(".[]#{}") != std::string::npos)
        throw ScenarioError("\"" + text + "\" is not of the form Class.name");
    out.member = rest;
    return out;
}

// The parsed paths keep the address of the result, so it has to be the registry's own entry and
// not a copy.
const ClassInfo& requireClass(const std::string& name) {
    const ClassInfo* info = Registry::instance().find(name);
    if (!info) throw ScenarioError("there is no script class " + name);
    return *info;
}

// The list for a "has no field" message: instance fields first, then static ones, so a misspelt
// name can be compared with both.
std::string fieldNames(const ClassInfo& cls) {
    std::string names;
    for (auto& f : cls.fields()) names += (names.empty() ? "" : ", ") + f->name();
    for (auto& s : cls.staticFields()) names += (names.empty() ? "" : ", ") + s.name;
    return names.empty() ? "it has none" : "it has " + names;
}

std::string opNames(const ClassInfo& cls) {
    std::string names;
    for (auto& o : cls.ops()) names += (names.empty() ? "" : ", ") + o.name;
    return names.empty() ? "it has none" : "it has " + names;
}

// Checks the [i] against the field's shape: a list needs one, a single value must not have one.
void checkIndex(const std::string& label, bool isList, long long index) {
    // An index of -1 means that none was written. The upper end is not checked, because the length
    // of a list is known only from a live component.
    if (isList && index < 0) throw ScenarioError(label + " is a list: name one entry, as " + label + "[0]");
    if (!isList && index >= 0) throw ScenarioError(label + " is not a list");
}

// REF#Class.field chains read right to left, one level per #; a person never needs many.
constexpr std::size_t kMostHashesInARef = 8;

// Reads the part before a # as a reference of its own, by the rules for unquoted words.
// parseObjectRef comes back here while a # is left, and each round has one fewer, so the recursion
// ends.
std::shared_ptr<const ObjectRef> ownerOf(const std::string& text) {
    if (text.empty()) throw ScenarioError("nothing before the # in a REF#Class.name");
    return std::make_shared<const ObjectRef>(parseObjectRef(Token{text, false}));
}

// Runs before the owner is read, so the limit bounds the depth of the recursion too. The message
// quotes at most 40 characters of the word, which keeps it short however long the chain is.
void checkHashes(const std::string& text) {
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '#')) > kMostHashesInARef)
        throw ScenarioError("\"" + text.substr(0, 40) + "...\" chains more than " +
                            std::to_string(kMostHashesInARef) + " REF#Class.field steps");
}

// "REF#Class.member" -> the owner REF and "Class.member"; without a '#', no owner.
std::string splitOwner(const std::string& text, std::shared_ptr<const ObjectRef>& owner) {
    // The last # is the split: "tag:Player#Car.target#Wheel.hub" has the owner
    // "tag:Player#Car.target" and the member "Wheel.hub", and the owner is then split the same
    // way.
    const auto hash = text.rfind('#');
    if (hash == std::string::npos) return text;
    checkHashes(text);
    owner = ownerOf(text.substr(0, hash));
    return text.substr(hash + 1);
}

// Class.field[i] that refers to an object (or to a component, whose object is meant).
std::shared_ptr<const FieldPath> referenceField(const std::string& text,
                                                std::shared_ptr<const ObjectRef> owner) {
    const MemberSyntax m = splitMember(text);
    const ClassInfo& cls = requireClass(m.className);
    auto path = std::make_shared<FieldPath>();
    path->owner = std::move(owner);
    path->cls = &cls;
    path->index = m.index;
    path->spelled = text;
    path->field = cls.field(m.member);
    const std::string label = m.className + "." + m.member;
    // A static value gets its own message, because fieldNames lists static names too and would
    // contradict "has no field".
    if (!path->field) {
        if (cls.staticField(m.member))
            throw ScenarioError(label + " is a static value, not a reference to an object");
        throw ScenarioError(m.className + " has no field " + m.member + " (" + fieldNames(cls) + ")");
    }
    if (!path->field->type().isReference())
        throw ScenarioError(label + " holds " + path->field->type().describe() +
                            ", not a reference to an object");
    checkIndex(label, path->field->type().array, m.index);
    return path;
}

}  // namespace

// The order of the tests decides the meaning. Quotes switch off every special form but a leading
// '/', and also the path checks. A # wins over the prefixes, so tag:Player#Car.target is a field
// and not a tag. What fits no other form is a plain name.
ObjectRef parseObjectRef(const Token& token) {
    ObjectRef ref;
    ref.spelled = token.text;
    const std::string& text = token.text;
    if (text.empty()) throw ScenarioError("an empty object name");
    if (token.quoted) {
        ref.kind = text[0] == '/' ? ObjectRef::Kind::Path : ObjectRef::Kind::Name;
        ref.text = text;
        return ref;
    }
    if (text.find('#') != std::string::npos) {
        ref.kind = ObjectRef::Kind::Field;
        std::shared_ptr<const ObjectRef> owner;
        const std::string member = splitOwner(text, owner);
        ref.field = referenceField(member, std::move(owner));
        return ref;
    }
    if (text.starts_with("tag:")) {
        ref.kind = ObjectRef::Kind::Tag;
        ref.text = text.substr(4);
        if (ref.text.empty()) throw ScenarioError("tag: needs a tag, as tag:Player");
        return ref;
    }
    if (text.starts_with("script:")) {
        ref.kind = ObjectRef::Kind::Script;
        ref.script = &requireClass(text.substr(7));
        return ref;
    }
    if (text[0] == '/') {
        // Refuses "/", "/A/" and "/A//B", each of which holds an empty name.
        if (text.size() == 1 || text.back() == '/' || text.find("//") != std::string::npos)
            throw ScenarioError("\"" + text + "\" is not a path of names, as /Canvas/Panel");
        ref.kind = ObjectRef::Kind::Path;
        ref.text = text;
        return ref;
    }
    // Class.field when the part before the dot is a script class; otherwise an object whose name has a dot.
    if (const auto dot = text.find('.'); dot != std::string::npos && dot > 0) {
        // The registry decides: Box.001 is an object name while there is no class Box, but with a
        // class Car, Car.typo is an error from referenceField and not a name. Quotes force the
        // name.
        if (Registry::instance().find(std::string_view(text).substr(0, dot))) {
            ref.kind = ObjectRef::Kind::Field;
            ref.field = referenceField(text, nullptr);
            return ref;
        }
    }
    ref.kind = ObjectRef::Kind::Name;
    ref.text = text;
    return ref;
}

namespace {

// A field of a script, of any kind; the callers check that it holds what their line reads.
FieldPath parseField(const Token& token) {
    const std::string& text = token.text;
    FieldPath path;
    path.spelled = text;
    const std::string member = splitOwner(text, path.owner);
    const MemberSyntax m = splitMember(member);
    const ClassInfo& cls = requireClass(m.className);
    const std::string label = m.className + "." + m.member;
    path.cls = &cls;
    path.index = m.index;
    path.field = cls.field(m.member);
    // On return exactly one of field and staticField is set, which FieldPath::type() and
    // fieldLabel depend on. An instance field wins when both have the name.
    if (!path.field) {
        path.staticField = cls.staticField(m.member);
        if (!path.staticField)
            throw ScenarioError(m.className + " has no field " + m.member + " (" + fieldNames(cls) + ")");
        if (path.owner) throw ScenarioError(label + " is static: name it by its class alone, as " + label);
    }
    return path;
}

std::string fieldLabel(const FieldPath& path) {
    return path.cls->name() + "." + (path.field ? path.field->name() : path.staticField->name);
}

}  // namespace

// The kind is judged before the index, so a list of vectors or references is refused for what it
// holds and not for a missing [i].
FieldPath parseValueField(const Token& token) {
    FieldPath path = parseField(token);
    const FieldType& type = path.type();
    if (type.kind == ValueKind::Vector)
        throw ScenarioError(fieldLabel(path) +
                            " holds a vector: it is expected as (X, Y, Z) and cannot be set");
    if (type.isReference())
        throw ScenarioError(fieldLabel(path) + " holds " + type.describe() +
                            ", not a number, yes/no or text");
    checkIndex(fieldLabel(path), type.array, path.index);
    return path;
}

FieldPath parseVectorField(const Token& token) {
    FieldPath path = parseField(token);
    const FieldType& type = path.type();
    if (type.kind != ValueKind::Vector)
        throw ScenarioError(fieldLabel(path) + " holds " + type.describe() + ", not a vector (X, Y, Z)");
    checkIndex(fieldLabel(path), type.array, path.index);
    return path;
}

OperationPath parseOperation(const Token& token) {
    const std::string& text = token.text;
    OperationPath path;
    path.spelled = text;
    const std::string member = splitOwner(text, path.owner);
    const MemberSyntax m = splitMember(member);
    // Operations share the Class.name syntax of fields, so splitMember may have read an [i], which
    // has no meaning for them.
    if (m.index >= 0) throw ScenarioError("\"" + member + "\": an operation takes no [index]");
    path.cls = &requireClass(m.className);
    path.op = path.cls->op(m.member);
    if (!path.op)
        throw ScenarioError(m.className + " has no operation " + m.member + " (" + opNames(*path.cls) + ")");
    return path;
}

// Splits the text into literal runs and references, in order: "best_{tag:Player}_time" gives
// "best_", the reference tag:Player and "_time". Empty runs are not stored, so two adjacent
// references have nothing between them.
KeyPattern parseKey(const Token& token) {
    KeyPattern key;
    key.spelled = token.text;
    const std::string& text = token.text;
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A matched } is jumped over below, so one met here was never opened.
        if (text[i] == '}') throw ScenarioError("key \"" + text + "\" has a } without its {");
        if (text[i] != '{') {
            literal += text[i];
            continue;
        }
        const auto close = text.find('}', i + 1);
        if (close == std::string::npos) throw ScenarioError("key \"" + text + "\" has a { without its }");
        const std::string inner = text.substr(i + 1, close - i - 1);
        if (inner.find('{') != std::string::npos)
            throw ScenarioError("key \"" + text + "\" has a { inside {...}");
        if (!literal.empty()) key.parts.emplace_back(std::move(literal));
        // A moved-from string has no promised content, so it is emptied before the next run is
        // collected.
        literal.clear();
        // An empty {} is refused by parseObjectRef, which takes no empty name.
        key.parts.emplace_back(parseObjectRef(Token{inner, false}));
        // Goes on after the }, as the loop's own ++i steps over it.
        i = close;
    }
    if (!literal.empty()) key.parts.emplace_back(std::move(literal));
    if (key.parts.empty()) throw ScenarioError("an empty key");
    return key;
}

}  // namespace engine::scenario
