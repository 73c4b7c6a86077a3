// Reading the input lines of a scenario: what each line becomes, and the causes given for
// lines that cannot be read.

#include <gtest/gtest.h>

#include "platform/scenario/scenario_error.h"
#include "platform/scenario/scenario_parser.h"
#include "unit/scenario/line_reading.h"

namespace {

using namespace engine::scenario;
using engine::input::InputEvent;
using engine::input::PadAxis;
using engine::input::PadButton;

using scenario_test::failureOf;
using scenario_test::parse;

// For lines that become a single input event. std::get throws if the line was read as another
// command, such as a key hold or a tap, so a wrong kind fails the test rather than giving a bogus
// event.
InputEvent eventOf(const std::string& line) {
    return std::get<command::InputChange>(parse(line)).event;
}

TEST(InputLines, ReadAsTheEventsTheyName) {
    const auto hold = std::get<command::HoldKey>(parse("key escape 1.5"));
    EXPECT_EQ(hold.key, "Escape");  // SDL's spelling, whatever the case written
    EXPECT_EQ(hold.seconds, 1.5);
    // The quotes keep a name with a space together as one word, and a hold of 0 seconds is
    // accepted.
    EXPECT_EQ(std::get<command::HoldKey>(parse("key \"left shift\" 0")).key, "Left Shift");
    // 1280 is the right edge of the 1280x720 screen and still counts as on it; 1281 is refused
    // below.
    const auto tap = std::get<command::Tap>(parse("tap 1280 0"));
    EXPECT_EQ(tap.x, 1280);
    const auto swipe = std::get<command::Swipe>(parse("swipe 10 20 30 40 0.5"));
    EXPECT_EQ(swipe.y2, 40);
    EXPECT_EQ(swipe.seconds, 0.5);

    EXPECT_EQ(eventOf("keydown w").key, "W");
    EXPECT_EQ(eventOf("keyup Return").kind, InputEvent::Kind::KeyUp);
    const InputEvent down = eventOf("pointerdown 100 200 3");
    EXPECT_EQ(down.kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down.finger, 3);
    EXPECT_EQ(down.y, 200);
    // Without a finger ID the event belongs to finger 0.
    EXPECT_EQ(eventOf("pointermove 1 2").finger, 0);
    EXPECT_EQ(eventOf("pointerup").kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(eventOf("pointerup 2").finger, 2);
    const InputEvent axis = eventOf("pad leftx -0.5");
    EXPECT_EQ(axis.kind, InputEvent::Kind::PadAxisMoved);
    EXPECT_EQ(axis.axis, PadAxis::LeftX);
    // Exact comparison works because -0.5 has an exact binary form.
    EXPECT_EQ(axis.value, -0.5);
    const InputEvent button = eventOf("pad dpdown 1");
    EXPECT_EQ(button.button, PadButton::DpadDown);
    // Buttons share the value field with the axes: 1 is down and 0 is up.
    EXPECT_EQ(button.value, 1);
}

// The causes are compared word for word, so changing a message, a limit or the list of names in it
// means changing this table.
TEST(InputLines, MalformedLinesSayWhy) {
    struct Case {
        const char* line;
        const char* cause;
    };
    // Several rows sit just outside a limit: 1281 on a width of 1280, 86401 seconds against 86400,
    // finger 10 where 9 is the last. The message repeats the number as it was written, so 1e9 is
    // not spelled out. Stick axes run from -1 to 1 but triggers only from 0 to 1, which is why
    // -0.1 is refused for a trigger while -0.5 is fine for leftx.
    const Case cases[] = {
        {"key Up", "too few words; usage: key NAME S"},
        {"key Jump 1",
         "no key named Jump (SDL key names: Up, Down, Left, Right, W, A, S, D, Space, Escape, H, "
         "Return, Tab, ...)"},
        {"key Up -1", "S must not be negative, not -1"},
        {"key Up 86401", "S 86401 is beyond the limit of 86400 seconds (a day) for one line"},
        {"tap 1281 10", "X must lie on the 1280x720 screen (0 to 1280), not 1281"},
        {"tap 10 -1", "Y must lie on the 1280x720 screen (0 to 720), not -1"},
        {"tap 10", "too few words; usage: tap X Y"},
        {"swipe 0 0 10 900 1", "Y2 must lie on the 1280x720 screen (0 to 720), not 900"},
        {"swipe 0 0 10 10 1e9", "S 1e9 is beyond the limit of 86400 seconds (a day) for one line"},
        {"keydown", "too few words; usage: keydown NAME"},
        {"pointerdown 10 10 10", "the finger ID must be 0 to 9, not 10"},
        {"pointermove 10 10 -1", "the finger ID must be 0 to 9, not -1"},
        {"pointerup 1 2", "too many words; usage: pointerup [ID]"},
        {"pad leftx 1.5", "the leftx value must lie between -1 and 1, not 1.5"},
        {"pad triggerleft -0.1", "the triggerleft value must lie between 0 and 1, not -0.1"},
        {"pad a 2", "a gamepad button is 1 (down) or 0 (up), not 2"},
        {"pad rightx 0",
         "no gamepad control rightx (axes leftx, lefty, triggerleft, triggerright; buttons a, b, x, "
         "y, start, back, dpup, dpdown, dpleft, dpright, leftshoulder, rightshoulder, leftstick, "
         "rightstick)"},
    };
    // The line is added to the message because the cause alone does not tell which row failed.
    for (const Case& c : cases) EXPECT_EQ(failureOf(c.line), c.cause) << c.line;
}

}  // namespace
