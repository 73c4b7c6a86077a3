// Reading the input lines of a scenario.

#include "platform/scenario/input_line_parser.h"

#include "platform/input/input_names.h"
#include "platform/scenario/line_arguments.h"
#include "platform/scenario/scenario_error.h"
#include "platform/scenario/words.h"

namespace engine::scenario {

namespace {

using input::InputEvent;

std::string keyName(const Token& word) {
    // The name handed back is used, not the word as typed, so events carry one spelling for a key.
    if (auto name = input::canonicalKeyName(word.text)) return *name;
    throw ScenarioError(
        "no key named " + word.text +
        " (SDL key names: Up, Down, Left, Right, W, A, S, D, Space, Escape, H, Return, Tab, ...)");
}

double coordinate(const Token& word, const char* what, double limit) {
    const double v = parseNumber(word, what);
    // Both ends are allowed: a coordinate equal to the limit passes.
    if (v < 0 || v > limit)
        throw ScenarioError(std::string(what) + " must lie on the 1280x720 screen (0 to " +
                            std::to_string(static_cast<int>(limit)) + "), not " + word.text);
    return v;
}

std::int64_t finger(const Arguments& a, std::size_t at) {
    // Without an ID the event belongs to finger 0, the one that tap and swipe also press with.
    if (!a.has(at)) return 0;
    const long long id = parseInteger(a[at], "the finger ID");
    if (id < 0 || id > kMaxFinger) throw ScenarioError("the finger ID must be 0 to 9, not " + a[at].text);
    return id;
}

InputEvent padEvent(const Token& control, const Token& value) {
    // Axis names are tried before button names, and the control decides how the value is read: a
    // fraction for an axis, a whole number for a button.
    if (auto axis = input::padAxisNamed(control.text)) {
        const double v = parseNumber(value, "the axis value");
        // A trigger rests at 0 and a stick axis in the middle of its range, so -0.5 is fine for
        // leftx and refused for triggerleft.
        const double low = input::isTrigger(*axis) ? 0 : -1;
        if (v < low || v > 1)
            throw ScenarioError(std::string("the ") + input::nameOf(*axis) + " value must lie between " +
                                (low < 0 ? "-1" : "0") + " and 1, not " + value.text);
        return InputEvent::padAxis(0, *axis, v);
    }
    if (auto button = input::padButtonNamed(control.text)) {
        const long long v = parseInteger(value, "the button value");
        if (v != 0 && v != 1)
            throw ScenarioError("a gamepad button is 1 (down) or 0 (up), not " + value.text);
        return InputEvent::padButton(0, *button, v == 1);
    }
    throw ScenarioError("no gamepad control " + control.text +
                        " (axes leftx, lefty, triggerleft, triggerright; buttons a, b, x, y, start, back, "
                        "dpup, dpdown, dpleft, dpright, leftshoulder, rightshoulder, leftstick, "
                        "rightstick)");
}

}  // namespace

// Gives nothing when the first word is no input command, so the caller can try other kinds of
// line; a known command with bad words throws instead. The line must have at least one word, since
// w[0] is read unchecked.
std::optional<Action> parseInputCommand(const Words& w) {
    const std::string& name = w[0].text;
    if (name == "key") {
        Arguments a(w, 1, "key NAME S");
        a.count(2);
        // The key is read before the seconds, so with both wrong the key is the one reported.
        return command::HoldKey{keyName(a[0]), lineSeconds(a[1], "S")};
    }
    if (name == "tap") {
        Arguments a(w, 1, "tap X Y");
        a.count(2);
        return command::Tap{coordinate(a[0], "X", kScreenWidth), coordinate(a[1], "Y", kScreenHeight)};
    }
    if (name == "swipe") {
        Arguments a(w, 1, "swipe X1 Y1 X2 Y2 S");
        a.count(5);
        return command::Swipe{coordinate(a[0], "X1", kScreenWidth), coordinate(a[1], "Y1", kScreenHeight),
                              coordinate(a[2], "X2", kScreenWidth), coordinate(a[3], "Y2", kScreenHeight),
                              lineSeconds(a[4], "S")};
    }
    if (name == "keydown" || name == "keyup") {
        Arguments a(w, 1, name + " NAME");
        a.count(1);
        const std::string key = keyName(a[0]);
        // Only the event is made, with no duration: the key stays down until a keyup line, and the
        // frames in between come from other lines.
        return command::InputChange{name == "keydown" ? InputEvent::keyDown(key) : InputEvent::keyUp(key)};
    }
    if (name == "pointerdown" || name == "pointermove") {
        Arguments a(w, 1, name + " X Y [ID]");
        a.count(2, 3);
        const auto kind =
            name == "pointerdown" ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerMove;
        // The optional ID stands last on the line, hence index 2, though the event takes it before
        // the coordinates.
        return command::InputChange{InputEvent::pointer(
            kind, finger(a, 2), coordinate(a[0], "X", kScreenWidth), coordinate(a[1], "Y", kScreenHeight))};
    }
    if (name == "pointerup") {
        Arguments a(w, 1, "pointerup [ID]");
        a.count(0, 1);
        // The ID is the only word here, so it is at index 0. The line gives no place for the
        // release, and 0, 0 fills those arguments.
        return command::InputChange{InputEvent::pointer(InputEvent::Kind::PointerUp, finger(a, 0), 0, 0)};
    }
    if (name == "pad") {
        Arguments a(w, 1, "pad NAME VALUE");
        a.count(2);
        return command::InputChange{padEvent(a[0], a[1])};
    }
    // What a phone or a desktop does to the game beyond the player's hands: taken away (the page
    // hidden, the window minimised) and back, and the phone's tilt in degrees.
    if (name == "away" || name == "back") {
        Arguments a(w, 1, name);
        a.count(0);
        // Neither event carries a value, which is why a further word on the line is refused.
        return command::InputChange{name == "away" ? InputEvent::takenAway() : InputEvent::cameBack()};
    }
    if (name == "tilt") {
        Arguments a(w, 1, "tilt DEGREES");
        a.count(1);
        const double degrees = parseNumber(a[0], "the tilt");
        // Both ends are allowed, so 180 and -180 pass as different values though they are the same
        // angle.
        if (degrees < -180 || degrees > 180)
            throw ScenarioError("the tilt must lie between -180 and 180 degrees, not " + a[0].text);
        return command::InputChange{InputEvent::tilted(degrees)};
    }
    // Not an error at this point: the word may belong to another kind of scenario line.
    return std::nullopt;
}

}  // namespace engine::scenario
