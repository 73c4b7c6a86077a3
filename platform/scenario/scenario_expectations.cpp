/*
 * Checks one expectation of a scenario against the running game. check visits the action with a
 * Checker, whose overload reads the live value and compares it with the wanted one. An empty
 * result means that the expectation holds; a text says what was found instead. A missing object or
 * component is a ScenarioError and not a failed expectation. Measured numbers are compared within
 * a tolerance, counts and texts exactly.
 */
#include "platform/scenario/scenario_expectations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/components/animator.h"
#include "platform/physics/physics_body.h"
#include "platform/scenario/ref_resolver.h"
#include "platform/scenario/scenario_error.h"
#include "platform/services/app_services.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"

namespace engine::scenario {

namespace {

// Absolute, not relative: 0.5 and 5000 get the same slack. It serves field values and the camera's
// numbers.
constexpr double kNumberTolerance = 1e-4;
constexpr double kTimeScaleTolerance = 1e-6;

using Outcome = std::optional<std::string>;

const char* yesNo(bool v) {
    return v ? "yes" : "no";
}

std::string number(double v) {
    // Gives the shortest text that reads back as the same double, so a value just outside a
    // tolerance does not look equal to the wanted one.
    return fmt::format("{}", v);
}

// Places and distances come out of the physics with more digits than a person wants to read; seven
// significant digits keep every difference a tolerance can see.
std::string length(double v) {
    // Anything smaller than 1e-9 in size is shown as 0, which also removes a negative zero;
    // 12.3456789 is shown as 12.34568.
    return fmt::format("{:.7g}", std::abs(v) < 1e-9 ? 0.0 : v);
}

std::string vec(const Vec3& v) {
    return "(" + length(v.x) + ", " + length(v.y) + ", " + length(v.z) + ")";
}

// How far apart two angles in degrees are, the short way round.
double angleApart(double a, double b) {
    // 359.5 and 0.5 differ by 359, and the smaller of 359 and 360 - 359 = 1 is the answer. fmod
    // drops whole turns first, so 725 and 5 are 0 apart.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Where the object was found, when the line named it some other way.
std::string at(const GameObject& object, const ObjectRef& ref) {
    // A line that says Player for the object at /World/Player gets " (/World/Player)" added; a
    // line that spelled out the path gets nothing.
    return ref.spelled == object.path() ? std::string() : " (" + object.path() + ")";
}

// The visitor for expectations. resolve_ is built from engine_, so the order in which the members
// are declared matters.
class Checker {
  public:
    explicit Checker(ScenarioSession& session)
        : session_(session), engine_(session.engine()), resolve_(engine_) {}

    Outcome operator()(const expect::Flag& e) {
        using What = expect::Flag::What;
        bool got = false;
        std::string where;
        if (e.object) {
            GameObject& o = resolve_.object(*e.object);
            where = at(o, *e.object);
            // Active is the object's own flag, while Visible is its state in the hierarchy. The
            // four after them read a component, and componentOn throws when the object does not
            // carry it.
            switch (e.what) {
                case What::Active:
                    got = o.activeSelf();
                    break;
                case What::Visible:
                    got = o.activeInHierarchy();
                    break;
                case What::Interactable:
                    got = resolve_.componentOn<Button>(o, "button").interactable;
                    break;
                case What::Drawn:
                    got = resolve_.componentOn<Image>(o, "image").drawn;
                    break;
                case What::Kinematic:
                    got = resolve_.componentOn<Rigidbody>(o, "physics body").isKinematic;
                    break;
                case What::Anim: {
                    Animator& a = resolve_.componentOn<Animator>(o, "animation controller");
                    // An unknown parameter is an error, so a misspelt name cannot pass as a false
                    // value.
                    if (!a.knows(e.parameter))
                        throw ScenarioError("the animation controller on " + o.path() + " has no parameter " +
                                            e.parameter);
                    got = a.GetBool(e.parameter);
                    break;
                }
                default:
                    break;
            }
        } else {
            // Without an object the flag is about the whole game: Quit, or else whether the audio
            // is paused.
            got = e.what == What::Quit ? engine_.app().quitRequested() : engine_.audioPaused();
        }
        if (got == e.want) return std::nullopt;
        return yesNo(got) + where;
    }

    // An empty want means that the key must be absent; a key that exists then fails the line, and
    // its stored number is reported.
    Outcome operator()(const expect::Key& e) {
        const std::string key = resolve_.key(e.key);
        KeyValueStore& store = engine_.store();
        const bool exists = store.KeyExists(key);
        if (!e.want) return exists ? std::optional(std::to_string(store.ReadInt(key))) : std::nullopt;
        // Absence is tested apart from the value, so a missing key is not mistaken for a stored
        // number. The resolved key is added when its {REF} parts made it differ from the words of
        // the line.
        if (!exists) return "absent" + std::string(key != e.key.spelled ? " (key " + key + ")" : "");
        const int got = store.ReadInt(key);
        if (got == *e.want) return std::nullopt;
        return std::to_string(got) + (key != e.key.spelled ? " (key " + key + ")" : "");
    }

    Outcome operator()(const expect::Log& e) {
        // The count has to match exactly, so an extra entry fails the line just as a missing one
        // does.
        const long long got = session_.logCount(e.line);
        if (got == e.count) return std::nullopt;
        return std::to_string(got);
    }

    Outcome operator()(const expect::TimeScale& e) {
        const double got = engine_.timeScale();
        if (std::abs(got - e.want) <= kTimeScaleTolerance) return std::nullopt;
        return number(got);
    }

    Outcome operator()(const expect::Text& e) {
        GameObject& o = resolve_.object(e.object);
        const std::string& got = resolve_.componentOn<Text>(o, "text label").text;
        if (got == e.want) return std::nullopt;
        return quoted(got) + at(o, e.object);
    }

    Outcome operator()(const expect::Banner& e) {
        AdService& ads = engine_.ads();
        const bool got = e.rectangle ? ads.rectangleShown(e.position) : ads.bannerShown(e.position);
        if (got == e.shown) return std::nullopt;
        // Reached only when the state is not the wanted one, so the word names the state found.
        return got ? "shown" : "hidden";
    }

    Outcome operator()(const expect::Interstitials& e) {
        const long long got = session_.interstitials();
        if (got == e.count) return std::nullopt;
        return std::to_string(got);
    }

    Outcome operator()(const expect::AdCalls& e) {
        // The calls are joined in the order the session lists them, so calls a and b are expected
        // as "a; b"; a missing, extra or reordered call fails.
        std::string got;
        for (auto& call : session_.adCalls()) got += (got.empty() ? "" : "; ") + call;
        if (got == e.want) return std::nullopt;
        return quoted(got);
    }

    Outcome operator()(const expect::SceneIndex& e) {
        const int got = engine_.activeSceneIndex();
        if (got == e.buildIndex) return std::nullopt;
        // A negative index stands for no active scene, so there is no name to show.
        if (got < 0) return "no scene loaded";
        return std::to_string(got) + " \"" + engine_.activeSceneName() + "\"";
    }

    Outcome operator()(const expect::Field& e) {
        const Scalar got = resolve_.value(e.field);
        // A wanted number is compared as a double, whichever kind of number the field holds: a
        // whole field holding 3 meets 3 exactly and misses 2.5 by 0.5. The test is written as <=,
        // which is false for NaN, so a NaN in the field fails.
        if (auto* want = std::get_if<double>(&e.want)) {
            double value = 0;
            if (auto* i = std::get_if<long long>(&got))
                value = static_cast<double>(*i);
            else if (auto* d = std::get_if<double>(&got))
                value = *d;
            if (std::abs(value - *want) <= kNumberTolerance) return std::nullopt;
            return number(value);
        }
        // The other kinds must match in type and value, since equality of variants also compares
        // which type is held.
        if (got == e.want) return std::nullopt;
        if (auto* text = std::get_if<std::string>(&got)) return quoted(*text);
        return scalarToText(got);
    }

    Outcome operator()(const expect::Position& e) {
        GameObject& o = resolve_.object(e.object);
        const Vec3 got = o.position();
        // The tolerance is a radius around the point, not a slack for each axis: with 0.1, an
        // object that is off by 0.08 in both x and y is about 0.113 away and fails.
        if (distance(got, e.want) <= e.tolerance) return std::nullopt;
        return vec(got) + at(o, e.object);
    }

    Outcome operator()(const expect::Rotation& e) {
        GameObject& o = resolve_.object(e.object);
        const Vec3 got = o.rotation().eulerAngles();
        const double gotAngles[] = {got.x, got.y, got.z};
        const double wantAngles[] = {e.want.x, e.want.y, e.want.z};
        bool same = true;
        // Each axis is compared the short way round, so 359.5 meets 0 with a tolerance of 1. The
        // angles are those that eulerAngles() gives, which is also the form the failure text
        // shows.
        for (std::size_t i = 0; i < 3; ++i)
            same = same && angleApart(gotAngles[i], wantAngles[i]) <= e.tolerance;
        if (same) return std::nullopt;
        return vec(got) + at(o, e.object);
    }

    Outcome operator()(const expect::VectorField& e) {
        const Scalar got = resolve_.value(e.field);
        const Vec3* v = std::get_if<Vec3>(&got);
        // parseVectorField lets only vector fields through; a value of another kind would be
        // reported as it is.
        if (!v) return scalarToText(got);
        const double gotParts[] = {v->x, v->y, v->z};
        const double wantParts[] = {e.want.x, e.want.y, e.want.z};
        bool same = true;
        // Here the tolerance holds for each component on its own, unlike the single distance used
        // for positions.
        for (std::size_t i = 0; i < 3; ++i)
            same = same && std::abs(gotParts[i] - wantParts[i]) <= e.tolerance;
        if (same) return std::nullopt;
        return vec(*v);
    }

    Outcome operator()(const expect::Near& e) {
        GameObject& a = resolve_.object(e.object);
        GameObject& b = resolve_.object(e.other);
        const double got = distance(a.position(), b.position());
        // An upper limit with the limit itself included; two objects at the same place pass any
        // limit from 0 up.
        if (got <= e.distance) return std::nullopt;
        return "a distance of " + length(got) + " between " + vec(a.position()) + " and " + vec(b.position());
    }

    Outcome operator()(const expect::Same& e) {
        GameObject& a = resolve_.object(e.first);
        GameObject& b = resolve_.object(e.second);
        // Compares addresses, so two objects with equal names still count as different.
        if (&a == &b) return std::nullopt;
        return a.path() + " and " + b.path();
    }

    Outcome operator()(const expect::Scheme& e) {
        const ControlScheme got = engine_.vehicleControls().scheme();
        if (got == e.want) return std::nullopt;
        return toString(got);
    }

    Outcome operator()(const expect::Camera& e) {
        // Without a live camera there are no numbers to compare, so this is an error and not a
        // failed expectation.
        ChaseCamera* camera = ChaseCamera::Instance.get();
        if (!camera) throw ScenarioError("there is no live chase camera");
        // The order must be that of e.want, because the five numbers are compared by position. On
        // a miss all five are reported, not only the one that differs.
        const std::array<double, 5> got{camera->distance, camera->height, camera->pitchAngle,
                                        camera->minimumFOV, camera->maximumFOV};
        bool same = true;
        for (std::size_t i = 0; i < got.size(); ++i)
            same = same && std::abs(got[i] - e.want[i]) <= kNumberTolerance;
        if (same) return std::nullopt;
        return fmt::format("{} {} {} {} {}", got[0], got[1], got[2], got[3], got[4]);
    }

    Outcome operator()(const expect::Opened& e) {
        // One match is enough, whatever else was opened. On a miss the links that were opened are
        // listed, so a near match can be seen.
        if (session_.opened(e.url)) return std::nullopt;
        std::string links;
        for (auto& link : session_.openedLinks()) links += (links.empty() ? "" : ", ") + quoted(link);
        return links.empty() ? "no link opened" : "only " + links;
    }

    // std::visit must be able to pass commands too, as Action holds both kinds. The constraint
    // leaves expectations out, so one without an overload of its own fails to compile and does not
    // end up here.
    template <class C>
    requires(!std::is_base_of_v<expect::Expectation, C>) Outcome operator()(const C&) {
        throw ScenarioError("a command is not an expectation");
    }

  private:
    ScenarioSession& session_;
    Engine& engine_;
    RefResolver resolve_;
};

}  // namespace

std::optional<std::string> check(const Action& action, ScenarioSession& session) {
    return std::visit(Checker(session), action);
}

}  // namespace engine::scenario
