/*
 * Simulates a particle effect on the CPU: each update ages and moves the living particles, then
 * emits new ones for the time that passed. Play opens an emission cycle, Simulate walks through it
 * in spans that end at the cycle's end, and both the steady rate and the bursts create particles
 * through EmitOne. Emitting and playing are separate states: a cycle that has run out stops
 * emitting, while the system counts as playing until its last particle dies. Particle positions
 * are stored in node space or world space according to main.simulationSpace.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {

constexpr float kGravity = -9.81f;
// Keeps a looping system with duration 0 from spinning forever in Simulate, where each lap must
// use up some of the step.
constexpr float kMinDuration = 1e-3f;

std::uint64_t NextSeed() {
    // Each system draws from its own stream, so effects never shift the game's random draws.
    static std::uint64_t counter = 0x9E3779B97F4A7C15ull;
    counter += 0x9E3779B97F4A7C15ull;
    return counter;
}

}  // namespace

// Each error path reports the problem and returns without touching `out`, so the earlier value
// stays. Both array entries are read into locals first, so a bad second one cannot leave half a
// range.
void FieldCodec<ParticleRange>::Read(ParticleRange& out, const Json& v, LoadContext& ctx,
                                     const std::string& path) {
    if (v.is_number()) {
        out = ParticleRange(v.get<float>());
        return;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        float low = 0.f, high = 0.f;
        std::string problem;
        if (!ReadFiniteFloat(v[0], low, problem) || !ReadFiniteFloat(v[1], high, problem)) {
            ctx.Error(path, problem);
            return;
        }
        out = ParticleRange(low, high);
        return;
    }
    ctx.Error(path, "expected a number or [min, max], got " + JsonTypeName(v));
}

// The bounds on count and cycles also limit work, as RunBursts loops over the cycles and Emit over
// the count.
void ParticleBurst::Describe(Schema<ParticleBurst>& s) {
    s.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count, 0, kMaxAuthoredParticles)
        .Field("cycles", &ParticleBurst::cycles, 0, kMaxAuthoredParticles)
        .Field("interval", &ParticleBurst::interval);
}

void ParticleSystem::MainModule::Describe(Schema<MainModule>& s) {
    s.Field("duration", &MainModule::duration)
        .Field("looping", &MainModule::looping)
        .Field("startDelay", &MainModule::startDelay)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startColor", &MainModule::startColor)
        .Field("gravityModifier", &MainModule::gravityModifier)
        .Field("maxParticles", &MainModule::maxParticles, 0, kMaxAuthoredParticles)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("simulationSpace", &MainModule::simulationSpace);
}

void ParticleSystem::EmissionModule::Describe(Schema<EmissionModule>& s) {
    s.Field("enabled", &EmissionModule::enabled)
        .Field("rateOverTime", &EmissionModule::rateOverTime)
        .Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Describe(Schema<ShapeModule>& s) {
    s.Field("enabled", &ShapeModule::enabled)
        .Field("shapeType", &ShapeModule::shapeType)
        .Field("angle", &ShapeModule::angle)
        .Field("radius", &ShapeModule::radius);
}

void ParticleSystem::LifetimeModule::Describe(Schema<LifetimeModule>& s) {
    s.Field("sizeOverLifetime", &LifetimeModule::sizeOverLifetime)
        .Field("colorOverLifetime", &LifetimeModule::colorOverLifetime)
        .Field("endColor", &LifetimeModule::endColor);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    s.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("lifetime", &ParticleSystem::lifetime);
}

// ---- playback ------------------------------------------------------------------------------

void ParticleSystem::Play() {
    // A call during a running cycle does not restart it. After the cycle has ended, Play begins a
    // new one even if old particles are still alive.
    if (emitting_) return;
    time_ = 0.f;
    emitDebt_ = 0.f;
    delayLeft_ = std::max(0.f, main.startDelay);
    playing_ = true;
    emitting_ = true;
}

// Without `clear`, living particles stay and Simulate goes on ageing them; only emission ends.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

// Works whether or not the system is playing. A count of 0 or less emits nothing, and EmitOne
// drops whatever exceeds maxParticles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::Local ? GetNode()->TransformPoint(p.position)
                                                                  : p.position;
}

// ---- simulation ----------------------------------------------------------------------------

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.f) deltaTime = 0.f;

    Vec3 gravity(0.f, kGravity * main.gravityModifier, 0.f);
    // Local particles live in node space, so world-down is turned into that space to keep them
    // falling down when the node is tilted.
    if (main.simulationSpace == ParticleSimulationSpace::Local)
        gravity = GetNode()->InverseTransformDirection(gravity);
    const bool sizeCurve = !lifetime.sizeOverLifetime.IsEmpty();
    // Living particles are advanced before any are emitted, so new ones keep their starting state
    // until the next call.
    std::erase_if(particles_, [&](Particle& p) {
        p.age += deltaTime;
        if (p.age >= p.lifetime) return true;
        // Velocity changes before position: from rest, with gravityModifier 1 and a step of 0.1 s,
        // velocity becomes -0.981 and the particle drops 0.0981 in this same step.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        const float f = p.lifetime > 0.f ? p.age / p.lifetime : 1.f;
        p.size = p.startSize * (sizeCurve ? lifetime.sizeOverLifetime.Evaluate(f) : 1.f);
        p.color =
            lifetime.colorOverLifetime ? p.startColor + (lifetime.endColor - p.startColor) * f : p.startColor;
        return false;
    });

    float step = deltaTime;
    if (emitting_ && delayLeft_ > 0.f) {
        // The delay uses up only its share of the step: with 0.01 s of delay left and a step of
        // 0.02 s, the other 0.01 s goes to emission.
        const float used = std::min(step, delayLeft_);
        delayLeft_ -= used;
        step -= used;
    }
    const float duration = std::max(main.duration, kMinDuration);
    // Splits the step at the end of each cycle: with duration 1, time 0.9 and a step of 0.3, it
    // emits for 0.1, wraps to 0 and emits for 0.2.
    while (emitting_ && step > 0.f) {
        const float advance = std::min(step, duration - time_);
        const float from = time_;
        const float to = time_ + advance;
        if (emission.enabled) {
            // The fraction carries over, so low rates work at high frame rates: 10 per second at
            // 0.016 s adds 0.16 a frame, and the seventh frame reaches 1.12, emits one and keeps
            // 0.12.
            emitDebt_ += emission.rateOverTime * advance;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        RunBursts(from, to);
        time_ = to;
        step -= advance;
        if (time_ >= duration) {
            if (main.looping) {
                time_ = 0.f;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // A finished cycle keeps the system playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// The span includes `from` but not `to`, so a burst on the border of two spans fires once, and one
// at time 0 fires as each lap starts.
void ParticleSystem::RunBursts(float from, float to) {
    for (const ParticleBurst& b : emission.bursts) {
        // A cycles value of 0 still fires once. With time 0.5, interval 0.2 and 3 cycles, the
        // burst fires at 0.5, 0.7 and 0.9.
        const int cycles = std::max(1, b.cycles);
        for (int k = 0; k < cycles; ++k) {
            const float at = b.time + static_cast<float>(k) * b.interval;
            if (at >= from && at < to) Emit(b.count);
        }
    }
}

float ParticleSystem::Unit() {
    // Zero means not seeded yet; the seed is taken at the first draw.
    if (rng_ == 0) rng_ = NextSeed();
    // splitmix64: small, fast, and good enough for looks.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, and scales them to 0 through 1 with both
    // ends possible.
    return static_cast<float>(z >> 40) * (1.f / 16777215.f);
}

float ParticleSystem::Draw(const ParticleRange& r) {
    return r.min + (r.max - r.min) * Unit();
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped; no older one is removed to make room.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vec3 position(0.f);
    Vec3 direction(0.f, 0.f, 1.f);
    if (shape.enabled && shape.shapeType == ParticleShapeType::Cone) {
        float x, y;
        // Draws points in the square until one falls in the unit disc, which spreads them evenly
        // over it; about 79% pass.
        do {
            x = Unit() * 2.f - 1.f;
            y = Unit() * 2.f - 1.f;
        } while (x * x + y * y > 1.f);
        const float r = std::sqrt(x * x + y * y);
        position = Vec3(x * shape.radius, y * shape.radius, 0.f);
        // Particles further out on the disc lean further out, up to the cone's angle at its rim.
        const float tilt = glm::radians(shape.angle) * r;
        if (r > 1e-6f) direction = Vec3(x / r * std::sin(tilt), y / r * std::sin(tilt), std::cos(tilt));
    } else if (shape.enabled && shape.shapeType == ParticleShapeType::Sphere) {
        Vec3 p;
        // The same rejection in three dimensions, where about 52% of the points pass. A point
        // almost at the centre has no usable direction and goes up instead.
        do {
            p = Vec3(Unit() * 2.f - 1.f, Unit() * 2.f - 1.f, Unit() * 2.f - 1.f);
        } while (glm::dot(p, p) > 1.f);
        position = p * shape.radius;
        const float len = glm::length(p);
        direction = len > 1e-6f ? p / len : Vec3(0.f, 1.f, 0.f);
    }

    Particle particle;
    const float speed = Draw(main.startSpeed);
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        // World-space particles take the node's transform once, here, and do not follow it
        // afterwards.
        particle.position = GetNode()->TransformPoint(position);
        particle.velocity = GetNode()->TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    // The lower limit keeps the lifetime above zero, as Simulate divides the age by it.
    particle.lifetime = std::max(Draw(main.startLifetime), 1e-4f);
    particle.startSize = Draw(main.startSize);
    // Simulate applies the size curve only from the next call on, so its value at age 0 is worked
    // out here.
    particle.size = particle.startSize *
                    (lifetime.sizeOverLifetime.IsEmpty() ? 1.f : lifetime.sizeOverLifetime.Evaluate(0.f));
    particle.startColor = main.startColor;
    particle.color = main.startColor;
    particles_.push_back(particle);
}

}  // namespace holdout
