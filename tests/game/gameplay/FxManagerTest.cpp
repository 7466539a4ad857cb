/*
 * Exercises the manager's pools, active lists and end callbacks with real content. A spawn takes
 * an effect from its pool or builds a new one, updates run it to its end, and release runs its
 * callback and returns it to the pool; Clean forces that release for whatever is still active. The
 * tests check which object comes back, in what order callbacks run and that none runs twice. The
 * last one requires that a full cycle allocates nothing once the pools are warm.
 */
#include <string>
#include <vector>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/gameplay/FxMagnetBoost.h"
#include "game/gameplay/FxShieldBoost.h"
#include "game/gameplay/ShieldExplosionWave.h"
#include "game/gameplay/VezoBag.h"
#include "tests/game/gameplay/FxFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using FxType = FxBase::FxType;
using ParticleType = FxParticleWrapper::ParticleType;

class FxManagerTest : public test::FxFixture {};

// The scene object an effect shows, by the kind it is; null when the kind built none.
SceneObject* ShownObject(FxBase& iFx) {
    if (auto* bag = dynamic_cast<VezoBag*>(&iFx)) return bag->bagRoot().get();
    // Also catches ShieldExplosionWave, which derives from this class and so needs no branch of
    // its own.
    if (auto* wave = dynamic_cast<FxMonsterTransformationWave*>(&iFx)) return wave->sphere().get();
    if (auto* shield = dynamic_cast<FxShieldBoost*>(&iFx)) return shield->shieldRoot().get();
    if (auto* magnet = dynamic_cast<FxMagnetBoost*>(&iFx)) return magnet->wave(0).waveGo().get();
    return nullptr;
}

TEST_F(FxManagerTest, OneOfEachIsPreloadedSilentlyAndEachTypeSpawnsItsKindFromItsTemplate) {
    LogCapture log;
    // A second manager beside the fixture's, built after the capture starts so that errors logged
    // while it preloads are seen.
    FxManager fresh(*CommonObjects::sceneCamera(), *CommonObjects::runnerController(), *CommonObjects::catchRunner());
    for (const LogEntry& entry : log.entries()) {
        if (entry.level == LogLevel::Error || entry.level == LogLevel::Exception) ADD_FAILURE() << entry.message;
    }
    const struct {
        FxType type;
        const char* shown;
        // Tells a class from its subclass where needed: a plain transformation wave must not be a
        // ShieldExplosionWave, though the reverse cast succeeds.
        bool (*isKind)(FxBase*);
    } cases[] = {
        {FxType::VezoBag, "Vezo Bag Root", [](FxBase* iFx) { return dynamic_cast<VezoBag*>(iFx) != nullptr; }},
        {FxType::TransformationWave, "MonsterTrnsformSphere",
         [](FxBase* iFx) { return dynamic_cast<FxMonsterTransformationWave*>(iFx) && !dynamic_cast<ShieldExplosionWave*>(iFx); }},
        {FxType::ShieldBoost, "Boost_Shield", [](FxBase* iFx) { return dynamic_cast<FxShieldBoost*>(iFx) != nullptr; }},
        {FxType::MagnetBoost, "Boost_MagnetBrainWave", [](FxBase* iFx) { return dynamic_cast<FxMagnetBoost*>(iFx) != nullptr; }},
        {FxType::ShieldExplosionWave, "MonsterTrnsformSphere", [](FxBase* iFx) { return dynamic_cast<ShieldExplosionWave*>(iFx) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(fresh.pooledCount(c.type), 1u);
        FxBase* fx = fresh.Spawn(c.type);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->type(), c.type);
        EXPECT_TRUE(c.isKind(fx));
        // The one preloaded instance has left the pool, which shows that the spawn used it and did
        // not build another.
        EXPECT_EQ(fresh.pooledCount(c.type), 0u);
        EXPECT_EQ(fresh.activeFx().back(), fx);
        SceneObject* shown = ShownObject(*fx);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), c.shown);
        // Looks at the parents too, so an effect under an inactive root would fail even if its own
        // flag were set.
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_TRUE(shown->transform().IsChildOf(fresh.root()->transform()));
    }
    for (ParticleType type : {ParticleType::WoodDebris, ParticleType::StoneDebris, ParticleType::GlassDebris}) {
        EXPECT_EQ(fresh.pooledCount(type), 1u);
    }
    EXPECT_THROW(fresh.Spawn(FxType::TypeCount), ArgumentOutOfRangeError);
    // Caught by hand because the test reads the name of the rejected parameter from the error;
    // reaching the line after the call is itself a failure.
    try {
        FxBase::Create(fresh.root(), static_cast<FxType>(-1));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iType");
    }
}

