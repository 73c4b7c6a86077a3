/*
 * Steers the active truck by setting its input before each frame, as a small state machine over
 * the line's waypoints. The constructor turns the waypoints into points and begins the first leg;
 * beforeFrame then runs the present phase. A leg starts in Drive and, at a point that stops, goes
 * on through Settle, Press and perhaps Hold to the next leg, with Realign looping back to Drive
 * after a poor line-up. The phases share one frame counter and one progress tracker, so a change
 * of phase or goal has to reset what the next one reads. Trouble overrides the phases and leaves
 * only braking and the line's own buttons.
 */
#include "platform/vehicle/drive_line_follower.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

namespace {

constexpr double kStoppedSpeed = 0.1;    // m/s: standing still, for stops and line-ups
constexpr double kLongestSettle = 10;    // real seconds of braking before it counts as stopped anyway
constexpr double kStoppingDecel = 1.5;   // m/s², the gentle braking it plans an arrival with
constexpr double kCreepSpeed = 1.2;      // m/s, the slowest it rolls toward a point
constexpr double kBackingSpeed = 2.5;    // m/s, the fastest it backs up
constexpr double kSlowestInTurns = 0.3;  // share of the cruise speed kept in the sharpest turn
constexpr double kProgressMetres = 1.0;  // getting this much closer counts as progress
// The third miss fails the line, so the truck is sent back for at most two new runs at a point.
constexpr int kLineUpTries = 3;
constexpr double kJumpMetres = 3;  // farther in one frame than a truck drives: the game moved it
// A line-up tried again starts at least this far back along the heading: room to turn onto it.
constexpr double kRetryMetres = 20;
// A point is passed, not missed, when the truck is beyond it on the line and no further off than this.
constexpr double kPassedMetres = 12;

// Rounds to the nearest whole frame. Nothing, a negative and a non-finite figure all give 0
// frames, which keeps llround away from values it cannot represent.
long long framesOf(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return std::llround(seconds / Engine::kFrameSeconds);
}

// Distances and directions here are taken on the ground, so a slope or a marker floating above the
// road does not count.
Vec3 flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

// A direction with no ground part, such as straight up, has no heading: forward stands in and
// nothing is divided by zero.
Vec3 flatDirection(const Vec3& v) {
    const Vec3 f = flat(v);
    const double length = f.length();
    return length > 1e-9 ? f / length : Vec3::forward();
}

// Adding 0.0 turns a negative zero into a plain one, so such a coordinate does not print as -0.0.
std::string at(const Vec3& p) {
    return fmt::format("({:.1f}, {:.1f})", p.x + 0.0, p.z + 0.0);
}

// The heading of a direction on the ground, degrees clockwise from +Z, in [0, 360).
double compass(const Vec3& direction) {
    // With x first, +Z gives 0 and +X gives 90; -X gives -90, which the next step turns into 270.
    double degrees = std::atan2(direction.x, direction.z) * 180.0 / 3.14159265358979323846;
    if (degrees < 0) degrees += 360;
    // A tiny negative angle plus 360 can round to 360 itself, so the last sliver of the circle is
    // given as 0.
    return degrees >= 359.95 ? 0 : degrees;
}

}  // namespace

