#pragma once

// Checked references and lists for script fields. Scene data fills them; a script that follows an unset
// or dead reference, or reads past the end of a list, gets a DataFault that names the field instead of
// undefined behaviour.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/data_fault.h"

namespace engine {

class GameObject;

// The field's name as "Class.field", given by the registry when the script is created. Plain text so
// that a Ref stays cheap to copy.
class FieldLabel {
  public:
    void setLabel(const std::string* label, long long index = -1) const {
        label_ = label;
        index_ = index;
    }
    const std::string* labelText() const { return label_; }
    std::string label() const {
        std::string text = label_ ? *label_ : std::string("<unnamed field>");
        if (index_ >= 0) text += "[" + std::to_string(index_) + "]";
        return text;
    }

  private:
    mutable const std::string* label_ = nullptr;
    mutable long long index_ = -1;
};

// A weak reference to a scene object or to a component. It reads as empty once its target is destroyed.
template <class T>
class Ref : public FieldLabel {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { *this = target; }
    Ref(const std::shared_ptr<T>& target) : target_(target) {}

    Ref& operator=(T* target) {
        if (target)
            target_ = std::static_pointer_cast<T>(target->shared_from_this());
        else
            target_.reset();
        return *this;
    }

    // The target, or null when unset or destroyed.
    T* get() const {
        auto locked = target_.lock();
        return locked.get();
    }
    explicit operator bool() const { return get() != nullptr; }

    // The target; a DataFault naming this field when there is none.
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    T& require() const {
        T* t = get();
        if (!t) throw DataFault(label() + " refers to nothing");
        return *t;
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }

  private:
    std::weak_ptr<T> target_;
};

// A list field of the scene data (per-level lists, truck lists, price lists).
template <class T>
class Array : public FieldLabel {
  public:
    Array() = default;
    Array(std::initializer_list<T> items) : items_(items) {}

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Element access with a DataFault that names the field, the index and the size.
    T& operator[](long long index) { return labelled(items_[checked(index)], index); }
    const T& operator[](long long index) const { return labelled(items_[checked(index)], index); }

    void resize(std::size_t n) { items_.resize(n); }
    void push_back(T v) { items_.push_back(std::move(v)); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    // An element that is itself a reference learns its name ("Class.field[i]") when it is read, so a
    // fault on it names the entry.
    template <class E>
    E& labelled(E& element, long long index) const {
        if constexpr (std::is_base_of_v<FieldLabel, E>) element.setLabel(labelText(), index);
        return element;
    }

    std::size_t checked(long long index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
            throw DataFault(label() + " has no entry " + std::to_string(index) + " (it has " +
                            std::to_string(items_.size()) + ")");
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items_;
};

}  // namespace engine
