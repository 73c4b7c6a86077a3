/*
 * Refreshes the driving display once a frame from the active truck, the labels other code writes
 * and a cached list of map marks. Update renews that list at intervals, writes the truck's
 * readouts, styles the countdown and points labels, then picks one target that serves both the
 * distance readout and the minimap. The cache holds weak references, so each use must lock them
 * and test whether the object is active. With no truck the speed reads zero, the gear reads N and
 * no target is chosen.
 */
#include "play/DriveHud.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/ui/hud_widgets.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"

namespace game {

REGISTER_CLASS(DriveHud) {
    c.field("speedText", &DriveHud::speedText)
        .field("speedDial", &DriveHud::speedDial)
        .field("dialKmh", &DriveHud::dialKmh)
        .field("gearText", &DriveHud::gearText)
        .field("engineIcon", &DriveHud::engineIcon)
        .field("levelText", &DriveHud::levelText)
        .field("levels", &DriveHud::levels)
        .field("levelTitle", &DriveHud::levelTitle)
        .field("timerText", &DriveHud::timerText)
        .field("warnSeconds", &DriveHud::warnSeconds)
        .field("pointsText", &DriveHud::pointsText)
        .field("distanceText", &DriveHud::distanceText)
        .field("distancePanel", &DriveHud::distancePanel)
        .field("minimap", &DriveHud::minimap)
        .field("mapRoot", &DriveHud::mapRoot);
}

namespace {

// Marks are looked for again this often: a level shown or a checkpoint revealed shows up on the map
// within a second, at the cost of one walk of the level's objects.
constexpr int kCollectEvery = 30;

// Gives null both for an empty reference and for an object without the component, so each readout
// can be left out of a scene independently.
template <class C>
C* part(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* object = ref.get();
    return object ? object->getComponent<C>() : nullptr;
}

// Assigns only when the text differs, so an unchanged label is not written every frame.
void setText(const engine::Ref<engine::GameObject>& ref, const std::string& text) {
    if (auto* label = part<engine::Text>(ref); label && label->text != text) label->text = text;
}

// Heading in degrees on the ground plane: 0 towards +z, 90 towards +x.
double yawOf(const engine::GameObject& object) {
    const engine::Vec3 f = object.forward();
    return std::atan2(f.x, f.z) * 180 / std::numbers::pi;
}

// Collects the starting object too if it is marked, and does not test for activity. The users of
// the marks do that each frame, so a collected mark that is switched off drops out at once,
// without waiting for the next walk.
void walk(const std::shared_ptr<engine::GameObject>& object,
          std::vector<std::shared_ptr<engine::GameObject>>& out) {
    if (object->getComponent<engine::MapMark>()) out.push_back(object);
    for (const auto& child : object->children()) walk(child, out);
}

}  // namespace

void DriveHud::collectMarks() {
    // Clearing before the root is checked means an empty mapRoot leaves neither roads nor targets.
    marks_.clear();
    engine::GameObject* root = mapRoot.get();
    if (!root) return;
    std::vector<std::shared_ptr<engine::GameObject>> found;
    walk(std::static_pointer_cast<engine::GameObject>(root->shared_from_this()), found);
    for (const auto& object : found) {
        const auto* mark = object->getComponent<engine::MapMark>();
        if (mark->kind != "road" && mark->kind != "target") {
            // Said once for each wrong kind (a template's mistake repeats in every copy); the map
            // goes on without those marks.
            if (faulted_.insert(mark->kind).second)
                engine().reportFault("DriveHud on " + gameObject().path(),
                                     "MapMark.kind of " + object->path() +
                                         " (and any other mark of that kind) is \"" + mark->kind +
                                         "\"; it must be \"road\" or \"target\"");
            continue;
        }
        // The mark keeps only a weak reference, so the list never holds a destroyed object alive
        // between walks.
        Mark m{object, mark->kind == "road", mark->order, 0, 0};
        if (m.road) {
            const auto* box = object->getComponent<engine::BoxCollider>();
            if (!box) continue;  // a road without a footprint has nothing to draw
            // Half extents, made positive: a box 8 wide and 20 long gives 4 and 10.
            m.halfWidth = std::abs(box->size.x) / 2;
            m.halfLength = std::abs(box->size.z) / 2;
        }
        marks_.push_back(std::move(m));
    }
}

// The lowest order wins, and distance over the ground only settles ties. With order 2 at 5 m,
// order 1 at 80 m and order 1 at 30 m, the last is chosen. Returns null when no active target is
// left. The pointer is not owning, and Update uses it only within the same frame.
const engine::GameObject* DriveHud::nextTarget(const engine::Vec3& from) const {
    const engine::GameObject* best = nullptr;
    int bestOrder = std::numeric_limits<int>::max();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Mark& m : marks_) {
        auto object = m.object.lock();
        if (m.road || !object || !object->activeInHierarchy()) continue;
        const engine::Vec3 p = object->position();
        const double d = std::hypot(p.x - from.x, p.z - from.z);
        if (m.order < bestOrder || (m.order == bestOrder && d < bestDistance)) {
            best = object.get();
            bestOrder = m.order;
            bestDistance = d;
        }
    }
    return best;
}