TEST_F(FxManagerTest, TwoBagsFlySideBySideEachWithItsCallbackAndReleasedEffectsAreReused) {
    std::vector<std::string> handedOver;
    FxBase* first = Fx().Spawn(FxType::VezoBag, [&] { handedOver.push_back("first"); });
    // Puts the first bag one frame ahead, so that the two end in a known order.
    Frame();
    FxBase* second = Fx().Spawn(FxType::VezoBag, [&] { handedOver.push_back("second"); });
    // The pool held one bag: the second is a new one.
    EXPECT_NE(first, second);
    EXPECT_EQ(Fx().activeFx().size(), 2u);
    // FramesUntil returns a negative number on timeout, so this asserts that both bags finished by
    // themselves.
    EXPECT_GE(FramesUntil([&] { return Fx().activeFx().empty(); }), 0.0f);
    EXPECT_EQ(handedOver, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Fx().pooledCount(FxType::VezoBag), 2u);
    // Release must drop the callback; otherwise the pooled bag would hold on to it and could run
    // it again on its next use.
    EXPECT_FALSE(first->endCallback);

    // Released bags come back from the pool, the one released first first.
    EXPECT_EQ(Fx().Spawn(FxType::VezoBag), first);
    EXPECT_EQ(Fx().Spawn(FxType::VezoBag), second);
    Fx().Clean();
    EXPECT_EQ(handedOver.size(), 2u) << "a reused effect does not keep its old callback";
}