// The line must already be owned by a shared_ptr for shared_from_this to work. Members are set in
// the order they are declared, so report_ is filled before buttons_ takes it; by then the
// parameter has been moved from.
DriveLineFollower::DriveLineFollower(Engine& engine, DriveLine& line, Report report)
    : engine_(engine),
      lineAlive_(line.shared_from_this()),
      line_(line),
      report_(std::move(report)),
      cruiseKmh_(line.cruiseKmh),
      arriveMetres_(line.arriveMetres),
      buttons_(engine, "DriveLine on " + line.gameObject().path(), line.reactionSeconds, report_) {
    // A speed or a radius of nothing would leave the truck standing: the defaults stand in, with a note.
    const DriveLine defaults;
    const std::string owner = "DriveLine on " + line.gameObject().path();
    if (line.cruiseKmh <= 0) {
        engine_.reportFault(owner, fmt::format("DriveLine.cruiseKmh is {:g}: it drives at {:g} instead",
                                               line.cruiseKmh, defaults.cruiseKmh));
        cruiseKmh_ = defaults.cruiseKmh;
    }
    if (line.arriveMetres <= 0) {
        engine_.reportFault(owner, fmt::format("DriveLine.arriveMetres is {:g}: {:g} stands in",
                                               line.arriveMetres, defaults.arriveMetres));
        arriveMetres_ = defaults.arriveMetres;
    }

    std::vector<GameObject*> buttons;
    for (auto& b : line.buttons) buttons.push_back(b.get());
    buttons_.allow(buttons, "DriveLine.buttons");

    // Entries that refer to nothing are reported by their place in the line's own list and left
    // out of points_, so the later "waypoint 2/5" counts only the ones found.
    const std::vector<GameObject*> objects = line.points();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i];
        if (!object) {
            engine_.reportFault("DriveLine on " + line.gameObject().path(),
                                "DriveLine.waypoints[" + std::to_string(i) + "] refers to nothing");
            continue;
        }
        Point p;
        p.object = object->weak_from_this();
        p.at = p.object;
        p.name = object->name();
        // The options may place the point at another object. The name then shows both, so waypoint
        // A placed at B reads "A (B)".
        if (auto* o = object->getComponent<DriveLinePoint>()) {
            p.options = o->weak_from_this();
            if (GameObject* target = o->at.get()) {
                p.at = target->weak_from_this();
                if (target->name() != p.name) p.name += " (" + target->name() + ")";
            }
        }
        where(p);
        // With the call before it, this stores the position and heading while the object is there,
        // so both can still be answered once it has gone.
        heading(p);
        points_.push_back(std::move(p));
    }
    // The trouble set here makes beforeFrame brake before it reaches a phase; the phases index
    // points_ and need at least one.
    if (points_.empty()) {
        fail("the drive line " + line.gameObject().path() + " has no waypoints");
        return;
    }
    const Scene* scene = engine_.activeScene();
    VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    // Taken now so that the first frame compares with the real state and does not announce a truck
    // that was there all along.
    truckState_ = stateOf(truck);
    begin(0, truck ? flat(truck->gameObject().position()) : where(points_[0]));
}

DriveLineFollower::~DriveLineFollower() {
    // Lets go of the controls, or the truck would keep the last input it was given.
    if (auto truck = driven_.lock()) static_cast<VehicleController&>(*truck).input = {};
}

// The lock ends with the call, so the reference lasts only as long as the component itself. Use it
// within the frame and do not store it.
const DriveLinePoint& DriveLineFollower::options(const Point& p) const {
    auto o = p.options.lock();
    return o ? static_cast<const DriveLinePoint&>(*o) : defaults_;
}

// The last point is known by its address, so p must be an element of points_ and not a copy.
bool DriveLineFollower::stopsAt(const Point& p) const {
    const DriveLinePoint& o = options(p);
    const bool last = &p == &points_.back();
    return last || o.stop || o.reverse || o.lineUp || !o.press.empty() || o.holdSeconds > 0;
}

// Reading also refreshes the remembered position, which is why that field is mutable. An object
// waiting to be destroyed counts as gone, and the last position seen is given.
Vec3 DriveLineFollower::where(const Point& p) const {
    if (auto target = p.at.lock(); target && !target->destroyPending())
        p.lastPosition = flat(target->position());
    return p.lastPosition;
}

Vec3 DriveLineFollower::heading(const Point& p) const {
    if (auto target = p.at.lock(); target && !target->destroyPending())
        p.lastHeading = flatDirection(target->forward());
    return p.lastHeading;
}

