// The CPU particle simulation: emission by rate and bursts, lifetimes, gravity, shapes, the
// simulation space, and play/stop, driven by the engine's frames.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout {
namespace {

// 1/16 s frames keep time exact, so emission counts are exact.
constexpr float kFrame = 0.0625f;

// Tests edit the settings while the node is still inactive, then activate it, start particles with
// Play or Emit, and advance time in whole frames with Step. Each test gets a fresh engine, so no
// particles or clock time carry over.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = engine.Scenes().ActiveScene().CreateNode("Effect");
        // The node must be inactive before the component is added. Otherwise the system could come
        // alive with default settings, before a test has set playOnAwake or the emission.
        node->SetActive(false);
        ps = node->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 10.f;
        ps->main.startSpeed = 1.f;
        ps->emission.rateOverTime = 0.f;
        // From the node's origin straight along +z, unless a test asks for a shape.
        ps->shape.enabled = false;
    }
    void Activate() {
        node->SetActive(true);
        Step();  // starts the component; the first simulated frame is the next one
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    Engine engine;
    Node* node = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyParticlesPerSecond) {
    ps->emission.rateOverTime = 10.f;
    Activate();
    ps->Play();
    Step(16);
    // 16 frames of 0.0625 s make 1 s. Each frame is owed 10 * 0.0625 = 0.625 of a particle, so the
    // fraction has to carry over between frames; rounding per frame would give 0 or 16.
    EXPECT_EQ(ps->ParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycleOfALoopingSystem) {
    ps->main.duration = 0.5f;
    // The second burst emits 3 particles at 0.25 s and 3 more one interval of 0.0625 s later, so
    // it adds 6 per loop.
    ps->emission.bursts = {ParticleBurst{0.f, 5, 1, 0.f}, ParticleBurst{0.25f, 3, 2, 0.0625f}};
    Activate();
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 5u);
    Step(4);  // up to 0.3125 s: the second burst's first cycle at 0.25
    // A frame covers its start time but not its end. The five frames so far end at 0.3125 s, so
    // the repeat due exactly then belongs to the next frame: 5 + 3 = 8.
    EXPECT_EQ(ps->ParticleCount(), 8u);
    Step();  // its second cycle at 0.3125
    EXPECT_EQ(ps->ParticleCount(), 11u);
    Step(3);  // the next cycle begins at 0.5 s
    // The ninth frame runs from 0.5 to 0.5625 s and holds the first burst of the new loop, giving
    // 11 + 5 = 16. The 10 s lifetime means none have died yet.
    EXPECT_EQ(ps->ParticleCount(), 16u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndANonLoopingSystemThenStopsPlaying) {
    ps->main.duration = 0.25f;
    ps->main.looping = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {ParticleBurst{0.f, 4, 1, 0.f}};
    Activate();
    ps->Play();
    Step(4);
    // Four frames use up the 0.25 s duration, which ends emission, but the system still counts as
    // playing while particles are alive.
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 4u);
    // Emitted at the end of the first frame, they reach their 0.5 s eight frames later.
    Step(4);
    // After eight frames the age is 7 * 0.0625 = 0.4375 s. The ninth brings it to 0.5 s, and a
    // particle that reaches its lifetime is removed in that frame.
    EXPECT_EQ(ps->ParticleCount(), 4u);
    Step();
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ps->main.gravityModifier = 1.f;
    ps->main.startSpeed = 0.f;
    Activate();
    // Emit works without Play, and the particle is still simulated by the frames that follow.
    ps->Emit(1);
    Step(16);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Semi-implicit steps land a little below the exact -g/2 t^2.
    EXPECT_LT(p.position.y, -4.9f);
    // Velocity is updated before position, so the fall is 9.81 * 0.0625^2 * (1 + ... + 16) = 5.21
    // m against an exact 4.905 m. Moving first and accelerating afterwards would give only 4.60 m
    // and fail the bound above.
    EXPECT_GT(p.position.y, -5.3f);
    EXPECT_FLOAT_EQ(p.age, 1.f);
}