TEST_F(FxManagerTest, CleanReleasesLastFirstRunningEveryCallbackOnceWhereverTheEffectIs) {
    std::vector<std::string> order;
    Fx().Spawn(FxType::VezoBag, [&] { order.push_back("bag"); });
    Fx().Spawn(FxType::ShieldBoost, [&] { order.push_back("shield"); });
    Fx().SpawnParticle(ParticleType::StoneDebris, glm::vec3(0.0f), glm::vec3(0.0f), [&] { order.push_back("stones"); });
    Fx().Spawn(FxType::TransformationWave, [&] { order.push_back("wave"); });
    Frame();
    Fx().Clean();
    // Effects go in reverse order of spawning and the bursts follow, so the stones come last
    // although they were spawned before the wave.
    EXPECT_EQ(order, (std::vector<std::string>{"wave", "shield", "bag", "stones"}));
    EXPECT_TRUE(Fx().activeFx().empty());
    EXPECT_TRUE(Fx().activeParticles().empty());
    for (FxType type : {FxType::VezoBag, FxType::ShieldBoost, FxType::TransformationWave}) EXPECT_EQ(Fx().pooledCount(type), 1u);
    Fx().Clean();
    // With nothing active, neither a second Clean nor a long update may run a callback again, and
    // the count stays at four.
    Fx().Update(10.0f);
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(FxManagerTest, AnEffectEndedByItsCallbackSpawningAnotherKeepsBothCallbacksToOneRunEach) {
    int bags = 0;
    int waves = 0;
    // The callback spawns while the manager is still inside its update, so the active list changes
    // in the middle of the release.
    Fx().Spawn(FxType::TransformationWave, [&] {
        ++waves;
        Fx().Spawn(FxType::VezoBag, [&] { ++bags; });
    });
    // A single step of the whole duration ends the wave at once and leaves only the bag it
    // spawned.
    Fx().Update(FxMonsterTransformationWave::AnimationDuration);
    EXPECT_EQ(waves, 1);
    ASSERT_EQ(Fx().activeFx().size(), 1u);
    EXPECT_EQ(Fx().activeFx().front()->type(), FxType::VezoBag);
    // The first Clean ends the bag and runs its callback; the second proves that neither effect is
    // released twice.
    Fx().Clean();
    Fx().Clean();
    EXPECT_EQ(bags, 1);
    EXPECT_EQ(waves, 1);
}

TEST_F(FxManagerTest, DebrisBurstsPlayWhereTheyAreSpawnedAndReturnOnceTheyStopEmitting) {
    for (ParticleType type : {ParticleType::WoodDebris, ParticleType::StoneDebris, ParticleType::GlassDebris}) {
        SCOPED_TRACE(FxParticleWrapper::ParticleTypeName(type));
        int ended = 0;
        const glm::vec3 where(3.0f, 1.0f, -2.0f);
        FxParticleWrapper* burst = Fx().SpawnParticle(type, where, glm::vec3(0.0f, 90.0f, 0.0f), [&] { ++ended; });
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->type(), type);
        ASSERT_TRUE(burst->particleSystem());
        EXPECT_TRUE(burst->particleSystem()->isEmitting());
        EXPECT_EQ(burst->particleSystemRoot()->transform().position(), where);
        EXPECT_FALSE(burst->isReadyForRelease);
        // The engine's step is needed here, because it advances the particle system; the manager's
        // update alone would not emit.
        Frame();
        EXPECT_FALSE(burst->particleSystem()->particles().empty()) << "the burst emits at its start";
        float elapsed = 0.0f;
        while (!Fx().activeParticles().empty() && elapsed < 5.0f) {
            Frame();
            elapsed += Dt;
        }
        EXPECT_EQ(ended, 1);
        // The burst has to return when emission stops, with a frame of tolerance, and not wait for
        // the cap of the loop.
        EXPECT_LE(elapsed, burst->particleSystem()->settings().duration + Dt);
        EXPECT_EQ(Fx().pooledCount(type), 1u);
        // The pool holds just this burst, so the next spawn of the type must hand back the same
        // object.
        EXPECT_EQ(Fx().SpawnParticle(type, where, glm::vec3(0.0f)), burst);
        Fx().Clean();
    }
    LogCapture log;
    EXPECT_EQ(FxParticleWrapper::GetParticlePrefabLocation(ParticleType::TypeCount), "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Particle prefab location for TypeCount is unspecified"));
}

TEST_F(FxManagerTest, OnceEveryKindHasRunSpawningUpdatingAndReleasingAllocateNothing) {
    const FxType types[] = {FxType::VezoBag, FxType::TransformationWave, FxType::ShieldBoost, FxType::MagnetBoost, FxType::ShieldExplosionWave};
    int ended = 0;
    // A capture small enough for the callback to be held in place.
    auto count = [&ended] { ++ended; };
    auto cycle = [&] {
        for (FxType type : types) Fx().Spawn(type, count);
        Fx().SpawnParticle(ParticleType::WoodDebris, glm::vec3(0.0f), glm::vec3(0.0f), count);
        for (int frame = 0; frame < 120; ++frame) {
            // The boosts loop until they are told to end, so they are ended after one second,
            // which leaves the other 60 frames for their fade-out.
            if (frame == 60) {
                for (FxBase* fx : Fx().activeFx()) {
                    if (auto* shield = dynamic_cast<FxShieldBoost*>(fx)) shield->EndAnimation(FxShieldBoost::EndAnimationType::Break);
                    if (auto* magnet = dynamic_cast<FxMagnetBoost*>(fx)) magnet->EndAnimation();
                }
            }
            Frame();
        }
        // Releases whatever is still active, so the next cycle starts with full pools.
        Fx().Clean();
    };
    // A warm-up outside the measurement: it lets pools, lists and other first-use storage grow to
    // the size the cycle needs.
    cycle();
    // Five effects and one burst make six callbacks; a missing one would mean that the cycle did
    // not release everything.
    ASSERT_EQ(ended, 6);
    const long before = test::AllocationCount();
    // The same work again, now from the pools, so that any allocation counted here would recur in
    // play.
    cycle();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // Twelve is two cycles of six, which shows that the measured cycle did its full work and was
    // not free by doing nothing.
    EXPECT_EQ(ended, 12);
}

}  // namespace
}  // namespace grim
