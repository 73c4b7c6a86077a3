/*
 * Carries out one scenario command on the running game. perform visits the action with a
 * Performer, whose overload for that command resolves the names to live objects and then calls the
 * engine, the session or a component. Calls that can fail hand back an optional error text, which
 * is thrown on as ScenarioError.
 */
#include "platform/scenario/scenario_commands.h"

#include "platform/core/vehicle_driver.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_system.h"
#include "platform/scenario/input_commands.h"
#include "platform/scenario/object_printer.h"
#include "platform/scenario/ref_resolver.h"
#include "platform/scenario/scenario_error.h"
#include "platform/services/interruption.h"
#include "platform/ui/widgets.h"

namespace engine::scenario {

namespace {

// A build may have no driver, so both driving commands ask here and never handle a null one
// themselves.
VehicleDriver& driver() {
    VehicleDriver* d = defaultVehicleDriver();
    if (!d) throw ScenarioError("driving is not available in this build: it has no vehicle controller");
    return *d;
}

// The visitor for commands. Members are initialised in the order of their declaration and resolve_
// is built from engine_, so engine_ must stay declared before it.
class Performer {
  public:
    explicit Performer(ScenarioSession& session)
        : session_(session), engine_(session.engine()), resolve_(engine_) {}

    void operator()(const command::Load& c) {
        if (auto error = engine_.loadSceneNow(c.buildIndex))
            throw ScenarioError("scene " + std::to_string(c.buildIndex) + " cannot be loaded: " + *error);
        // The recorder, if there is one, hears of the scene only after the load has succeeded; a
        // failed load has already thrown.
        if (auto* recorder = input::inputOf(engine_).recorder()) recorder->sceneLoaded(c.buildIndex);
    }

    void operator()(const command::RunFrames& c) {
        // An interruption ends the line between frames; the runner then ends the run.
        for (long long i = 0; i < c.frames && !interruptingSignal(); ++i)
            engine_.runFrame(Engine::kFrameSeconds);
    }

    void operator()(const command::Restart&) { session_.restart(); }

    // The {REF} parts of the key are resolved at this moment, so they take the names the objects
    // have now.
    void operator()(const command::StoreWrite& c) { engine_.store().WriteInt(resolve_.key(c.key), c.value); }

    void operator()(const command::SetField& c) { resolve_.setValue(c.field, c.value); }

    // Calls press() directly, without any pointer event, so the conditions for pressing are
    // checked here first: the object carries a button, is active in the hierarchy, and the button
    // is interactable.
    void operator()(const command::Press& c) {
        GameObject& object = resolve_.object(c.button);
        Button& button = resolve_.componentOn<Button>(object, "button");
        if (!object.activeInHierarchy())
            throw ScenarioError("the button on " + object.path() + " is not active in the hierarchy");
        if (!button.interactable)
            throw ScenarioError("the button on " + object.path() + " is not interactable");
        button.press();
    }

    // The named owner or the class rule picks the script. The engine is then given that script's
    // object and the names of class and operation, not the script itself.
    void operator()(const command::Call& c) {
        // The script is found first, so a miss reads as a scenario error rather than a data fault.
        Component& script = resolve_.script(*c.operation.cls, c.operation.owner);
        if (auto error = engine_.invokeOperation(&script.gameObject(), c.operation.cls->name(),
                                                 c.operation.op->name, c.arg, "scenario"))
            throw ScenarioError(*error);
    }

    void operator()(const command::Contact& c) {
        GameObject& receiver = resolve_.object(c.receiver, true);
        GameObject& other = resolve_.object(c.other, true);
        switch (c.kind) {
            case command::Contact::Kind::Enter:
                engine_.deliverTriggerEnter(receiver, other);
                break;
            case command::Contact::Kind::Exit:
                engine_.deliverTriggerExit(receiver, other);
                break;
            case command::Contact::Kind::Collide:
                engine_.deliverCollision(receiver, other);
                break;
        }
    }

    void operator()(const command::SetActive& c) { resolve_.object(c.object).SetActive(c.active); }

    void operator()(const command::Place& c) {
        GameObject& object = resolve_.object(c.object, true);
        object.setPosition(c.position);
        // A yaw replaces the whole rotation, with the other two angles set to 0. Without one the
        // object keeps the rotation it had.
        if (c.yaw) object.setRotation(Quat::euler(0, *c.yaw, 0));
        // Comes after both changes, so the physics is told once the pose is final. A game without
        // a physics system skips it.
        if (PhysicsSystem* physics = engine_.physics()) physics->teleported(object);
    }

    void operator()(const command::Drag& c) {
        engine_.deliverDrag(resolve_.object(c.object), PointerDrag{c.pressX, c.pointerX});
    }

    void operator()(const command::Drive& c) {
        if (auto error = driver().drive(engine_, c.throttle, c.steer, c.seconds)) throw ScenarioError(*error);
    }

    void operator()(const command::Autodrive& c) {
        // The driver is asked for first, so a build without one says so before the target is
        // looked up.
        VehicleDriver& d = driver();
        GameObject& target = resolve_.object(c.target);
        // Held for the drive: the target may be destroyed on the way, which ends the drive, not the memory.
        auto keep = target.shared_from_this();
        if (auto error = d.autodrive(engine_, target, c.seconds)) throw ScenarioError(*error);
    }

    void operator()(const command::Print& c) { printObject(session_.out(), resolve_.object(c.object)); }

    void operator()(const command::ClearLog&) { session_.clearLog(); }
    void operator()(const command::ClearAds&) { session_.clearAds(); }

    // The player's input, through the game's own input path.
    void operator()(const command::HoldKey& c) { performInput(c, session_); }
    void operator()(const command::Tap& c) { performInput(c, session_); }
    void operator()(const command::Swipe& c) { performInput(c, session_); }
    void operator()(const command::InputChange& c) { performInput(c, session_); }
    void operator()(const command::Screenshot& c) {
        // The host leaves this function empty when there is no window to capture.
        const auto& shoot = session_.host().screenshot;
        if (!shoot)
            throw ScenarioError(
                "screenshot needs the game's window, and this run is headless: run the scenario "
                "without --headless (without a display, under xvfb-run -a or with "
                "SDL_VIDEODRIVER=offscreen)");
        if (auto error = shoot(engine_, c.file)) throw ScenarioError("screenshot " + c.file + ": " + *error);
    }

    // std::visit needs an overload for each type in Action, which holds expectations as well. The
    // constraint keeps this one from swallowing a command that has no overload of its own: that
    // fails to compile instead.
    template <class E>
    requires std::is_base_of_v<expect::Expectation, E>
    void operator()(const E&) { throw ScenarioError("an expectation is not a command"); }

  private:
    ScenarioSession& session_;
    Engine& engine_;
    RefResolver resolve_;
};

}  // namespace

void perform(const Action& action, ScenarioSession& session) {
    // Each action gets a new Performer, so the engine reference is taken from the session afresh
    // and not kept from line to line.
    std::visit(Performer(session), action);
}

}  // namespace engine::scenario