// --- the frame ----------------------------------------------------------------------------------

void DriveLineFollower::beforeFrame() {
    // Comes before anything else because line_ is a plain reference: once trouble is set, the
    // phases that read it are no longer reached.
    if (!trouble_ && lineAlive_.expired()) fail("the drive line is gone (its scene was left)");
    buttons_.beforeFrame();
    const Scene* scene = engine_.activeScene();
    VehicleController* truck = scene ? activeTruck(*scene) : nullptr;
    if (trouble_) return brake(truck);
    noteTruck(truck);
    // Counted before the phase runs, so a phase that starts with 0 sees 1 on its first frame;
    // pressButtons relies on that.
    ++phaseFrames_;

    switch (phase_) {
        case Phase::Drive:
        case Phase::Realign:
            if (!truck) {
                // Passing closest_ itself can never count as getting closer, so every frame
                // without a truck adds to the stuck count, on top of stalled frames already
                // counted on this leg.
                if (noProgress(closest_))
                    fail(fmt::format("no truck to drive for {:g} s", line_.stuckSeconds));
                return;
            }
            return phase_ == Phase::Drive ? drive(*truck) : realign(*truck);
        case Phase::Settle:
            return settle(truck);
        case Phase::Press:
            brake(truck);
            return pressButtons();
        case Phase::Hold:
            brake(truck);
            if (phaseFrames_ >= framesOf(options(points_[index_]).holdSeconds)) next(true, truck);
            return;
        case Phase::Done:
            return brake(truck);
    }
}

// --- legs ---------------------------------------------------------------------------------------

void DriveLineFollower::begin(std::size_t index, const Vec3& from) {
    index_ = index;
    legStart_ = flat(from);
    phase_ = Phase::Drive;
    lineUpTries_ = 0;
    vanished_ = false;
    pressed_ = 0;
    phaseFrames_ = 0;
    // From infinity, the first distance measured counts as progress and becomes the mark to beat.
    closest_ = std::numeric_limits<double>::infinity();
    framesSinceCloser_ = 0;

    const Point& p = points_[index_];
    auto target = p.at.lock();
    where(p);
    heading(p);
    // A point that is already gone is skipped at once. next calls begin again, so several gone in
    // a row are passed in the same frame, ending in Done at the last.
    if (!target || target->destroyPending()) {
        report_("skip waypoint " + p.name + ": it is gone");
        return next(false, nullptr);
    }
    // Only a marker that was active at the start can vanish later; one that is inactive from the
    // outset is driven to like any other.
    watchVanish_ = target->activeInHierarchy();
    const DriveLinePoint& o = options(p);
    std::string how;
    if (o.reverse) how += ", backing up";
    if (o.lineUp) how += fmt::format(", to line up heading {:.0f}", compass(heading(p)));
    if (stopsAt(p) && !o.lineUp && !o.reverse) how += ", to stop";
    report_(fmt::format("waypoint {}/{} {} at {}{}", index_ + 1, points_.size(), p.name, at(where(p)), how));
}

// After a stop the new leg starts where the truck stands. After a point passed on the move it
// starts at the point, so the course stays on the drawn line even when the truck cut the corner.
void DriveLineFollower::next(bool fromHere, const VehicleController* truck) {
    if (index_ + 1 >= points_.size()) {
        phase_ = Phase::Done;
        report_("end of the drive line");
        return;
    }
    begin(index_ + 1, fromHere && truck ? truck->gameObject().position() : where(points_[index_]));
}

void DriveLineFollower::arrive(bool vanished) {
    const Point& p = points_[index_];
    // A point without a stop hands over to the next leg at once, so the truck does not brake
    // there.
    if (!stopsAt(p)) {
        report_((vanished ? "reached " : "passed ") + p.name);
        return next(false, nullptr);
    }
    report_("reached " + p.name + ", stopping");
    vanished_ = vanished;
    phase_ = Phase::Settle;
    phaseFrames_ = 0;
}

