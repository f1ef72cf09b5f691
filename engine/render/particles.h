// ParticleSystem: small sprite particles for water drops, sparkles, bubbles and confetti. A Behaviour:
// it steps in Update with the frame's deltaTime and draws as a Drawable. Emission is continuous
// (`emissionRate` per second) plus bursts at times within each `duration` cycle. Every particle has a
// lifetime, a start speed in a direction cone, a size and colour that move from start to end over its
// life, and gravity. Randomness comes from the runtime's seeded Random, so a run with a seed is
// repeatable. Local space: particles move with the emitter; world space: they stay where emitted.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// A min..max range; a value is drawn uniformly from it.
struct Range {
    float min = 0, max = 0;
};

class ParticleSystem : public Behaviour, public Drawable {
public:
    // ---- settings
    float duration = 1;          // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 200;
    Range startLifetime{1, 1};
    Range startSpeed{1, 2};      // world units per second
    Range startSize{0.2f, 0.2f}; // world units
    Range startRotation{0, 0};   // degrees
    Range angularVelocity{0, 0}; // degrees per second
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // the colour at death (lerped from startColor over life)
    float endSizeScale = 1;      // size at death as a multiple of the start size
    Vec2 gravity{0, 0};          // world units per second squared
    float emissionRate = 10;     // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float direction = 90;        // degrees, 90 = up
    float spread = 30;           // half-angle of the direction cone, degrees
    float shapeRadius = 0;       // particles start within this circle around the emitter
    SimulationSpace simulationSpace = SimulationSpace::Local;
    SpriteRef sprite;            // null: a soft white disc

    ParticleSystem();
    const char* TypeName() const override { return "ParticleSystem"; }

    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles finish unless clear
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return cycleTime_; }

    // Advances by dt seconds (Update calls it with deltaTime).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;
    bool WorldBounds(Rect& out) const override;

    struct Particle {
        Vec2 position;  // local or world per simulationSpace
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f, rotation = 0, spin = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Spawn(int count);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
