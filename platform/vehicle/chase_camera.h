#pragma once

// The vehicle controller's chase camera: follows the active truck from behind and above, widening its
// field of view with speed. Five settings, which mode 2's camera tuner writes.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_slot.h"

namespace engine {

class ChaseCamera final : public Component {
  public:
    static inline StaticSlot<ChaseCamera> Instance{"ChaseCamera.Instance"};

    double distance = 8.0;     // metres behind the truck
    double height = 3.0;       // metres above it
    double pitchAngle = 10.0;  // degrees, looking down
    double minimumFOV = 55.0;  // at a standstill
    double maximumFOV = 70.0;  // at top speed
    // How quickly the camera swings round behind a turning truck, per second; 0 keeps it rigidly behind.
    double turnFollowing = 4.0;
    // With a load hitched behind the truck, count `distance` from the load's back end and `height`
    // from its roof, so the camera sits behind and above the whole rig instead of inside the load.
    bool framesLoad = false;

    // The field of view the renderer should use now, degrees.
    double fieldOfView = 55.0;

    // What the camera key and button cycle through. The chase view keeps the five settings exactly as
    // the scene (or mode 2's camera tuner) writes them; near and far scale its distance and height,
    // the cab view sits at the driver's seat looking down the road.
    enum class View { Chase, Near, Far, Cab };
    View view() const { return view_; }
    void setView(View v) { view_ = v; }
    // The camera key (C) and button: on to the next view, after the cab back to the chase view. The
    // choice holds for every chase camera made after it, and is told to `viewChosen`.
    void nextView();

    // The view a chase camera starts in: the player's last choice (the game reads it from its
    // settings file at start), and who keeps a new choice (the game writes it there; nobody in tests
    // and scenarios).
    static inline View startView = View::Chase;
    static inline std::function<void(View)> viewChosen;
    // The views by the names the settings file uses: "chase", "near", "far", "cab".
    static const char* viewName(View view);
    static std::optional<View> viewNamed(std::string_view name);

    void Awake() override {
        Instance.claim(this);
        view_ = startView;
    }
    void LateUpdate() override;

  private:
    Vec3 clearOfScenery(const Vec3& from, const Vec3& wanted);

    View view_ = View::Chase;
    double reach_ = 1.0;                  // share of the way out to the wanted place the camera has now
    const GameObject* cabFor_ = nullptr;  // the truck cabEye_ was found for
    Vec3 cabEye_;
    bool placed_ = false;
    double yaw_ = 0;  // degrees, the heading the camera looks along
    // The last rotation and direction made and what they were made from: on a straight road they stay
    // the same from frame to frame, and making them is a good part of the camera's step.
    double madePitch_ = 0, madeYaw_ = 0;
    Quat made_;
    Vec3 back_;  // from the truck toward the camera, level, for madeYaw_
    // The truck's last level heading and its angle in degrees.
    bool hasHeading_ = false;
    double headingX_ = 0, headingZ_ = 0, headingYaw_ = 0;
    // The pitch's own turn, made again only when the pitch changes (the yaw changes every frame
    // the truck turns); and the share of the turn caught up in one frame, for the last frame length.
    bool hasPitch_ = false;
    double pitchMade_ = 0;
    Quat pitch_;
    double followSeconds_ = -1, followRate_ = 0, followShare_ = 0;
    bool hasMade_ = false;
};

}  // namespace engine
