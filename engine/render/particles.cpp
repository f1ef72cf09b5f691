// ParticleSystem simulation and drawing (particles.h).
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

namespace {

// A soft white disc: the particle when no sprite is set.
const Sprite& DefaultDisc() {
    // Built on the first call and shared by every system without a sprite.
    static const SpriteRef disc = [] {
        const int n = 32;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid out to two thirds of the radius, then a linear fade to nothing at the rim:
                // d = 0.9 gives alpha 0.3.
                float a = std::clamp((1 - d) * 3.f, 0.f, 1.f);
                uint8_t* p = img.At(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255));
            }
        return Sprite::FromImage(std::move(img), {0.5f, 0.5f}, float(n), "particle");
    }();
    return *disc;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    FieldGetter("isPlaying", [this] { return Json(isPlaying()); });
    FieldGetter("particleCount", [this] { return Json(particleCount()); });
    Field("emissionRate", &emissionRate);
    Field("duration", &duration);
    Field("looping", &looping);
    Field("sortingLayer", &sortingLayerName);
    Field("sortingOrder", &sortingOrder);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while emission runs does not restart the cycle; after a stop it begins again at
    // time 0 with no fractional particle carried over.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Update() { Simulate(runtime().time.deltaTime); }

void ParticleSystem::Spawn(int count) {
    if (count <= 0) return;
    Random& rng = runtime().random;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const float baseAngle = direction + t.rotation();
    // Particles over the cap are dropped, not queued for a later step.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The square root spreads particles evenly over the circle's area instead of crowding the
        // centre: a random value of 0.25 lands at half the radius.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(rng.Value()) : 0;
        float a = rng.Value() * 2 * mathf::kPi;
        Vec2 offset{r * std::cos(a), r * std::sin(a)};
        // In local space only the offset is stored, and Draw adds the emitter's current position.
        p.position = simulationSpace == SimulationSpace::World ? Vec2{origin.x, origin.y} + offset : offset;
        float dir = (baseAngle + rng.Range(-spread, spread)) * mathf::kDeg2Rad;
        float speed = rng.Range(startSpeed.min, startSpeed.max);
        p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
        // The floor keeps the age / lifetime division in Draw away from zero.
        p.lifetime = std::max(rng.Range(startLifetime.min, startLifetime.max), 1e-3f);
        p.size = rng.Range(startSize.min, startSize.max);
        p.rotation = rng.Range(startRotation.min, startRotation.max);
        p.spin = rng.Range(angularVelocity.min, angularVelocity.max);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Dead particles go before anything spawns, which frees room under maxParticles; new ones
    // start at age 0 and first move on the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Particles already alive were still moved and aged above, so they finish their lives after
    // emission stops.
    if (!playing_) return;

    // Bursts due in [from, to) of the cycle; a burst at 0 fires on the first step of each cycle.
    auto bursts = [&](float from, float to) {
        for (const ParticleBurst& b : this->bursts)
            if (b.time >= from && b.time < to) Spawn(b.count);
    };
    float t0 = cycleTime_, t1 = cycleTime_ + dt;
    // Keeps the fmod divisor above zero when duration is 0 or negative.
    const float cycle = std::max(duration, 1e-3f);
    if (t1 < cycle) {
        bursts(t0, t1);
    } else {
        // A step across the cycle's end is split in two. With duration 1, cycle time 0.9 and dt
        // 0.3, this fires bursts in [0.9, 1), then a looping system wraps to 0.2 and fires those
        // in [0, 0.2).
        bursts(t0, cycle);
        if (looping) {
            t1 = std::fmod(t1 - cycle, cycle);
            bursts(0, t1);
        }
    }
    // The fraction is kept between steps so low rates still emit: at 10 per second and dt 0.016
    // each step adds 0.16, so the seventh reaches 1.12, spawns one and keeps 0.12.
    emitCarry_ += emissionRate * dt;
    int n = int(std::floor(emitCarry_));
    emitCarry_ -= float(n);
    Spawn(n);
    // Tests the unwrapped time, since t1 may have been wrapped above. A one-shot system stops
    // here, after its last emission.
    if (cycleTime_ + dt >= cycle && !looping) {
        playing_ = false;
        cycleTime_ = cycle;
    } else {
        cycleTime_ = t1;
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Sprite& s = sprite && sprite->texture ? *sprite : DefaultDisc();
    const Vec3 origin = transform().position();
    const Vec2 base = simulationSpace == SimulationSpace::Local ? Vec2{origin.x, origin.y} : Vec2{0, 0};
    // A particle's size is its width; the height follows the sprite's shape, so a 64 x 32 rect
    // gives 0.5.
    const float aspect = s.rect.w > 0 ? float(s.rect.h) / float(s.rect.w) : 1.f;
    for (const Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        float size = p.size * mathf::Lerp(1, endSizeScale, life);
        Quad q;
        q.position = base + p.position;
        q.size = {size, size * aspect};
        q.rotation = p.rotation;
        q.pivot = {0.5f, 0.5f};
        ctx.DrawTexture(*s.texture, s.rect, q, Color::Lerp(startColor, endColor, life));
    }
}

// No bounds are computed from the particles, so the system is never culled.
bool ParticleSystem::WorldBounds(Rect& out) const { return false; }

}  // namespace engine
