/*
 * Simulates an emitter's puffs and works out how each one looks at its age. Awake checks the
 * fields once, and a fault keeps Update from doing anything. Otherwise Update banks the frame's
 * game time, measures the emitter's own velocity and spends the time in fixed steps; each step
 * ages and moves the puffs, removes the expired ones and then gives off new ones. Size, colour and
 * coverage are not stored but computed from a puff's age when asked for.
 */
#include "platform/components/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/services/debug_log.h"

namespace engine {

REGISTER_CLASS(ParticleEmitter) {
    c.field("on", &ParticleEmitter::on)
        .field("rate", &ParticleEmitter::rate)
        .field("boostRate", &ParticleEmitter::boostRate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("startSize", &ParticleEmitter::startSize)
        .field("growth", &ParticleEmitter::growth)
        .field("color", &ParticleEmitter::color)
        .field("fadeColor", &ParticleEmitter::fadeColor)
        .field("alpha", &ParticleEmitter::alpha)
        .field("riseSpeed", &ParticleEmitter::riseSpeed)
        .field("spread", &ParticleEmitter::spread)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("inheritVelocity", &ParticleEmitter::inheritVelocity)
        .field("drag", &ParticleEmitter::drag);
}

namespace {

// Metres a second past which an emitter's move between frames counts as a jump, not a speed.
constexpr double kMostCarried = 80;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Returns the first fault found, in the order of the checks. The isfinite tests are needed beside
// the ranges because a NaN compares false with everything and would pass `rate < 0`. A lifetime of
// 0 is refused because colorOf and alphaOf divide by it.
std::string ParticleEmitter::fault() const {
    auto bad = [](const char* field, const char* takes) {
        return std::string("ParticleEmitter.") + field + " takes " + takes;
    };
    if (!std::isfinite(rate) || rate < 0) return bad("rate", "a number of puffs a second, 0 or more");
    if (!std::isfinite(boostRate) || boostRate < 0) return bad("boostRate", "a number, 0 or more");
    if (!std::isfinite(lifetime) || lifetime <= 0) return bad("lifetime", "seconds, more than 0");
    if (!std::isfinite(startSize) || startSize < 0) return bad("startSize", "metres, 0 or more");
    if (!std::isfinite(growth)) return bad("growth", "a number of metres a second");
    if (!finite(color)) return bad("color", "three numbers");
    if (!finite(fadeColor)) return bad("fadeColor", "three numbers");
    if (!std::isfinite(alpha) || alpha < 0 || alpha > 1) return bad("alpha", "a number from 0 to 1");
    if (!std::isfinite(riseSpeed)) return bad("riseSpeed", "a number of metres a second");
    if (!std::isfinite(spread) || spread < 0) return bad("spread", "metres a second, 0 or more");
    if (maxParticles < 0) return bad("maxParticles", "a count, 0 or more");
    if (!std::isfinite(inheritVelocity) || inheritVelocity < 0 || inheritVelocity > 1)
        return bad("inheritVelocity", "a share from 0 to 1");
    if (!std::isfinite(drag) || drag < 0) return bad("drag", "a share a second, 0 or more");
    return {};
}

void ParticleEmitter::Awake() {
    // Reported once, when the object first wakes; the emitter then gives off nothing and the game goes on.
    const std::string why = fault();
    faulty_ = !why.empty();
    if (faulty_) engine().log().write("data fault on " + gameObject().path() + ": " + why);
}

// Forgetting the last position keeps a move made while disabled from counting as speed. The seed
// is not reset, so the random sequence goes on where it stopped.
void ParticleEmitter::OnEnable() {
    particles_.clear();
    hasLastAt_ = false;
    carried_ = {};
    timeOwed_ = 0;
    puffsOwed_ = 0;
}

void ParticleEmitter::OnDisable() {
    particles_.clear();
}

void ParticleEmitter::Update() {
    if (faulty_) return;
    // Time short of a whole step waits for the next frame: 0.02 s runs one step of 1/60 s and
    // leaves about 0.0033 s.
    timeOwed_ += engine().time().deltaTime;
    // A long stall (a loading hitch) is not caught up puff by puff.
    timeOwed_ = std::min(timeOwed_, 0.25);
    const Vec3 at = gameObject().position();
    carried_ = {};
    const double dt = engine().time().deltaTime;
    // The first frame after an enable has no earlier position, and a frame without game time would
    // divide by zero; both leave carried_ at zero. Moving 0.5 m in 0.02 s is 25 m/s, of which an
    // inheritVelocity of 0.2 hands on 5.
    if (inheritVelocity > 0 && hasLastAt_ && dt > 0) {
        const Vec3 velocity = (at - lastAt_) * (1.0 / dt);
        // A jump (a truck put somewhere else) is no speed to hand on.
        if (velocity.length() < kMostCarried) carried_ = velocity * inheritVelocity;
    }
    lastAt_ = at;
    hasLastAt_ = true;
    while (timeOwed_ >= kStep) {
        timeOwed_ -= kStep;
        step(at);
    }
}

// Gives a number above 0 and below 1. The seed must not be 0, since the shifts would then yield 0
// for good; from any other value they never reach it.
double ParticleEmitter::random() {
    // xorshift32: cheap, and the same puffs on every run.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<double>(seed_) / 4294967296.0;
}

void ParticleEmitter::step(const Vec3& at) {
    // The share of speed left after one step: a drag of 3 keeps 0.95. From 60 up the share is 0,
    // and the clamp stops a larger drag from turning puffs back.
    const double kept = std::max(0.0, 1.0 - drag * kStep);
    for (Particle& p : particles_) {
        p.age += kStep;
        p.position = p.position + p.velocity * kStep;
        p.velocity = p.velocity * kept;
    }
    // Expired puffs go before new ones are given off, so their places count as free under the cap
    // in the same step.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!on) {
        puffsOwed_ = 0;
        return;
    }
    const double perSecond = rate + boostRate * std::clamp(boost, 0.0, 1.0);
    // Fractions of a puff add up across steps: a rate of 10 without boost owes 1/6 a step, so one
    // puff comes about every sixth step.
    puffsOwed_ += perSecond * kStep;
    const auto cap = static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxPerEmitter));
    while (puffsOwed_ >= 1.0) {
        puffsOwed_ -= 1.0;
        // The puff is already paid for, so one that finds no room is lost rather than saved up for
        // a burst later.
        if (particles_.size() >= cap) continue;
        const double angle = random() * 6.283185307179586;
        // The square root spreads the sideways speeds evenly over a disc; without it they would
        // crowd toward the middle. A draw of 0.25 gives half of `spread`.
        const double sideways = spread * std::sqrt(random());
        Particle& p = particles_.emplace_back();
        p.position = at;
        p.velocity = carried_ + Vec3{std::cos(angle) * sideways, riseSpeed, std::sin(angle) * sideways};
    }
}

// A negative growth shrinks the puff, and the clamp holds it at 0: from 0.3 m at -0.2 a second it
// is gone after 1.5 s.
double ParticleEmitter::sizeOf(const Particle& p) const {
    return std::max(0.0, startSize + growth * p.age);
}

Vec3 ParticleEmitter::colorOf(const Particle& p) const {
    const double t = std::clamp(p.age / lifetime, 0.0, 1.0);
    return color + (fadeColor - color) * t;
}

double ParticleEmitter::alphaOf(const Particle& p) const {
    const double t = std::clamp(p.age / lifetime, 0.0, 1.0);
    // A quick swell, then a long fade: a puff does not pop into being at full strength.
    const double swell = std::min(1.0, t * 8.0);
    // With alpha 0.6 and a lifetime of 2, a puff starts at 0, reaches its peak of 0.525 at 0.25 s,
    // where t is 1/8, and falls to 0 at 2 s.
    return alpha * swell * (1.0 - t);
}

}  // namespace engine
