/*
 * Turns pointers to members into records that the registry can use by name. Registry::add stores a
 * fresh ClassInfo, then hands a ClassBuilder for it to the class's describe function, whose field,
 * op, staticField and slot calls fill it in. At run time a MemberField applies its member pointer
 * to the component it is given, and toScalar and fromScalar carry plain values between that member
 * and a Scalar. Whether a field is a plain value, a Ref or an Array is settled at compile time, so
 * an unsupported type fails the build instead of a scene load.
 */
#pragma once

// Templates behind REGISTER_CLASS: they turn a pointer to a member into a named, typed field, and a
// member function into a named operation. Included by registry.h; not meant to be included alone.

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {

// IsRef and IsArray match the exact template only; their specialisations also expose the inner
// type, which exists only after the test has come out true.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<Array<T>> : std::true_type {
    using Element = T;
};

template <class T>
FieldType scalarType() {
    FieldType t;
    // Tested before is_integral_v, which is true for bool as well; the other way round yes/no
    // fields would become integers.
    if constexpr (std::is_same_v<T, bool>)
        t.kind = ValueKind::Bool;
    else if constexpr (std::is_integral_v<T>)
        t.kind = ValueKind::Int;
    else if constexpr (std::is_floating_point_v<T>)
        t.kind = ValueKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        t.kind = ValueKind::Text;
    else if constexpr (std::is_same_v<T, Vec3>)
        t.kind = ValueKind::Vector;
    else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<Target, GameObject>) {
            t.kind = ValueKind::Object;
        } else {
            static_assert(std::is_base_of_v<Component, Target>, "Ref fields point at objects or components");
            t.kind = ValueKind::Component;
            // Kept as a type and not as a name, so the target class need not be registered yet;
            // FieldType::describe looks the name up later.
            t.componentType = typeid(Target);
        }
    } else {
        // The condition depends on T, so it fails only when a field type reaches this branch and
        // not for the template as such.
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
    return t;
}

template <class T>
FieldType fieldType() {
    // An Array of int gives kind Int with array set, an Array of Ref a reference kind with array
    // set. An Array of Arrays matches no branch of scalarType and stops the build.
    if constexpr (IsArray<T>::value) {
        FieldType t = scalarType<typename IsArray<T>::Element>();
        t.array = true;
        return t;
    } else {
        return scalarType<T>();
    }
}

// Reads a plain value into a Scalar.
template <class T>
Scalar toScalar(const T& v) {
    // Integers widen to long long and floating-point values to double, so a Scalar holds one
    // integer and one number type whatever the member's own width.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return static_cast<long long>(v);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(v);
    else
        return v;  // a bool, a text, a vector: a Scalar of their own kind
}

// Writes a Scalar into a plain value, refusing a wrong type or an integer out of range.
template <class T>
std::optional<std::string> fromScalar(const Scalar& s, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        // The comma operator assigns first and then returns the empty optional that means success.
        if (auto* b = std::get_if<bool>(&s)) return out = *b, std::nullopt;
        return "expects yes/no";
    } else if constexpr (std::is_integral_v<T>) {
        auto* i = std::get_if<long long>(&s);
        if (!i) return "expects an integer";
        // Compared as long long before the cast, which could otherwise change the value silently:
        // 3000000000 for a 32-bit int is refused, as the limit is 2147483647.
        if (*i < static_cast<long long>(std::numeric_limits<T>::min()) ||
            *i > static_cast<long long>(std::numeric_limits<T>::max()))
            return "integer " + std::to_string(*i) + " is out of range";
        out = static_cast<T>(*i);
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d;
        if (auto* f = std::get_if<double>(&s))
            d = *f;
        else if (auto* i = std::get_if<long long>(&s))
            d = static_cast<double>(*i);
        else
            return "expects a number";
        if (!std::isfinite(d)) return "expects a finite number";
        out = static_cast<T>(d);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        auto* v = std::get_if<Vec3>(&s);
        if (!v) return "expects three numbers [x, y, z]";
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z))
            return "expects finite numbers";
        out = *v;
        return std::nullopt;
    } else {
        if (auto* t = std::get_if<std::string>(&s)) return out = *t, std::nullopt;
        return "expects a text";
    }
}

// One named member of class C. It stores no component, so a single instance serves all components
// of the class. Each method picks its branch with if constexpr, because the code for a list or a
// reference would not compile for a plain member.
template <class C, class T>
class MemberField final : public FieldInfo {
  public:
    MemberField(const std::string& className, std::string name, T C::*member)
        : FieldInfo(className, std::move(name), fieldType<T>()), member_(member) {}

    // A single field counts as one entry, even a reference that is unset.
    std::size_t size(const Component& c) const override {
        if constexpr (IsArray<T>::value)
            return self(c).size();
        else
            return 1;
    }
    void resize(Component& c, std::size_t n) const override {
        if constexpr (IsArray<T>::value) self(c).resize(n);
    }

