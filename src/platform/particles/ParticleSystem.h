// A CPU particle system: emits by rate and bursts from a cone or a sphere, moves particles under
// gravity, and keeps them in a list the renderer draws (position, size, colour, age). Advanced
// in its own frame step by the scaled frame time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

namespace holdout {

/// The most particles one system may be authored to hold or emit at once.
constexpr int kMaxAuthoredParticles = 100000;

/// A value drawn uniformly from [min, max] for each particle. Authored as a number (a constant)
/// or as [min, max].
struct ParticleRange {
    float min = 0.f;
    float max = 0.f;
    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

template <>
struct FieldCodec<ParticleRange> {
    static void Read(ParticleRange& out, const Json& v, LoadContext& ctx, const std::string& path);
};

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;

    static void Describe(Schema<ParticleBurst>& s);
};

enum class ParticleShapeType : int { Cone = 0, Sphere = 1 };
/// Local: particles move with the node. World: they stay where they were emitted.
enum class ParticleSimulationSpace : int { Local = 0, World = 1 };

struct Particle {
    /// In the node's space (Local simulation) or in the world (World simulation).
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float startSize = 1.f;
    float size = 1.f;
    Color startColor{1.f};
    Color color{1.f};
    /// Seconds since emission.
    float age = 0.f;
    /// Seconds it lives in all.
    float lifetime = 1.f;
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        /// Seconds of one cycle.
        float duration = 5.f;
        bool looping = true;
        /// Seconds from Play to the first emission.
        float startDelay = 0.f;
        ParticleRange startLifetime{5.f};
        /// Metres per second along the emission direction.
        ParticleRange startSpeed{5.f};
        ParticleRange startSize{1.f};
        Color startColor{1.f};
        /// Scales the world's gravity (-9.81 on y).
        float gravityModifier = 0.f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

        static void Describe(Schema<MainModule>& s);
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second while emitting.
        float rateOverTime = 10.f;
        std::vector<ParticleBurst> bursts;

        static void Describe(Schema<EmissionModule>& s);
    };
    struct ShapeModule {
        bool enabled = true;
        /// Cone: along the node's +z, from a disc of `radius`, spreading up to `angle` degrees.
        /// Sphere: from inside a ball of `radius`, outward.
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float angle = 25.f;
        float radius = 1.f;

        static void Describe(Schema<ShapeModule>& s);
    };
    struct LifetimeModule {
        /// Multiplies the start size by age / lifetime; empty: constant 1.
        AnimationCurve sizeOverLifetime;
        /// When set, the colour goes from the start colour to `endColor` over the lifetime.
        bool colorOverLifetime = false;
        Color endColor{1.f, 1.f, 1.f, 0.f};

        static void Describe(Schema<LifetimeModule>& s);
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LifetimeModule lifetime;

    /// Starts (or resumes) emitting; a finished non-looping system starts a new cycle.
    void Play();
    /// Stops emitting; particles alive live out their lifetime unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances by `deltaTime` seconds: ages and moves the particles, then emits.
    void Simulate(float deltaTime);

    /// Playing from Play until stopped, or (not looping) until the cycle ended and the last
    /// particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    /// Some particle is alive.
    bool IsAlive() const { return !particles_.empty(); }
    /// Seconds into the current cycle.
    float PlaybackTime() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    size_t ParticleCount() const { return particles_.size(); }
    /// Where a particle is in the world, whatever the simulation space.
    Vec3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Schema<ParticleSystem>& s);

private:
    void EmitOne();
    void RunBursts(float from, float to);
    float Draw(const ParticleRange& r);
    float Unit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.f;
    float delayLeft_ = 0.f;
    float emitDebt_ = 0.f;
    std::uint64_t rng_ = 0;
};

}  // namespace holdout
