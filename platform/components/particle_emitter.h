#pragma once

// Soft puffs given off by a point of a scene object: a truck's exhaust smoke, the dust behind its
// wheels. The puffs are plain data, simulated in fixed steps of game time so that a run gives the same
// puffs every time and a paused game holds them; the renderer draws what the frame extract copies of
// them. An emitter gives off puffs only while its object is active and `on` is set; when the object
// goes inactive its puffs go with it.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class ParticleEmitter final : public Component {
  public:
    // The most puffs one emitter keeps (a larger `maxParticles` is held to it), and the most the frame
    // extract takes of all emitters together.
    static constexpr int kMaxPerEmitter = 256;
    static constexpr int kMaxInFrame = 2048;
    // The simulation's step, game seconds.
    static constexpr double kStep = 1.0 / 60.0;

    struct Particle {
        Vec3 position;  // world
        Vec3 velocity;  // metres a second
        double age = 0;
    };

    bool on = true;
    // Puffs a second, and the extra puffs a second at full `boost` (the throttle wide open).
    double rate = 10;
    double boostRate = 0;
    // Game seconds a puff lives.
    double lifetime = 2;
    // Width of a puff when it is given off, metres, and how much it widens a second.
    double startSize = 0.3;
    double growth = 0.5;
    // Linear colour when given off and toward which it turns as it ages; its coverage at birth, which
    // falls to nothing by the end of its life.
    Vec3 color{0.3, 0.3, 0.3};
    Vec3 fadeColor{0.6, 0.6, 0.6};
    double alpha = 0.6;
    // Metres a second upward, and the largest sideways speed a puff gets at random.
    double riseSpeed = 1.0;
    double spread = 0.3;
    int maxParticles = 64;
    // Share of the emitter's own velocity a puff takes with it when given off (dust thrown up by a
    // rolling wheel travels on a little), and share of its speed it loses a second to the air.
    double inheritVelocity = 0;
    double drag = 0;

    // 0 to 1, set by whoever drives the emitter (an exhaust by the throttle); not scene data.
    double boost = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the puffs by one fixed step, the emitter standing at `at` (world).
    void step(const Vec3& at);

    const std::vector<Particle>& particles() const { return particles_; }
    // A puff's width, colour and coverage at its age.
    double sizeOf(const Particle& p) const;
    Vec3 colorOf(const Particle& p) const;
    double alphaOf(const Particle& p) const;

    // What is wrong with the fields (empty when nothing): names the field and says what it takes.
    std::string fault() const;

  private:
    double random();

    std::vector<Particle> particles_;
    Vec3 lastAt_;
    bool hasLastAt_ = false;
    Vec3 carried_;  // what a puff given off now takes of the emitter's velocity
    double timeOwed_ = 0;
    double puffsOwed_ = 0;
    std::uint32_t seed_ = 0x2545F491u;
    bool faulty_ = false;
};

}  // namespace engine
