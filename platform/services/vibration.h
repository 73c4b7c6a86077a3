#pragma once

// The device's vibration (a phone's motor, a gamepad's rumble): a short pulse on a crash, a fail and a
// coupling. The window hands in what makes the device shake; without one (headless, a desktop with no
// gamepad) the pulses are only recorded, which is what the tests read.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class VibrationCause { Crash, Fail, Coupling };

// "crash", "fail", "coupling".
const char* toString(VibrationCause cause);
// How long the pulse of each cause lasts, in milliseconds: a crash is a jolt, a fail a longer buzz.
int pulseMilliseconds(VibrationCause cause);

class Vibration {
  public:
    using Motor = std::function<void(int milliseconds)>;
    void setMotor(Motor motor) { motor_ = std::move(motor); }

    // One pulse for `cause`, recorded and handed to the motor.
    void pulse(VibrationCause cause) {
        pulses_.push_back(cause);
        if (motor_) motor_(pulseMilliseconds(cause));
    }
    const std::vector<VibrationCause>& pulses() const { return pulses_; }
    void forget() { pulses_.clear(); }

  private:
    Motor motor_;
    std::vector<VibrationCause> pulses_;
};

inline const char* toString(VibrationCause cause) {
    switch (cause) {
        case VibrationCause::Crash:
            return "crash";
        case VibrationCause::Fail:
            return "fail";
        case VibrationCause::Coupling:
            return "coupling";
    }
    return "?";
}

inline int pulseMilliseconds(VibrationCause cause) {
    switch (cause) {
        case VibrationCause::Crash:
            return 120;
        case VibrationCause::Fail:
            return 400;
        case VibrationCause::Coupling:
            return 60;
    }
    return 0;
}

}  // namespace engine
