/*
 * Plays input lines by pushing events into the engine's input and running frames of fixed length,
 * so that the game hears them. Holding, tapping and swiping move the game forward; a single input
 * change only queues its event, and later frames hear it. An event has to be pushed before the
 * frame that should react to it.
 */
#include "platform/scenario/input_commands.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_system.h"

namespace engine::scenario {

namespace {

using input::InputEvent;

void frames(Engine& engine, long long count) {
    for (long long i = 0; i < count; ++i) engine.runFrame(Engine::kFrameSeconds);
}

// A held key or a swipe lasts at least the one frame that hears it.
long long framesOf(double seconds) {
    // Half a second gives 30 frames; 0.001 s rounds to 0 and is raised to 1.
    return std::max(1LL, std::llround(seconds * 60.0));
}

}  // namespace

void performInput(const command::HoldKey& line, ScenarioSession& session) {
    Engine& engine = session.engine();
    input::inputOf(engine).push(InputEvent::keyDown(line.key));
    frames(engine, framesOf(line.seconds));
    // No frame follows here, so the release waits for the next frame that runs.
    input::inputOf(engine).push(InputEvent::keyUp(line.key));
}

void performInput(const command::Tap& line, ScenarioSession& session) {
    Engine& engine = session.engine();
    input::inputOf(engine).push(InputEvent::pointer(InputEvent::Kind::PointerDown, 0, line.x, line.y));
    // Press and release get a frame each, so they do not arrive in the same one.
    frames(engine, 1);
    input::inputOf(engine).push(InputEvent::pointer(InputEvent::Kind::PointerUp, 0, line.x, line.y));
    frames(engine, 1);
}

void performInput(const command::Swipe& line, ScenarioSession& session) {
    Engine& engine = session.engine();
    input::inputOf(engine).push(InputEvent::pointer(InputEvent::Kind::PointerDown, 0, line.x1, line.y1));
    const long long steps = framesOf(line.seconds);
    // Starts at 1 because the press already stands at the start point. With 4 steps t is 0.25,
    // 0.5, 0.75 and 1, so the last move reaches the end point before the release.
    for (long long i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(steps);
        input::inputOf(engine).push(InputEvent::pointer(InputEvent::Kind::PointerMove, 0,
                                                        line.x1 + (line.x2 - line.x1) * t,
                                                        line.y1 + (line.y2 - line.y1) * t));
        frames(engine, 1);
    }
    input::inputOf(engine).push(InputEvent::pointer(InputEvent::Kind::PointerUp, 0, line.x2, line.y2));
    frames(engine, 1);
}

void performInput(const command::InputChange& line, ScenarioSession& session) {
    input::inputOf(session.engine()).push(line.event);
}

}  // namespace engine::scenario
