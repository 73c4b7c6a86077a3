/*
 * Turns each enable into one call of a named operation on the target object, either directly or
 * through a sequence that waits first. problem() resolves the same callee, class and operation
 * without making the call.
 */
#include "platform/components/call_on_enable.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(CallOnEnable) {
    c.field("target", &CallOnEnable::target)
        .field("script", &CallOnEnable::script)
        .field("op", &CallOnEnable::op)
        .field("delay", &CallOnEnable::delay);
}

void CallOnEnable::OnEnable() {
    // A negative delay, which problem() reports, takes the immediate path here just as 0 does.
    if (delay > 0)
        callAfterDelay();
    else
        call();
}

std::optional<std::string> CallOnEnable::problem() const {
    if (delay < 0) return "CallOnEnable.delay is negative (" + std::to_string(delay) + ")";
    GameObject* object = callee();
    const ClassInfo* info = Registry::instance().find(script);
    // The order matters: the component search and the operation lookup below both go through info,
    // so an unknown class has to return first.
    if (!info) return "CallOnEnable.script: there is no script class \"" + script + "\"";
    bool carried = false;
    for (const auto& c : object->components()) carried = carried || info->isInstance(*c);
    if (!carried) return "CallOnEnable.script: " + object->path() + " carries no " + script;
    const OpInfo* operation = info->op(op);
    if (!operation) return "CallOnEnable.op: " + script + " has no operation \"" + op + "\"";
    if (operation->arg != ArgKind::None)
        return "CallOnEnable.op: " + script + "." + op + " takes " + describe(operation->arg) +
               ", and an enable call gives none";
    return std::nullopt;
}

// Falls back to this component's own object, so the result is never null and problem() uses it
// unchecked.
GameObject* CallOnEnable::callee() const {
    GameObject* set = target.get();
    return set ? set : &gameObject();
}

void CallOnEnable::call() {
    engine().invokeOperation(callee(), script, op, {}, "CallOnEnable on " + gameObject().path());
}

// Belongs to this component: deactivating the object before the delay is over drops the call.
Sequence CallOnEnable::callAfterDelay() {
    co_await WaitSeconds(delay);
    call();
}

}  // namespace engine
