#pragma once

// One line of a scenario, read: a command that drives the game or an expectation that checks it. The
// parser makes these; scenario_commands.cpp and scenario_expectations.cpp carry them out.

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/scenario/input_lines.h"
#include "platform/scenario/names.h"
#include "platform/services/ad_service.h"
#include "platform/services/vehicle_controls.h"

namespace engine::scenario {

namespace command {
struct Load {
    int buildIndex = 0;
};
// `step N` and `wait S` alike: a number of frames of 1/60 s.
struct RunFrames {
    long long frames = 1;
};
struct Restart {};
struct StoreWrite {
    KeyPattern key;
    int value = 0;
};
struct SetField {
    FieldPath field;
    Scalar value;
};
struct Press {
    ObjectRef button;
};
struct Call {
    OperationPath operation;
    OpArg arg;
};
struct Contact {
    enum class Kind { Enter, Exit, Collide };
    Kind kind = Kind::Enter;
    ObjectRef receiver;
    ObjectRef other;
};
struct SetActive {
    ObjectRef object;
    bool active = true;
};
struct Place {
    ObjectRef object;
    Vec3 position;
    std::optional<double> yaw;
};
struct Drag {
    ObjectRef object;
    double pressX = 0;
    double pointerX = 0;
};
struct Drive {
    double throttle = 0;
    double steer = 0;
    double seconds = 0;
};
struct Autodrive {
    ObjectRef target;
    double seconds = 60;
};
struct Print {
    ObjectRef object;
};
struct ClearLog {};
struct ClearAds {};
struct Screenshot {
    std::string file;
};
}  // namespace command

namespace expect {
// Every expectation derives from this, so a line can tell what it is.
struct Expectation {};

// The yes/no expectations: of an object, of a parameter on it, or of the whole game.
struct Flag : Expectation {
    enum class What { Active, Visible, Interactable, Drawn, Kinematic, Anim, AudioPause, Quit };
    What what = What::Active;
    std::optional<ObjectRef> object;
    std::string parameter;  // What::Anim
    bool want = true;
};
struct Key : Expectation {
    KeyPattern key;
    std::optional<int> want;  // empty: the key must be absent
};
struct Log : Expectation {
    std::string line;
    long long count = 0;
};
struct TimeScale : Expectation {
    double want = 1;
};
struct Text : Expectation {
    ObjectRef object;
    std::string want;
};
struct Banner : Expectation {
    bool rectangle = false;
    BannerPosition position = BannerPosition::Top;
    bool shown = true;
};
struct Interstitials : Expectation {
    long long count = 0;
};
struct AdCalls : Expectation {
    std::string want;
};
struct SceneIndex : Expectation {
    int buildIndex = 0;
};
struct Field : Expectation {
    FieldPath field;
    Scalar want;
};
struct Position : Expectation {
    ObjectRef object;
    Vec3 want;
    double tolerance = 0.01;
};
// Euler angles in degrees, each compared modulo 360: 359.95 and -0.05 are the same heading.
struct Rotation : Expectation {
    ObjectRef object;
    Vec3 want;
    double tolerance = 0.1;
};
struct VectorField : Expectation {
    FieldPath field;
    Vec3 want;
    double tolerance = 1e-4;
};
struct Near : Expectation {
    ObjectRef object;
    ObjectRef other;
    double distance = 0;
};
struct Same : Expectation {
    ObjectRef first;
    ObjectRef second;
};
struct Scheme : Expectation {
    ControlScheme want = ControlScheme::None;
};
struct Camera : Expectation {
    std::array<double, 5> want{};  // distance, height, pitch, minimum and maximum field of view
};
struct Opened : Expectation {
    std::string url;
};
}  // namespace expect

using Action =
    std::variant<command::Load, command::RunFrames, command::Restart, command::StoreWrite, command::SetField,
                 command::Press, command::Call, command::Contact, command::SetActive, command::Place,
                 command::Drag, command::Drive, command::Autodrive, command::Print, command::ClearLog,
                 command::ClearAds, command::Screenshot, expect::Flag, expect::Key, expect::Log,
                 expect::TimeScale, expect::Text, expect::Banner, expect::Interstitials, expect::AdCalls,
                 expect::SceneIndex, expect::Field, expect::VectorField, expect::Position, expect::Rotation,
                 expect::Near, expect::Same, expect::Scheme, expect::Camera, expect::Opened,
                 // the player's input (input_lines.h)
                 command::HoldKey, command::Tap, command::Swipe, command::InputChange>;

struct ScenarioLine {
    int number = 0;    // 1-based line in the file
    std::string text;  // as written, for messages
    Action action;

    bool isExpectation() const {
        return std::visit(
            [](const auto& a) { return std::is_base_of_v<expect::Expectation, std::decay_t<decltype(a)>>; },
            action);
    }
};

}  // namespace engine::scenario
