#pragma once

// An animation controller with yes/no parameters ("DOOROPEN", "OpenRod"). A parameter may drive its
// object between two poses over a set time (a gate swinging open, a barrier rod lifting); the pose
// motion is stepped by the engine every frame in game time.

#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Animator final : public Component {
  public:
    // Parameters the controller knows; setting another one is a data fault.
    Array<std::string> parameters;
    // Optional pose motion: while `poseParameter` is yes the moved object goes toward the open pose (its
    // rest pose offset by openOffset / openEuler, local), while no back to the rest pose, taking
    // `poseSeconds` game seconds for the whole way. The moved object is `poseTarget`, or this object
    // when unset: a gate keeps its trigger still and swings its leaf, a child.
    std::string poseParameter;
    Ref<GameObject> poseTarget;
    Vec3 openOffset;
    Vec3 openEuler;
    double poseSeconds = 1.0;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool knows(const std::string& name) const;

    void Awake() override;
    void Update() override;
    // 0 at the rest pose, 1 at the open pose.
    double poseProgress() const { return progress_; }

  private:
    GameObject& moved() const;

    std::map<std::string, bool> values_;
    bool restCaptured_ = false;
    Vec3 restPosition_;
    Quat restRotation_;
    double progress_ = 0;
};

}  // namespace engine