// Keeps the first reason; later ones are dropped.
void DriveLineFollower::fail(const std::string& why) {
    if (trouble_) return;
    trouble_ = why;
    report_(why);
}

// closest_ moves only by steps of more than a metre. From 50 m, 49.5 still counts as stalled while
// 48.9 becomes the new mark, so slow creeping adds up but jitter does not reset the count.
bool DriveLineFollower::noProgress(double distance) {
    if (distance < closest_ - kProgressMetres) {
        closest_ = distance;
        framesSinceCloser_ = 0;
        return false;
    }
    return ++framesSinceCloser_ > framesOf(line_.stuckSeconds);
}

// --- driving ------------------------------------------------------------------------------------

std::vector<Vec3> DriveLineFollower::course(const Vec3& from, bool andBeyond) const {
    const Point& p = points_[index_];
    const DriveLinePoint& o = options(p);
    const Vec3 goal = where(p);
    std::vector<Vec3> course{flat(from)};
    if (o.lineUp) {
        // The last stretch runs straight along the heading, so the truck arrives lined up; the course
        // goes on past the point for the aim, which keeps the wheels straight as it gets there.
        const Vec3 h = heading(p) * (o.reverse ? -1.0 : 1.0);
        // With the point at (0, 0) heading +Z and 15 m to line up, the course runs by (0, -15) and
        // (0, 0) to (0, 20). In reverse the signs flip: it backs from (0, 15) toward (0, -20).
        course.push_back(goal - h * std::max(0.0, o.lineUpMetres));
        course.push_back(goal);
        course.push_back(goal + h * 20.0);
        return course;
    }
    course.push_back(goal);
    // For a point passed on the move, the aim can slide onto the next leg before the corner, so
    // the truck starts turning early.
    if (andBeyond && index_ + 1 < points_.size()) course.push_back(where(points_[index_ + 1]));
    return course;
}

Vec3 DriveLineFollower::aimPoint(const std::vector<Vec3>& course, const Vec3& truck, double lookahead) const {
    // The nearest point of the course to the truck, then `lookahead` metres further along it.
    std::size_t segment = 0;
    double along = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < course.size(); ++i) {
        const Vec3 d = course[i + 1] - course[i];
        const double length = d.length();
        const double t =
            length > 1e-9 ? std::clamp(dot(truck - course[i], d) / (length * length), 0.0, 1.0) : 0;
        const double off = groundDistance(truck, course[i] + d * t);
        // On a tie the later stretch wins, so a truck nearest to a corner aims along the stretch
        // that leaves it.
        if (off <= nearest) {
            nearest = off;
            segment = i;
            along = t * length;
        }
    }
    // On a course (0, 0), (0, 10), (10, 10) with the truck at (1, 8) and 7 m to look ahead, the
    // nearest point is 8 m along; 2 m finish the first stretch and 5 m remain, giving (5, 10).
    double left = lookahead;
    for (std::size_t i = segment; i + 1 < course.size(); ++i) {
        const Vec3 d = course[i + 1] - course[i];
        const double length = d.length();
        if (along + left <= length && length > 1e-9) return course[i] + d * ((along + left) / length);
        left -= length - along;
        along = 0;
    }
    // The look-ahead ran off the end, so the aim rests on the last point. The course must not be
    // empty.
    return course.back();
}

DriveLineFollower::TruckState DriveLineFollower::stateOf(const VehicleController* truck) {
    TruckState now;
    now.present = truck != nullptr;
    if (truck) {
        const auto* body = truck->gameObject().getComponent<Rigidbody>();
        now.held = body && body->isKinematic;
        now.controlled = truck->acceptsInput();
        now.position = flat(truck->gameObject().position());
    }
    return now;
}

