/*
 * Runs a particle system inside a real engine and checks its emission, lifetime, playback state
 * and per-particle values. Each test edits the settings of a stopped system, starts it with Play
 * or injects particles with Emit, then steps the engine by fixed frames and reads back the
 * particles and flags. The expected counts are rate times simulated time, so they depend on the
 * frame lengths chosen. Emitting, playing and being alive are checked apart, because a system can
 * finish emitting while its particles live on.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        mSystem.AttachTo(mEngine);
        mObject = mEngine.scene().CreateObject("Particle Wood Debris");
        mParticles = mObject->AddComponent<ParticleSystem>();
        // Added playing (play on awake); each test sets what it needs and plays again.
        mParticles->Stop();
    }
    // Simulates iCount * iDelta seconds in separate steps, so Frames(5) is half a second at the
    // default delta.
    void Frames(int iCount, float iDelta = 0.1f) {
        for (int i = 0; i < iCount; ++i) mEngine.Step(iDelta);
    }

    // Members are destroyed in reverse order, so the refs and the animation system go before the
    // engine they were set up with.
    Engine mEngine;
    AnimationSystem mSystem;
    Ref<SceneObject> mObject;
    Ref<ParticleSystem> mParticles;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForOneCycleThenStopsEmitting) {
    ParticleSettings& settings = mParticles->settings();
    settings.duration = 1.0f;
    settings.rateOverTime = 10.0f;
    settings.startLifetime = {5.0f, 5.0f};
    mParticles->Play();
    // Five frames make 0.5 s, and at 10 particles per second that is 5.
    Frames(5);
    EXPECT_EQ(mParticles->particles().size(), 5u);
    EXPECT_TRUE(mParticles->isEmitting());
    // Eleven frames reach 1.1 s, past the 1 s cycle, yet the count stops at 10. The 5 s lifetime
    // keeps those ten alive, which is why the system still counts as playing.
    Frames(6);
    EXPECT_EQ(mParticles->particles().size(), 10u);
    EXPECT_FALSE(mParticles->isEmitting());
    EXPECT_TRUE(mParticles->isPlaying());
    EXPECT_TRUE(mParticles->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndParticlesDieAfterTheirLifetime) {
    ParticleSettings& settings = mParticles->settings();
    settings.duration = 0.5f;
    settings.looping = true;
    settings.bursts = {{0.0f, 4.0f, 4.0f}};
    settings.startLifetime = {0.3f, 0.3f};
    mParticles->Play();
    // Frames of 1/8 s: the second cycle starts with the fifth frame.
    Frames(1, 0.125f);
    EXPECT_EQ(mParticles->particles().size(), 4u);
    // After four frames the burst from time 0 has outlived its 0.3 s and the cycle has not
    // restarted, so nothing is left. An eighth of a second is exact in binary, so four frames add
    // up to exactly the 0.5 s duration.
    Frames(3, 0.125f);
    EXPECT_EQ(mParticles->particles().size(), 0u);
    Frames(1, 0.125f);
    EXPECT_EQ(mParticles->particles().size(), 4u);
    EXPECT_TRUE(mParticles->isEmitting());
}

TEST_F(ParticleSystemTest, AFinishedCycleEndsPlayingOnceTheLastParticleDies) {
    ParticleSettings& settings = mParticles->settings();
    settings.duration = 0.1f;
    settings.bursts = {{0.0f, 3.0f, 3.0f}};
    settings.startLifetime = {0.25f, 0.25f};
    mParticles->Play();
    // One frame covers the whole 0.1 s cycle, so emission is over while the burst still has
    // lifetime left. Three more frames bring the total to 0.4 s, beyond the 0.25 s lifetime.
    Frames(1);
    EXPECT_FALSE(mParticles->isEmitting());
    EXPECT_TRUE(mParticles->IsAlive());
    Frames(3);
    EXPECT_FALSE(mParticles->IsAlive());
    EXPECT_FALSE(mParticles->isPlaying());
    // A finished system plays again from the start.
    mParticles->Play();
    Frames(1);
    EXPECT_EQ(mParticles->particles().size(), 3u);
}

TEST_F(ParticleSystemTest, StopWithChildrenEndsEmissionButLetsParticlesLive) {
    Ref<SceneObject> smoke = mEngine.scene().CreateObject("Smoke", &mObject->transform());
    Ref<ParticleSystem> child = smoke->AddComponent<ParticleSystem>();
    for (ParticleSystem* system : {mParticles.get(), child.get()}) {
        system->settings().looping = true;
        system->settings().rateOverTime = 10.0f;
        system->settings().startLifetime = {1.0f, 1.0f};
    }
    // The fixture stopped only its own system, and the child was added later. Stopping through the
    // parent halts both, so the Play below starts them together with the settings made above.
    mParticles->Stop();
    mParticles->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(3);
    mParticles->Stop();
    EXPECT_FALSE(child->isEmitting());
    EXPECT_FALSE(mParticles->isPlaying());
    // Three frames at 10 per second give 3. The next two frames reach only 0.5 s of a 1 s
    // lifetime, so an unchanged count means that nothing was emitted and nothing died.
    const size_t alive = child->particles().size();
    EXPECT_EQ(alive, 3u);
    Frames(2);
    EXPECT_EQ(child->particles().size(), alive);
    EXPECT_TRUE(mParticles->IsAlive(true));
    // Clear reaches the child too, otherwise IsAlive(true) would still find its three particles.
    mParticles->Clear();
    EXPECT_FALSE(mParticles->IsAlive(true));

    // Without children only the system itself is played.
    mParticles->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndFadeOverTheirLife) {
    ParticleSettings& settings = mParticles->settings();
    settings.shape = ParticleSettings::Shape::Cone;
    settings.angle = 0.0f;
    settings.startSpeed = {2.0f, 2.0f};
    settings.startSize = {0.5f, 0.5f};
    settings.startLifetime = {1.0f, 1.0f};
    settings.startColor = Color(1.0f, 0.5f, 0.5f, 1.0f);
    settings.colorOverLifetime = Color(0.0f, 1.0f, 1.0f, 1.0f);
    settings.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    settings.alphaOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    settings.gravityModifier = 1.0f;
    // There is no Play call: a particle from Emit is moved and aged by the frames on its own.
    mParticles->Emit(1);
    Frames(5);
    ASSERT_EQ(mParticles->particles().size(), 1u);
    const Particle& particle = mParticles->particles()[0];
    // Along +z at 2 m/s for 0.5 s; gravity pulls it down frame by frame.
    EXPECT_NEAR(particle.position.z, 1.0f, 1e-4f);
    // The exact fall is 0.5 * 9.81 * 0.5² = 1.23, and the factor 0.9 lowers the bound to 1.10.
    // Adding gravity to the velocity before moving gives about 1.47 in five steps; moving first
    // would give only 0.98 and fail.
    EXPECT_LT(particle.position.y, -0.5f * 9.81f * 0.25f * 0.9f);
    EXPECT_NEAR(particle.size, 0.25f, 1e-4f);
    // The colour over lifetime is a tint that goes from white to the given colour and multiplies
    // the start colour. At half life red is 1 * 0.5 and green is 0.5 * 1; blending the start
    // colour straight towards the end colour would make green 0.75.
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(particle.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    for (ParticleSettings::Space space : {ParticleSettings::Space::Local, ParticleSettings::Space::World}) {
        // Clearing makes index 0 the particle emitted in this pass, and the position is reset
        // because the previous pass left the object at x = 10.
        mParticles->Clear();
        mObject->transform().SetPosition({0.0f, 0.0f, 0.0f});
        mParticles->settings().simulationSpace = space;
        mParticles->settings().startSpeed = {0.0f, 0.0f};
        mParticles->Emit(1);
        mObject->transform().SetPosition({10.0f, 0.0f, 0.0f});
        const float x = mParticles->WorldPosition(mParticles->particles()[0]).x;
        // A local particle is carried along by the object to 10, while a world one keeps the 0 it
        // was emitted at.
        EXPECT_NEAR(x, space == ParticleSettings::Space::World ? 0.0f : 10.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, TheLimitCapsTheLiveParticles) {
    mParticles->settings().maxParticles = 7;
    mParticles->settings().startLifetime = {10.0f, 10.0f};
    mParticles->Emit(5);
    // Only two of these five fit under the limit of 7; the rest are dropped without replacing live
    // particles or failing.
    mParticles->Emit(5);
    EXPECT_EQ(mParticles->particles().size(), 7u);
}

TEST_F(ParticleSystemTest, ItPlaysOnAwakeWhenActivatedAndSimulatesOnlyWhileActive) {
    mParticles->settings().looping = true;
    mParticles->settings().rateOverTime = 10.0f;
    mObject->SetActive(false);
    EXPECT_FALSE(mParticles->isPlaying());
    // The fixture left the system stopped, so reactivating the object is what starts it here, with
    // no Play call.
    mObject->SetActive(true);
    EXPECT_TRUE(mParticles->isPlaying());
    Frames(2);
    EXPECT_EQ(mParticles->particles().size(), 2u);
    // Inactive frames leave the count at 2, where two simulated frames would have added two more.
    mObject->SetActive(false);
    Frames(2);
    EXPECT_EQ(mParticles->particles().size(), 2u);
}

TEST_F(ParticleSystemTest, ACopyIsStoppedWithoutParticles) {
    mParticles->settings().rateOverTime = 50.0f;
    // With play on awake off, the copy has no reason of its own to start, so a playing copy could
    // only have taken that state from the source.
    mParticles->settings().playOnAwake = false;
    mParticles->Play();
    Frames(2);
    Ref<SceneObject> copy = mEngine.scene().Instantiate(*mObject);
    Ref<ParticleSystem> copied = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(copied->particles().empty());
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_FLOAT_EQ(copied->settings().rateOverTime, 50.0f);
}

}  // namespace
}  // namespace grim
