#pragma once

// Lets scene data call a script's operation when an object is enabled, at once or after a delay: an
// officer who starts walking when his check begins, a prop that starts its show when its level is
// switched on. The call goes through the engine like a button's, so a fault in it is logged once.
//
// Every enable makes the call again; a disable before the delay has run out drops the waiting call.
// With no delay the call is made inside the enable step: put this component after the script it calls
// when both sit on one object, so that script is enabled first.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace engine {

class CallOnEnable final : public Component {
  public:
    Ref<GameObject> target;  // the object whose script is called; empty: this object
    std::string script;      // the script class on it
    std::string op;          // its operation, one that takes no argument
    double delay = 0;        // game seconds after the enable (paused time does not count)

    void OnEnable() override;

    // What keeps the call from working (no such class on the target, no such operation, an operation
    // that wants an argument, a negative delay), or nothing when it is sound. For the scene check.
    std::optional<std::string> problem() const;

  private:
    GameObject* callee() const;
    void call();
    Sequence callAfterDelay();
};

}  // namespace engine
