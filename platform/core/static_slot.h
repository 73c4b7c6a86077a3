#pragma once

// A static reference of a class in which the first live instance registers itself. It counts as empty
// once the instance it holds has been destroyed (as when its scene was unloaded), so the first instance
// of a newly loaded scene takes it over while a second live instance leaves it alone.

#include <memory>
#include <string>

#include "platform/core/data_fault.h"

namespace engine {

class Component;

class StaticSlotBase {
  public:
    virtual ~StaticSlotBase() = default;
    virtual Component* current() const = 0;
    virtual void reset() = 0;
};

template <class T>
class StaticSlot final : public StaticSlotBase {
  public:
    // `label` names the slot ("GameManager.Inst") in the fault raised when a script reaches through it
    // while it is empty.
    explicit StaticSlot(const char* label) : label_(label) {}

    T* get() const { return held_.lock().get(); }
    bool empty() const { return held_.expired(); }
    explicit operator bool() const { return !empty(); }
    T* operator->() const { return &require(); }
    T& require() const {
        T* t = get();
        if (!t) throw DataFault(std::string("static slot ") + label_ + " is empty");
        return *t;
    }

    // Registers `instance` when the slot is empty; true when it did.
    bool claim(T* instance) {
        if (!empty()) return false;
        held_ = std::static_pointer_cast<T>(instance->shared_from_this());
        return true;
    }

    Component* current() const override { return get(); }
    void reset() override { held_.reset(); }

  private:
    const char* label_;
    std::weak_ptr<T> held_;
};

}  // namespace engine
