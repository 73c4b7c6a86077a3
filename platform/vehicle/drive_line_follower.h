#pragma once

// Drives the active truck along a DriveLine, one frame at a time, as a careful player would: along the
// line from waypoint to waypoint at the line's speed, stopping, backing up and lining up where the
// points ask, waiting for their buttons and pressing them, and pressing the line's other buttons as
// they appear. It tells each step it takes through `report`. It knows nothing of the game: whether the
// level is won or lost is for its caller to see.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/drive_line.h"
#include "platform/vehicle/drive_line_buttons.h"
#include "platform/vehicle/pure_pursuit.h"

namespace engine {

class Engine;
class GameObject;
class VehicleController;

class DriveLineFollower {
  public:
    using Report = std::function<void(const std::string&)>;

    DriveLineFollower(Engine& engine, DriveLine& line, Report report);
    ~DriveLineFollower();
    DriveLineFollower(const DriveLineFollower&) = delete;
    DriveLineFollower& operator=(const DriveLineFollower&) = delete;

    // Before every frame: presses the buttons that are due and sets the truck's input for the frame.
    void beforeFrame();
    // Every waypoint has been done; from now on it holds the truck still and still presses buttons.
    bool done() const { return phase_ == Phase::Done; }
    // Why it cannot go on (stuck, no truck, a button that never came); set once, then it only brakes.
    const std::optional<std::string>& trouble() const { return trouble_; }
    std::size_t pointCount() const { return points_.size(); }

  private:
    enum class Phase { Drive, Settle, Realign, Press, Hold, Done };

    // What noteTruck compares from frame to frame.
    struct TruckState {
        bool present = false;
        bool held = false;        // frozen: its body is kinematic
        bool controlled = false;  // its input reaches the wheels
        Vec3 position;
    };
    static TruckState stateOf(const VehicleController* truck);

    struct Point {
        std::weak_ptr<GameObject> object;  // the waypoint
        std::weak_ptr<GameObject> at;      // where it is (the waypoint itself unless `at` is set)
        std::weak_ptr<Component> options;  // its DriveLinePoint, when it has one
        std::string name;
        // Where it was last seen, for a point whose object has gone (a collected checkpoint).
        mutable Vec3 lastPosition;
        mutable Vec3 lastHeading = Vec3::forward();
    };

    // The options of a point, or the defaults for a bare waypoint.
    const DriveLinePoint& options(const Point& p) const;
    bool stopsAt(const Point& p) const;
    Vec3 where(const Point& p) const;
    Vec3 heading(const Point& p) const;

    void begin(std::size_t index, const Vec3& from);
    void arrive(bool vanished);
    void drive(VehicleController& truck);
    void settle(VehicleController* truck);
    void realign(VehicleController& truck);
    void pressButtons();
    void next(bool fromHere, const VehicleController* truck);
    void fail(const std::string& why);
    // Counts frames without getting a metre closer than `distance` was before; true once that has gone
    // on for longer than the line allows.
    bool noProgress(double distance);

    // The course of the present leg (ground points) and where on it to aim.
    std::vector<Vec3> course(const Vec3& from, bool andBeyond) const;
    Vec3 aimPoint(const std::vector<Vec3>& course, const Vec3& at, double lookahead) const;

    // Tells when the game takes the truck away, holds it still or hides its controls, and gives it back.
    void noteTruck(const VehicleController* truck);
    PursuitTruck seen(const VehicleController& truck) const;
    void hold(VehicleController& truck, const VehicleInput& input);
    void brake(VehicleController* truck);

    Engine& engine_;
    std::weak_ptr<Component> lineAlive_;
    const DriveLine& line_;
    Report report_;
    double cruiseKmh_;
    double arriveMetres_;
    DriveLineButtons buttons_;
    std::vector<Point> points_;
    const DriveLinePoint defaults_;  // the options of a bare waypoint

    Phase phase_ = Phase::Drive;
    std::size_t index_ = 0;
    Vec3 legStart_;
    Vec3 realignGoal_;
    bool watchVanish_ = false;  // the point's object was there when the leg began
    bool vanished_ = false;     // and it went away as the truck came: the game took the truck in
    int lineUpTries_ = 0;
    std::size_t pressed_ = 0;    // buttons of the point pressed so far
    long long phaseFrames_ = 0;  // frames spent in the present phase (or on the present button)
    double closest_ = 0;         // nearest the truck has come to its goal
    long long framesSinceCloser_ = 0;
    std::optional<std::string> trouble_;
    std::weak_ptr<Component> driven_;  // the truck whose input it holds
    TruckState truckState_;            // as it was at the last frame, for noteTruck
};

}  // namespace engine