void DriveLineFollower::noteTruck(const VehicleController* truck) {
    const TruckState now = stateOf(truck);
    const TruckState was = truckState_;
    truckState_ = now;
    if (now.present != was.present) {
        report_(now.present ? "the truck is back, at " + at(truck->gameObject().position())
                            : "the truck is gone: the game has hidden it");
        // With no truck the other fields hold their defaults, and comparing them would report
        // changes that did not happen.
        if (!now.present) return;
    }
    // Compared only when a truck was there last frame; otherwise the old position is just the
    // default.
    if (was.present && groundDistance(now.position, was.position) > kJumpMetres)
        report_("the game has put the truck at " + at(now.position));
    if (now.held != was.held)
        report_(now.held ? "the game holds the truck still" : "the game lets the truck go");
    if (now.controlled != was.controlled)
        report_(now.controlled ? "the truck's controls are back"
                               : "the game has taken the truck's controls away");
}

PursuitTruck DriveLineFollower::seen(const VehicleController& truck) const {
    const GameObject& body = truck.gameObject();
    // The values are matched by position, so their order has to follow PursuitTruck.
    return PursuitTruck{flat(body.position()), flatDirection(body.forward()), truck.speed(),
                        truck.wheelbase(),     truck.maxSteerAngle,           truck.topSpeedKmh,
                        truck.steerLock()};
}

void DriveLineFollower::drive(VehicleController& truck) {
    const Point& p = points_[index_];
    const DriveLinePoint& o = options(p);
    auto target = p.at.lock();
    // A marker that disappears during the leg counts as reached, wherever the truck is by then.
    if (!target || target->destroyPending() || (watchVanish_ && !target->activeInHierarchy()))
        return arrive(true);

    const PursuitTruck now = seen(truck);
    const Vec3 goal = where(p);
    const double distance = groundDistance(now.position, goal);
    const double radius = o.radius > 0 ? o.radius : arriveMetres_;
    const std::vector<Vec3> way = course(legStart_, !stopsAt(p));
    // The stretch that ends at the point (the course may go on past it).
    const std::size_t end = o.lineUp ? way.size() - 2 : 1;
    const Vec3 along = flatDirection(way[end] - way[end - 1]);
    // Being past the point counts within 12 m, or three radii if that is more: a 5 m radius allows
    // 15 m. It serves only points passed on the move; a stop needs the truck inside the radius.
    const bool beyond = dot(now.position - goal, along) > 0 && distance < std::max(kPassedMetres, 3 * radius);
    if (distance <= radius || (beyond && !stopsAt(p))) return arrive(false);
    if (noProgress(distance))
        return fail(fmt::format("no progress toward {} for {:g} s ({:.1f} m away)", p.name,
                                line_.stuckSeconds, closest_));

    const bool backwards = o.reverse;
    const double speed = std::abs(now.speed);
    // Looks further ahead with speed: at 6 m/s forward it aims 10 m on, never under 7 or over 14.
    // Backing up uses a shorter range.
    const double lookahead = backwards ? std::clamp(4 + speed, 5.0, 8.0) : std::clamp(4 + speed, 7.0, 14.0);
    const Vec3 aim = aimPoint(way, now.position, lookahead);

    VehicleInput input;
    input.steer = arcSteer(now, aim, backwards);
    // Capped at 80% of the truck's top speed, then turned into m/s: 60 km/h asked of a truck that
    // tops out at 50 gives 40 km/h, about 11.1 m/s.
    double cruise = std::min(o.speedKmh > 0 ? o.speedKmh : cruiseKmh_, 0.8 * truck.topSpeedKmh) / 3.6;
    if (backwards) cruise = std::min(cruise, kBackingSpeed);
    const double turn = std::abs(headingError(backwards ? -now.forward : now.forward, aim - now.position));
    // An aim 45 degrees off halves the speed; from 63 degrees on the floor of 0.3 holds.
    double wanted = cruise * std::clamp(1 - turn / 90, kSlowestInTurns, 1.0);
    // The speed from which the gentle braking just stops at the edge of the radius: 12 m before
    // it, the root of 2 * 1.5 * 12 is 6 m/s. The creep speed keeps the truck rolling over the last
    // half metre, where this would fade to nothing.
    if (stopsAt(p))
        wanted = std::min(
            wanted, std::max(kCreepSpeed, std::sqrt(2 * kStoppingDecel * std::max(0.0, distance - radius))));
    holdSpeed(input, now.speed, backwards ? -wanted : wanted);
    hold(truck, input);
}

