#include "platform/components/animator.h"

#include <algorithm>

#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(Animator) {
    c.field("parameters", &Animator::parameters)
        .field("poseParameter", &Animator::poseParameter)
        .field("poseTarget", &Animator::poseTarget)
        .field("openOffset", &Animator::openOffset)
        .field("openEuler", &Animator::openEuler)
        .field("poseSeconds", &Animator::poseSeconds);
}

bool Animator::knows(const std::string& name) const {
    return std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!knows(name))
        throw DataFault("the animation controller on " + gameObject().path() + " has no parameter \"" + name +
                        "\"");
    values_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

GameObject& Animator::moved() const {
    GameObject* target = poseTarget.get();
    return target ? *target : gameObject();
}

void Animator::Awake() {
    restPosition_ = moved().localPosition();
    restRotation_ = moved().localRotation();
    restCaptured_ = true;
}

void Animator::Update() {
    if (poseParameter.empty() || !restCaptured_) return;
    // A pose parameter the controller does not declare could never be set: the gate would never open.
    if (!knows(poseParameter))
        throw DataFault("the animation controller on " + gameObject().path() + " moves on \"" +
                        poseParameter + "\", which is not one of its parameters");
    const double target = GetBool(poseParameter) ? 1.0 : 0.0;
    if (progress_ == target) return;
    const double step = poseSeconds > 0 ? engine().time().deltaTime / poseSeconds : 1.0;
    progress_ = target > progress_ ? std::min(target, progress_ + step) : std::max(target, progress_ - step);
    GameObject& self = moved();
    self.setLocalPosition(restPosition_ + restRotation_ * (openOffset * progress_));
    // The angles themselves are scaled, not the rotation: a gate set to swing 270 degrees swings that
    // way round, where the shortest arc would take it back 90.
    self.setLocalRotation(restRotation_ * Quat::euler(openEuler * progress_));
}

}  // namespace engine