    std::optional<std::string> get(const Component& c, long long index, Scalar& out) const override {
        if constexpr (IsArray<T>::value) {
            using E = typename IsArray<T>::Element;
            if constexpr (IsRef<E>::value) {
                return label() + " is a list of references, not of values";
            } else {
                // The index is tested here to return an error text; Array's own operator[] would
                // throw a DataFault instead.
                if (auto err = checkIndex(c, index)) return err;
                // Goes through items() because operator[] returns a T&, which cannot bind to an
                // entry of a list of bool.
                out = toScalar(self(c).items()[static_cast<std::size_t>(index)]);
                return std::nullopt;
            }
        } else if constexpr (IsRef<T>::value) {
            return label() + " is a reference, not a value";
        } else {
            // A single field is addressed with -1, so even index 0 is an error here.
            if (index >= 0) return label() + " is not a list";
            out = toScalar(self(c));
            return std::nullopt;
        }
    }

    std::optional<std::string> set(Component& c, const Scalar& value, long long index) const override {
        if constexpr (IsArray<T>::value) {
            using E = typename IsArray<T>::Element;
            if constexpr (IsRef<E>::value) {
                return label() + " is a list of references, not of values";
            } else {
                if (auto err = checkIndex(c, index)) return err;
                // Through a copy: an entry of a list of yes/no values is no addressable bool.
                E entry = self(c).items()[static_cast<std::size_t>(index)];
                // On an error only the copy is dropped, and the list keeps its old entry.
                if (auto err = fromScalar(value, entry)) return label() + " " + *err;
                self(c).items()[static_cast<std::size_t>(index)] = std::move(entry);
                return std::nullopt;
            }
        } else if constexpr (IsRef<T>::value) {
            return label() + " is a reference, not a value";
        } else {
            if (index >= 0) return label() + " is not a list";
            // fromScalar assigns only after its checks have passed, so a refused value leaves the
            // field as it was.
            if (auto err = fromScalar(value, self(c))) return label() + " " + *err;
            return std::nullopt;
        }
    }

    GameObject* target(const Component& c, long long index) const override {
        if constexpr (IsArray<T>::value) {
            using E = typename IsArray<T>::Element;
            if constexpr (IsRef<E>::value) {
                // An index outside the list gives null, the same answer as an unset or destroyed
                // entry; a caller that must tell them apart compares with size first.
                if (index < 0 || static_cast<std::size_t>(index) >= self(c).size()) return nullptr;
                // Ref::get gives null for an empty reference, where operator* would throw a
                // DataFault.
                return objectOf(self(c).items()[static_cast<std::size_t>(index)].get());
            } else {
                return nullptr;
            }
        } else if constexpr (IsRef<T>::value) {
            return objectOf(self(c).get());
        } else {
            return nullptr;
        }
    }

    std::optional<std::string> setTarget(Component& c, GameObject* object, long long index) const override {
        if constexpr (IsArray<T>::value) {
            using E = typename IsArray<T>::Element;
            if constexpr (IsRef<E>::value) {
                if (auto err = checkIndex(c, index)) return err;
                return point(self(c).items()[static_cast<std::size_t>(index)], object);
            } else {
                return label() + " is a list of values, not of references";
            }
        } else if constexpr (IsRef<T>::value) {
            // The index is not looked at for a single reference, unlike in get and set, which
            // refuse one on a plain value.
            return point(self(c), object);
        } else {
            return label() + " is a value, not a reference";
        }
    }

    void nameOn(Component& c) const override {
        // The component's field keeps the address of the label stored in this FieldInfo, not a
        // copy, so the FieldInfo must outlive the component's use of it. Entries of an Array get
        // their label later, when operator[] reads them.
        if constexpr (IsArray<T>::value || IsRef<T>::value) self(c).setLabel(&FieldInfo::label());
    }

  private:
    // The cast is unchecked: the component must really be a C, so take the FieldInfo from the
    // ClassInfo of that component's own class.
    T& self(Component& c) const { return static_cast<C&>(c).*member_; }
    const T& self(const Component& c) const { return static_cast<const C&>(c).*member_; }

    std::optional<std::string> checkIndex(const Component& c, long long index) const {
        // The negative case goes first, since -1 cast to size_t would turn into a huge index and
        // give a misleading message. In a list of 3, index 3 is the first one refused below.
        if (index < 0) return label() + " is a list: give an index";
        if (static_cast<std::size_t>(index) >= size(c))
            return label() + " has no entry " + std::to_string(index) + " (it has " +
                   std::to_string(size(c)) + ")";
        return std::nullopt;
    }

    template <class X>
    static GameObject* objectOf(X* target) {
        // A component reference is reported as the object that carries it, so callers handle both
        // reference kinds as objects.
        if constexpr (std::is_same_v<X, GameObject>)
            return target;
        else
            return target ? &target->gameObject() : nullptr;
    }

    template <class X>
    std::optional<std::string> point(Ref<X>& ref, GameObject* object) const {
        if (!object) {
            // Selects Ref's assignment from a pointer, which resets the target but keeps the
            // field's label.
            ref = nullptr;
            return std::nullopt;
        }
        if constexpr (std::is_same_v<X, GameObject>) {
            ref = object;
        } else {
            X* component = object->getComponent<X>();
            // Returns before the assignment, so the reference keeps its former target when the
            // object lacks the component.
            if (!component) return label() + ": " + object->path() + " carries no " + type().describe();
            ref = component;
        }
        return std::nullopt;
    }