void DriveLineFollower::settle(VehicleController* truck) {
    // A truck the game has taken away (hidden for a cut scene) counts as standing.
    brake(truck);
    // Waits for the truck to stand, but not beyond the longest settle, so one that keeps sliding
    // cannot hold up the line.
    if (truck && std::abs(truck->speed()) >= kStoppedSpeed && phaseFrames_ < framesOf(kLongestSettle)) return;
    const Point& p = points_[index_];
    const DriveLinePoint& o = options(p);
    if (!o.lineUp || !truck) {
        report_("stopped at " + p.name + (truck ? " " + at(truck->gameObject().position()) : std::string()));
    } else if (vanished_) {
        // A marker that takes the truck in (and goes) has judged the line-up itself; the truck may well
        // be frozen there now, so there is no trying again.
        report_(fmt::format("lined up with {}: it took the truck in, {:.1f} degrees off", p.name,
                            angleBetween(flatDirection(truck->gameObject().forward()), heading(p))));
    } else {
        // The heading is where the truck's nose should point, also when it backs in, so it is not
        // flipped for reverse here.
        const double off = angleBetween(flatDirection(truck->gameObject().forward()), heading(p));
        if (off > o.headingTolerance) {
            // The count is cleared only when a leg begins, so it survives the trip through Realign
            // and back to Drive.
            if (++lineUpTries_ >= kLineUpTries)
                return fail(fmt::format("could not line up with {}: {:.1f} degrees off after {} tries",
                                        p.name, off, kLineUpTries));
            report_(fmt::format("{:.1f} degrees off the heading of {}: {} to line up again", off, p.name,
                                o.reverse ? "pulling forward" : "backing up"));
            const Vec3 h = heading(p) * (o.reverse ? -1.0 : 1.0);
            // Back along the straight approach by the line-up length, but at least 20 m: a 15 m
            // line-up gives 20, a 30 m one gives 30.
            realignGoal_ = where(p) - h * std::max(kRetryMetres, o.lineUpMetres);
            phase_ = Phase::Realign;
            phaseFrames_ = 0;
            // The goal has just moved from the point to well behind it; measured against the old
            // mark, the whole way back would count as stalled.
            closest_ = std::numeric_limits<double>::infinity();
            framesSinceCloser_ = 0;
            return;
        }
        report_(fmt::format("lined up with {}, {:.1f} degrees off", p.name, off));
    }
    // Taken even when the point has no buttons: pressButtons then goes straight on to the hold or
    // the next leg.
    phase_ = Phase::Press;
    phaseFrames_ = 0;
}