void DriveHud::Update() {
    // Unscaled time keeps the warning beat and the points' pulse at real speed when game time is
    // slowed or stopped.
    const double dt = engine().time().unscaledDeltaTime;
    // The counter starts at 0, so the first Update collects at once, and after that every
    // thirtieth one does.
    if (--framesToCollect_ <= 0) {
        collectMarks();
        framesToCollect_ = kCollectEvery;
    }
    const engine::Scene* scene = engine().activeScene();
    const engine::VehicleController* truck = scene ? engine::activeTruck(*scene) : nullptr;

    const double kmh = truck ? truck->speedKmh() : 0;
    setText(speedText, hud::speedReadout(kmh));
    // Reversing fills the dial as well: with dialKmh at 100, -50 km/h gives 0.5 and 130 gives 1. A
    // dialKmh below 1 counts as 1, which avoids dividing by zero.
    if (auto* dial = part<engine::Dial>(speedDial))
        dial->value = std::clamp(std::abs(kmh) / std::max(1.0, dialKmh), 0.0, 1.0);
    setText(gearText, truck ? truck->gearName() : "N");
    if (auto* icon = part<engine::Image>(engineIcon)) {
        const bool running = truck && truck->engineRunning();
        icon->sprite = running ? "EngineOn" : "EngineOff";
        icon->color = running ? engine::Vec3{0.35, 0.95, 0.45} : engine::Vec3{0.6, 0.6, 0.62};
    }

    // The level's number is the active root's place among its siblings, counting inactive ones: if
    // the third child is the first active one, the label reads "Level 3" with the default title.
    // Reordering the roots renumbers the levels. With none active the label keeps its text.
    if (engine::GameObject* roots = levels.get()) {
        std::size_t i = 0;
        for (const auto& child : roots->children()) {
            if (child->activeSelf()) {
                setText(levelText, levelTitle + " " + std::to_string(i + 1));
                break;
            }
            ++i;
        }
    }

    if (auto* timer = part<engine::Text>(timerText)) {
        beat_ += dt;
        timer->color = hud::countdownColour(hud::shownSeconds(timer->text), warnSeconds, beat_);
    }
    if (auto* points = part<engine::Text>(pointsText)) {
        // The pulse must take in this frame's text and time before its scale and colour are read.
        pulse_.follow(points->text, dt);
        points->scale = pulse_.scale();
        points->color = pulse_.colour();
    }

    // A target exists only when there is a truck, which is why the distance code below uses the
    // truck without testing it again.
    const engine::GameObject* target = truck ? nextTarget(truck->gameObject().position()) : nullptr;
    if (engine::GameObject* panel = distancePanel.get(); panel && panel->activeSelf() != (target != nullptr))
        panel->SetActive(target != nullptr);
    if (target) {
        const engine::Vec3 a = truck->gameObject().position(), b = target->position();
        setText(distanceText, hud::distanceReadout(std::hypot(b.x - a.x, b.z - a.z)));
    }

    if (auto* map = part<engine::Minimap>(minimap)) {
        map->hasTruck = truck != nullptr;
        if (truck) {
            const engine::Vec3 p = truck->gameObject().position();
            map->truckX = p.x;
            map->truckZ = p.z;
            map->truckYaw = yawOf(truck->gameObject());
        }
        map->hasTarget = target != nullptr;
        if (target) {
            map->targetX = target->position().x;
            map->targetZ = target->position().z;
        }
        // The roads are rebuilt each frame from the cached marks, so their current position,
        // heading and activity count; only the footprint sizes date from the last walk.
        map->roads.clear();
        for (const Mark& m : marks_) {
            auto object = m.object.lock();
            if (!m.road || !object || !object->activeInHierarchy()) continue;
            const engine::Vec3 p = object->position();
            map->roads.push_back({p.x, p.z, m.halfWidth, m.halfLength, yawOf(*object)});
        }
    }
}

}  // namespace game