    T C::*member_;
};

// Constness and references are stripped first, so a const std::string& parameter counts as Text. A
// bool parameter is integral and counts as Int: 0 arrives as false, any other number as true.
template <class A>
constexpr ArgKind argKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, std::string>)
        return ArgKind::Text;
    else if constexpr (std::is_integral_v<Plain>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<Plain>)
        return ArgKind::Number;
    else
        static_assert(sizeof(A) == 0, "operations take nothing, an integer, a number or a text");
}

}  // namespace detail

// Fills one ClassInfo that the registry already owns, as a friend of that class; each call returns
// the builder so that a registration can be written as a chain.
template <class C>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class T>
    ClassBuilder& field(const char* name, T C::*member) {
        info_.fields_.push_back(std::make_unique<detail::MemberField<C, T>>(info_.name(), name, member));
        return *this;
    }

    ClassBuilder& op(const char* name, void (C::*fn)()) {
        info_.ops_.push_back(
            {name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }, {}});
        return *this;
    }
    template <class A>
    ClassBuilder& op(const char* name, void (C::*fn)(A)) {
        constexpr ArgKind kind = detail::argKindOf<A>();
        info_.ops_.push_back({name,
                              kind,
                              [fn](Component& c, const OpArg& arg) {
                                  using Plain = std::remove_cvref_t<A>;
                                  // Reads just the OpArg member that belongs to this kind. A whole
                                  // number meant for a Number operation must have gone through
                                  // OpInfo::fit, or real would still hold its default 0.
                                  if constexpr (kind == ArgKind::Text)
                                      (static_cast<C&>(c).*fn)(arg.text);
                                  else if constexpr (kind == ArgKind::Number)
                                      (static_cast<C&>(c).*fn)(static_cast<Plain>(arg.real));
                                  else
                                      (static_cast<C&>(c).*fn)(static_cast<Plain>(arg.number));
                              },
                              {}});
        return *this;
    }
    // A command handler: a text operation with the command strings it knows, so that a binding or a call
    // with any other string is reported rather than passing unseen.
    ClassBuilder& op(const char* name, void (C::*fn)(std::string),
                     std::initializer_list<const char*> commands) {
        // Resolves to the one-parameter template with A as std::string, which appends the
        // operation; back() on the next line is therefore this new entry.
        op(name, fn);
        for (const char* command : commands) info_.ops_.back().commands.emplace_back(command);
        return *this;
    }
    // A public timed sequence that a button may name. A button's call only builds it: the sequence is
    // started by operations of its own, never by the button itself, so the call changes nothing.
    ClassBuilder& op(const char* name, Sequence (C::*)()) {
        info_.ops_.push_back({name, ArgKind::None, [](Component&, const OpArg&) {}, {}});
        return *this;
    }

    template <class T>
    ClassBuilder& staticField(const char* name, T* variable) {
        // Copied at registration, which REGISTER_CLASS runs during static initialisation, so the
        // variable must already hold its starting value by then.
        const T initial = *variable;
        StaticFieldInfo s;
        s.name = name;
        // scalarType and not fieldType, so an Array as a static value does not compile.
        s.type = detail::scalarType<T>();
        s.get = [variable] { return detail::toScalar(*variable); };
        // The error text comes without the field's name, unlike the one from MemberField::set,
        // which puts the label in front.
        s.set = [variable](const Scalar& v) { return detail::fromScalar(v, *variable); };
        s.reset = [variable, initial] { *variable = initial; };
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    // A class has one slot: a second call replaces the first. Registry::resetStatics empties it
    // through this pointer, so the slot must live as long as the registry uses it.
    ClassBuilder& slot(StaticSlot<C>* slot, const char* name) {
        info_.slot_ = slot;
        info_.slotName_ = name;
        return *this;
    }

  private:
    ClassInfo& info_;
};

template <class C>
bool Registry::add(const char* name, void (*describe)(ClassBuilder<C>&)) {
    auto info = std::make_unique<ClassInfo>(name, typeid(C));
    // Components have to be owned by a shared_ptr, because a Ref is made from a plain pointer
    // through shared_from_this.
    info->factory_ = [] { return std::make_shared<C>(); };
    // When C inherits Update straight from Component, &C::Update has the type void
    // (Component::*)() and the flag becomes false. An override in C, or in a class between the
    // two, changes that type and makes it true.
    info->hasUpdate = !std::is_same_v<decltype(&C::Update), void (Component::*)()>;
    info->hasLateUpdate = !std::is_same_v<decltype(&C::LateUpdate), void (Component::*)()>;
    // Stored before it is described; the reference stays valid because the registry owns the
    // ClassInfo on the heap.
    ClassInfo& stored = instance().insert(std::move(info));
    ClassBuilder<C> builder(stored);
    describe(builder);
    // The value only gives REGISTER_CLASS something to initialise its static constant with, which
    // is what makes the registration run.
    return true;
}

}  // namespace engine
