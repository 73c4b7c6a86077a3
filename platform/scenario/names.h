#pragma once

// How a scenario line names things: objects (REF), fields of scripts, operations and store keys with
// {REF} parts. This file reads the words; ref_resolver.h finds what they name in a running game.
//
// REF forms:
//   /A/B/C               the object at that path from a root of the loaded scene
//   Name                 the one object with that name
//   Class.field[i]       the object a reference field of a script points at
//   script:Class         the object that carries the script
//   tag:T                the first active object tagged T
//   REF#Class.field[i]   the field of the Class script on REF's object
//   "quoted"             a name (or a /path) taken literally, for names with blanks or odd characters
// Class names are checked against the registry while the line is read; objects only when it runs.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/registry.h"
#include "platform/scenario/tokenizer.h"

namespace engine::scenario {

struct FieldPath;

struct ObjectRef {
    enum class Kind { Path, Name, Tag, Script, Field };
    Kind kind = Kind::Name;
    std::string text;                        // the path, name or tag
    const ClassInfo* script = nullptr;       // Kind::Script
    std::shared_ptr<const FieldPath> field;  // Kind::Field: a reference field
    std::string spelled;                     // as written, for messages
};

// A field of a script: on the script the class rule picks, on the script on a named object, or a
// static field of the class.
struct FieldPath {
    std::shared_ptr<const ObjectRef> owner;  // REF#...; null: the script chosen by the class rule
    const ClassInfo* cls = nullptr;
    const FieldInfo* field = nullptr;              // an instance field...
    const StaticFieldInfo* staticField = nullptr;  // ...or a static one
    long long index = -1;                          // -1: no [i]
    std::string spelled;

    const FieldType& type() const { return field ? field->type() : staticField->type; }
};

struct OperationPath {
    std::shared_ptr<const ObjectRef> owner;  // REF#...; null: the script chosen by the class rule
    const ClassInfo* cls = nullptr;
    const OpInfo* op = nullptr;
    std::string spelled;
};

// A store key in which {REF} stands for the name of the object REF.
struct KeyPattern {
    std::vector<std::variant<std::string, ObjectRef>> parts;
    std::string spelled;
};

// Each throws ScenarioError with the cause when the words are not such a name.
ObjectRef parseObjectRef(const Token& token);
// What `set` and `expect field` take: a plain value (number, yes/no, text) or one element of a list of them.
FieldPath parseValueField(const Token& token);
// What `expect field Class.field (X, Y, Z)` takes: a vector, or one element of a list of them.
FieldPath parseVectorField(const Token& token);
OperationPath parseOperation(const Token& token);
KeyPattern parseKey(const Token& token);

}  // namespace engine::scenario
