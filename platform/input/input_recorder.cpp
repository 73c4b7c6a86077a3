/*
 * Turns the input events of each frame into script lines and counts the frames between them. A
 * frame's events are written before that frame is counted, so a `step N` line runs the frame that
 * took in the lines above it. Scene loads and restarts first write out the pending count, which
 * keeps them in order with the frames. Finished lines go through one place that stores them and
 * tells the sink.
 */
#include "platform/input/input_recorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "platform/core/number_chars.h"
#include "platform/input/input_names.h"

namespace engine::input {

namespace {

constexpr double kLineWidth = 1280;
constexpr double kLineHeight = 720;
constexpr std::int64_t kLastFinger = 9;

// The shortest text that reads back as the same double, so a replay hears exactly the same value.
std::string exact(double value) {
    return doubleToChars(value);
}

std::string onLineScreen(double pixels, int screenPixels, double linePixels) {
    // A screen already as wide or high as the script's keeps its exact value, and a size of zero
    // or less is never divided by. Otherwise x = 960 on a 1920 pixel wide screen becomes 960 *
    // 1280 / 1920 = 640.
    const double scaled = screenPixels == static_cast<int>(linePixels) || screenPixels <= 0
                              ? pixels
                              : pixels * linePixels / screenPixels;
    return exact(std::clamp(scaled, 0.0, linePixels));
}

// A key as a scenario line names it ("Left Shift" in quotes); nothing for a key those lines do not know.
std::optional<std::string> keyWord(const std::string& key) {
    auto name = canonicalKeyName(key);
    if (!name) return std::nullopt;
    return name->find(' ') == std::string::npos ? *name : "\"" + *name + "\"";
}

// Finger 0 is left unnamed, so its lines end after the position, or after the bare `pointerup`.
std::string fingerSuffix(std::int64_t finger) {
    return finger == 0 ? "" : " " + std::to_string(finger);
}

}  // namespace

void InputRecorder::frameTookIn(const std::vector<InputEvent>& events, ui::ScreenSize screen) {
    // Frames before this one must be stepped before its events appear. Two empty frames, one with
    // a key press and one more empty give `step 2`, the key line, then a pending count of 2.
    if (!events.empty()) flushFrames();
    for (const InputEvent& event : events) write(event, screen);
    ++unwritten_;
}

void InputRecorder::sceneLoaded(int buildIndex) {
    flushFrames();
    add("load " + std::to_string(buildIndex));
}

void InputRecorder::restarted() {
    flushFrames();
    add("restart");
}

void InputRecorder::add(std::string line) {
    lines_.push_back(std::move(line));
    // The text has been moved into lines_, so the sink is given the stored copy.
    if (lineSink_) lineSink_(lines_.back());
}

std::string InputRecorder::script(const std::vector<std::string>& prints) const {
    std::string text = "# A recorded session: truckgame --headless --scenario FILE plays it again.\n";
    for (const std::string& line : lines_) text += line + "\n";
    // Pending frames are added to the text only, not to lines_, and the count stays as it is, so
    // asking for the script midway does not change what is recorded later.
    if (unwritten_ > 0) text += "step " + std::to_string(unwritten_) + "\n";
    for (const std::string& ref : prints) text += "print " + ref + "\n";
    return text;
}

void InputRecorder::flushFrames() {
    // With no frames pending nothing is written, so `step 0` never appears.
    if (unwritten_ > 0) add("step " + std::to_string(unwritten_));
    unwritten_ = 0;
}

void InputRecorder::write(const InputEvent& event, ui::ScreenSize screen) {
    using Kind = InputEvent::Kind;
    const bool pointer =
        event.kind == Kind::PointerDown || event.kind == Kind::PointerMove || event.kind == Kind::PointerUp;
    // Only pointer ids 0 to 9 get a line; the check leaves key and pad events alone.
    if (pointer && (event.finger < 0 || event.finger > kLastFinger)) return;
    const std::string at = pointer ? onLineScreen(event.x, screen.width, kLineWidth) + " " +
                                         onLineScreen(event.y, screen.height, kLineHeight)
                                   : std::string();
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (auto key = keyWord(event.key))
                add((event.kind == Kind::KeyDown ? "keydown " : "keyup ") + *key);
            break;
        case Kind::PointerDown:
            add("pointerdown " + at + fingerSuffix(event.finger));
            break;
        case Kind::PointerMove:
            add("pointermove " + at + fingerSuffix(event.finger));
            break;
        case Kind::PointerUp:
            // A release carries no position, as InputSystem::pointerUp works from the finger's
            // last known one.
            add("pointerup" + fingerSuffix(event.finger));
            break;
        case Kind::PadAxisMoved:
            // Triggers are held to 0..1 and sticks to -1..1, so a trigger value of -0.2 is written
            // as 0.
            add(std::string("pad ") + nameOf(event.axis) + " " +
                exact(std::clamp(event.value, isTrigger(event.axis) ? 0.0 : -1.0, 1.0)));
            break;
        case Kind::PadButtonChanged:
            // Half way counts as down, the same threshold InputSystem::padButton uses.
            add(std::string("pad ") + nameOf(event.button) + (event.value >= 0.5 ? " 1" : " 0"));
            break;
        case Kind::FocusLost:
            // No line can lose the focus: the reader of a replay that goes its own way learns why.
            add("# the window lost focus here (a running level pauses); the replay does not");
            break;
        case Kind::TakenAway:
            add("away");
            break;
        case Kind::CameBack:
            add("back");
            break;
        case Kind::Tilted:
            add("tilt " + exact(std::clamp(event.value, -180.0, 180.0)));
            break;
        // These add no line, but the frame that took them in is still counted.
        case Kind::PadAdded:
        case Kind::PadRemoved:
            break;
    }
}

}  // namespace engine::input
