#pragma once

// The one place that knows script classes, fields and operations by their names as text. Each class
// registers itself beside its definition:
//
//     REGISTER_CLASS(GameManager) {
//         c.field("Levels", &GameManager::Levels)
//          .op("GamePlayFunc", &GameManager::GamePlayFunc)
//          .slot(&GameManager::Inst);
//     }
//
// The scene loader, button bindings and the scenario runner all go through it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/static_slot.h"

namespace engine {

struct Sequence;

// A plain value of a field: integer, number, yes/no, text or a 3D vector.
using Scalar = std::variant<long long, double, bool, std::string, Vec3>;
std::string scalarToText(const Scalar& value);

enum class ValueKind { Int, Float, Bool, Text, Vector, Object, Component };

struct FieldType {
    ValueKind kind = ValueKind::Int;
    bool array = false;
    std::type_index componentType = typeid(void);  // for ValueKind::Component
    bool isReference() const { return kind == ValueKind::Object || kind == ValueKind::Component; }
    // "integer", "list of numbers", "reference to an object", "reference to a Text", ...
    std::string describe() const;
};

class FieldInfo {
  public:
    FieldInfo(const std::string& className, std::string name, FieldType type)
        : name_(std::move(name)), label_(className + "." + name_), type_(type) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    const std::string& label() const { return label_; }
    const FieldType& type() const { return type_; }

    // Arrays: the number of entries, and resizing (entries added are empty / 0).
    virtual std::size_t size(const Component&) const { return 1; }
    virtual void resize(Component&, std::size_t) const {}

    // Plain values. `index` picks an array entry (ignored, -1, for single fields). Errors come back as
    // text: a wrong type, a value out of range, an index outside the array.
    virtual std::optional<std::string> get(const Component&, long long index, Scalar& out) const;
    virtual std::optional<std::string> set(Component&, const Scalar& value, long long index) const;

    // References: the object referred to (for a component reference, the object that carries it).
    virtual GameObject* target(const Component&, long long index) const;
    // Points the reference at `object` (for a component reference, at the component of the right class
    // on it). An error when the object carries no such component or the index is outside the array.
    virtual std::optional<std::string> setTarget(Component&, GameObject* object, long long index) const;

    // Gives the field's Ref/Array its name, for the faults it may raise.
    virtual void nameOn(Component&) const {}

  private:
    std::string name_;
    std::string label_;
    FieldType type_;
};

// What an operation takes: nothing, a whole number, a number (fractional or whole) or a text.
enum class ArgKind { None, Int, Text, Number };
std::string describe(ArgKind kind);

struct OpArg {
    ArgKind kind = ArgKind::None;
    long long number = 0;  // Int
    std::string text;      // Text
    double real = 0;       // Number
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    // The command strings a text operation knows, in its own order. Empty: any text is its own (a text
    // that is data, not a command). A string outside the list does nothing when the handler sees it, so
    // a scene that binds one holds a fault that nothing else would show.
    std::vector<std::string> commands;

    bool knows(std::string_view command) const;
    // "\"Menu\", \"Restart\", ..." for messages.
    std::string commandList() const;
    // Checks what a caller gives against what the operation takes, naming `className` in the error. A
    // whole number given to an operation that takes a number becomes that number.
    std::optional<std::string> fit(const std::string& className, OpArg& given) const;
};

// A static value of a class (the chosen level number), settable from outside and put back to its
// starting value when the process restarts.
struct StaticFieldInfo {
    std::string name;
    FieldType type;
    std::function<Scalar()> get;
    std::function<std::optional<std::string>(const Scalar&)> set;
    std::function<void()> reset;
};

class ClassInfo {
  public:
    ClassInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const FieldInfo* field(std::string_view name) const;
    const OpInfo* op(std::string_view name) const;
    const StaticFieldInfo* staticField(std::string_view name) const;
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const std::vector<OpInfo>& ops() const { return ops_; }
    const std::vector<StaticFieldInfo>& staticFields() const { return statics_; }
    // The class's static slot, when it has one.
    StaticSlotBase* slot() const { return slot_; }
    const std::string& slotName() const { return slotName_; }

    std::shared_ptr<Component> create() const { return factory_(); }
    bool isInstance(const Component& c) const { return std::type_index(typeid(c)) == type_; }

    bool hasUpdate = true;
    bool hasLateUpdate = true;

  private:
    template <class C>
    friend class ClassBuilder;
    friend class Registry;

    std::string name_;
    std::type_index type_;
    std::function<std::shared_ptr<Component>()> factory_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<OpInfo> ops_;
    std::vector<StaticFieldInfo> statics_;
    StaticSlotBase* slot_ = nullptr;
    std::string slotName_;
};

template <class C>
class ClassBuilder;

class Registry {
  public:
    static Registry& instance();

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> all() const;
    // A new component of that class, or null for an unknown name.
    std::shared_ptr<Component> create(std::string_view name) const;
    // Static fields back to their starting values, static slots emptied: a new process.
    void resetStatics() const;

    template <class C>
    static bool add(const char* name, void (*describe)(ClassBuilder<C>&));

  private:
    ClassInfo& insert(std::unique_ptr<ClassInfo> info);

    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
};

}  // namespace engine

#include "platform/core/registry_builder.h"

#define REGISTER_CLASS(C)                                         \
    static void engineDescribe_##C(::engine::ClassBuilder<C>& c); \
    [[maybe_unused]] static const bool engineRegistered_##C =     \
        ::engine::Registry::add<C>(#C, &engineDescribe_##C);      \
    static void engineDescribe_##C([[maybe_unused]] ::engine::ClassBuilder<C>& c)