void DriveLineFollower::realign(VehicleController& truck) {
    const Point& p = points_[index_];
    const DriveLinePoint& o = options(p);
    const PursuitTruck now = seen(truck);
    const double distance = groundDistance(now.position, realignGoal_);
    const Vec3 away = flatDirection(realignGoal_ - where(p));
    const double radius = o.radius > 0 ? o.radius : arriveMetres_;
    // Ends inside the radius or once the truck has crossed the line through the goal, so a wide
    // miss to the side does not leave it circling.
    if (distance <= radius || dot(now.position - realignGoal_, away) > 0) {
        // From here the leg is driven again: the straight stretch along the heading, then the point.
        legStart_ = now.position;
        phase_ = Phase::Drive;
        phaseFrames_ = 0;
        closest_ = std::numeric_limits<double>::infinity();
        framesSinceCloser_ = 0;
        return;
    }
    if (noProgress(distance))
        return fail(fmt::format("no progress toward the start of the straight to {} for {:g} s", p.name,
                                line_.stuckSeconds));
    // Backing out of a forward line-up (or pulling forward out of a reverse one), along the heading.
    const bool backwards = !o.reverse;
    // The course starts at the point and runs 20 m past the goal, so the aim stays ahead and the
    // wheels stay straight as it gets there.
    const std::vector<Vec3> way{where(p), realignGoal_, realignGoal_ + away * 20.0};
    const Vec3 aim = aimPoint(way, now.position, backwards ? 6.0 : 8.0);
    VehicleInput input;
    input.steer = arcSteer(now, aim, backwards);
    // The same braking plan as in drive: full backing speed until about 2.1 m from the goal, then
    // slower, down to the creep speed.
    const double wanted =
        std::min(kBackingSpeed, std::max(kCreepSpeed, std::sqrt(2 * kStoppingDecel * distance)));
    holdSpeed(input, now.speed, backwards ? -wanted : wanted);
    hold(truck, input);
}

void DriveLineFollower::pressButtons() {
    const Point& p = points_[index_];
    const DriveLinePoint& o = options(p);
    // Entries that cannot be pressed are reported and skipped within the frame. The first real
    // button ends the call, pressed or not, so at most one is asked for per frame.
    while (pressed_ < o.press.size()) {
        auto waypoint = p.object.lock();
        const std::string field = "DriveLinePoint.press[" + std::to_string(pressed_) + "] on " +
                                  (waypoint ? waypoint->path() : p.name);
        GameObject* button = o.press.items()[pressed_].get();
        if (!button) {
            engine_.reportFault("DriveLine on " + line_.gameObject().path(), field + " refers to nothing");
            ++pressed_;
            continue;
        }
        // Nothing could ever press it: no wait for it.
        if (!button->getComponent<Button>()) {
            engine_.reportFault("DriveLine on " + line_.gameObject().path(),
                                field + " (" + button->path() + ") carries no Button");
            ++pressed_;
            continue;
        }
        // True on the first frame of each wait, because the counter restarts after every press;
        // the message comes once per button.
        if (phaseFrames_ == 1) report_("waiting at " + p.name + " for " + button->path());
        if (buttons_.pressWhenReady(*button, field)) {
            ++pressed_;
            // Gives the next button its own full waiting time.
            phaseFrames_ = 0;
        } else if (phaseFrames_ > framesOf(o.waitSeconds)) {
            fail(fmt::format("waited {:g} s at {} for {} to be visible and pressable", o.waitSeconds, p.name,
                             button->path()));
        }
        return;
    }
    if (o.holdSeconds > 0) {
        report_(fmt::format("holding at {} for {:g} s", p.name, o.holdSeconds));
        phase_ = Phase::Hold;
        phaseFrames_ = 0;
        return;
    }
    // Looked up afresh, as the truck may have gone during the waits; without one the next leg
    // starts from this waypoint.
    const Scene* scene = engine_.activeScene();
    next(true, scene ? activeTruck(*scene) : nullptr);
}

// --- hands on the truck -------------------------------------------------------------------------

void DriveLineFollower::hold(VehicleController& truck, const VehicleInput& input) {
    // When the active truck changes, the old one's input is cleared first, since driven_ remembers
    // just one truck for the destructor to release.
    auto previous = driven_.lock();
    if (previous && previous.get() != &truck) static_cast<VehicleController&>(*previous).input = {};
    truck.input = input;
    driven_ = truck.weak_from_this();
}

void DriveLineFollower::brake(VehicleController* truck) {
    // Goes through hold, so a truck that was only ever braked is also released at the end. Without
    // a truck there is nothing to do.
    if (truck) hold(*truck, VehicleInput{0, 0, true, false});
}

}  // namespace engine