TEST_F(ParticleSystemTest, AConeEmitsFromItsDiscWithinItsAngleAndASphereFromInsideOutward) {
    ps->shape.enabled = true;
    ps->shape.radius = 2.f;
    ps->shape.angle = 30.f;
    Activate();
    ps->Emit(200);
    // No frame has run since Emit, so these are still the positions and velocities given at
    // emission.
    for (const Particle& p : ps->Particles()) {
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 2.f + 1e-4f);
        EXPECT_FLOAT_EQ(p.position.z, 0.f);
        // The clamp keeps rounding from pushing the cosine past 1, where acos would return NaN.
        const float angle = glm::degrees(std::acos(glm::clamp(glm::normalize(p.velocity).z, -1.f, 1.f)));
        EXPECT_LE(angle, 30.f + 1e-3f);
    }
    // The cone's particles must go first, or the sphere checks below would run over them too.
    ps->Clear();
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->Emit(200);
    for (const Particle& p : ps->Particles()) {
        EXPECT_LE(glm::length(p.position), 2.f + 1e-4f);
        // Next to the centre the outward direction is too poorly defined to compare with the
        // velocity.
        if (glm::length(p.position) > 1e-3f) {
            EXPECT_GT(glm::dot(p.position, p.velocity), 0.f);
        }
    }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheNodeAndWorldParticlesStayWhereTheyWereEmitted) {
    ps->main.startSpeed = 0.f;
    Activate();
    ps->Emit(1);
    // The space is a setting of the whole system, so it is switched between the two emissions and
    // set again to match each particle before WorldPosition is asked about it.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->Emit(1);
    ps->main.simulationSpace = ParticleSimulationSpace::Local;
    node->SetPosition(Vec3(5, 0, 0));
    EXPECT_EQ(ps->WorldPosition(ps->Particles()[0]), Vec3(5, 0, 0));
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    EXPECT_EQ(ps->WorldPosition(ps->Particles()[1]), Vec3(0, 0, 0));
}

TEST_F(ParticleSystemTest, StoppingEndsEmissionWhileLiveParticlesLiveOut) {
    ps->emission.rateOverTime = 16.f;
    Activate();
    ps->Play();
    Step(4);
    // 16 per second over 0.0625 s frames is exactly one particle per frame.
    EXPECT_EQ(ps->ParticleCount(), 4u);
    ps->Stop();
    // An explicit Stop ends playing at once, even with particles alive, unlike a non-looping
    // system that runs out by itself.
    EXPECT_FALSE(ps->IsPlaying());
    Step(4);
    EXPECT_EQ(ps->ParticleCount(), 4u);
    // Passing true also removes the live particles. Their 10 s lifetime would otherwise keep the
    // system alive here.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, TheStartDelayHoldsTheFirstEmission) {
    ps->main.startDelay = 0.25f;
    ps->emission.bursts = {ParticleBurst{0.f, 2, 1, 0.f}};
    Activate();
    ps->Play();
    // Three frames reach 0.1875 s, still inside the 0.25 s delay. Two more reach 0.3125 s, by when
    // the burst at time 0 has fired, so burst times count from the end of the delay.
    Step(3);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    Step(2);
    EXPECT_EQ(ps->ParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirLifetimeSettings) {
    ps->main.startLifetime = 1.f;
    ps->main.startSize = 2.f;
    ps->main.startColor = Color(1, 0, 0, 1);
    ps->lifetime.sizeOverLifetime = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    ps->lifetime.colorOverLifetime = true;
    ps->lifetime.endColor = Color(0, 0, 1, 0);
    Activate();
    ps->Emit(1);
    Step(8);
    // Eight frames are 0.5 s, half of the 1 s lifetime. The curve gives 0.5, which scales the
    // start size 2 to 1, and the colour is halfway from opaque red to transparent blue.
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.size, 1.f, 1e-5f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenActivatedAndDeactivationClears) {
    ps->main.playOnAwake = true;
    ps->emission.rateOverTime = 16.f;
    // SetActive is called directly instead of Activate, so the next check sees the state before
    // any frame has run.
    node->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    Step(3);
    EXPECT_GT(ps->ParticleCount(), 0u);
    node->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, TheParticleCapHoldsEmission) {
    ps->main.maxParticles = 3;
    Activate();
    ps->Emit(10);
    // The cap holds for a direct Emit as well: 3 of the 10 requested particles are created and the
    // rest are dropped.
    EXPECT_EQ(ps->ParticleCount(), 3u);
}

}  // namespace
}  // namespace holdout
