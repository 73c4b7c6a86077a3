/*
 * Turns an object about the rotation captured in Awake; each Update starts from that rest, not the
 * current pose, so turns never accumulate.
 */
#include "platform/components/swing.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(Swing) {
    c.field("euler", &Swing::euler).field("seconds", &Swing::seconds).field("phase", &Swing::phase);
}

void Swing::Awake() {
    rest_ = gameObject().localRotation();
}

void Swing::OnEnable() {
    time_ = 0;
    gameObject().setLocalRotation(rest_);
}

void Swing::Update() {
    if (seconds <= 0) return;
    time_ += engine().time().deltaTime;
    // With seconds 2 and phase 0.25, time 0 gives sin(pi/2) = 1, the full turn.
    const double turn = std::sin(2 * std::numbers::pi * (time_ / seconds + phase));
    gameObject().setLocalRotation(rest_ * Quat::euler(euler * turn));
}

}  // namespace engine
