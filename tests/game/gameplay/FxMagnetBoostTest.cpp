/*
 * Spawns the magnet boost through the fixture's effects manager and follows it from its animation
 * in, through the loop, to its fade-out and release. Tests that need only the effect's own clock
 * step the manager alone, while those that depend on engine time or the runner's pose step the
 * engine as well. The checks cover durations, the looping sound, the phase and size of the waves,
 * the placement at the head and the brightness in monster mode.
 */
#include <cmath>

#include "engine/core/Transform.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/framework/CurveConfig.h"
#include "game/gameplay/FxMagnetBoost.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "tests/game/gameplay/FxFixture.h"

namespace grim {
namespace {

using State = FxMagnetBoost::State;

class FxMagnetBoostTest : public test::FxFixture {
protected:
    FxMagnetBoost& SpawnMagnet() {
        // The cast to a reference throws if the manager returns another kind, so a test cannot go
        // on with a null magnet. The callback counts releases, which is how the tests see the end
        // of the effect.
        return dynamic_cast<FxMagnetBoost&>(*Fx().Spawn(FxBase::FxType::MagnetBoost, [this] { ++mReleased; }));
    }
    int mReleased = 0;
};

TEST_F(FxMagnetBoostTest, TheMagnetComesInLoopsWithItsSoundAndFadesOutWhenEnded) {
    FxMagnetBoost& magnet = SpawnMagnet();
    ASSERT_TRUE(magnet.looperSource());
    EXPECT_TRUE(magnet.root()->activeSelf());
    const float in = FramesUntil([&] {
        // Checked before each update as well as at the end, so the sound may not start early
        // during the animation in.
        EXPECT_EQ(magnet.looperSource()->enabled(), magnet.state() == State::Loop);
        return magnet.state() == State::Loop;
    });
    EXPECT_NEAR(in, FxMagnetBoost::AnimateInDuration, 1.5f * Dt);
    EXPECT_FLOAT_EQ(magnet.wave(0).alpha(), 1.0f);
    Fx().Update(Dt);
    EXPECT_TRUE(magnet.looperSource()->enabled());
    magnet.EndAnimation();
    Fx().Update(Dt);
    EXPECT_FALSE(magnet.looperSource()->enabled());
    const float out = FramesUntil([&] { return mReleased > 0; });
    // One update already ran between the end request and the measured frames, so its time is added
    // back.
    EXPECT_NEAR(out + Dt, FxMagnetBoost::AnimateOutDuration, 1.5f * Dt);
    EXPECT_FALSE(magnet.root()->activeSelf());
    EXPECT_FALSE(magnet.looperSource()->enabled());
}

// The fade-out runs from full by its own clock, not from the alpha the animation in had reached.
TEST_F(FxMagnetBoostTest, AMagnetEndedEarlyFadesOutOnItsOwnClockAndNeverLoopsItsSound) {
    FxMagnetBoost& magnet = SpawnMagnet();
    Fx().Update(0.3f);
    EXPECT_NEAR(magnet.wave(0).alpha(), 0.3f / FxMagnetBoost::AnimateInDuration, 1e-4f);
    magnet.EndAnimation();
    float elapsed = 0.0f;
    while (mReleased == 0) {
        Fx().Update(Dt);
        elapsed += Dt;
        // Skipped on the update that releases the magnet, where the fade formula no longer has to
        // hold.
        if (mReleased == 0) {
            EXPECT_NEAR(magnet.wave(0).alpha(), 1.0f - elapsed / FxMagnetBoost::AnimateOutDuration, 1e-4f);
            EXPECT_NEAR(magnet.glowScale(), 1.0f - elapsed / FxMagnetBoost::AnimateOutDuration, 1e-4f);
        }
        EXPECT_FALSE(magnet.looperSource()->enabled());
        // Ends the test if the callback never comes, since the loop has no other limit.
        ASSERT_LT(elapsed, 2.0f);
    }
    EXPECT_NEAR(elapsed, FxMagnetBoost::AnimateOutDuration, 1.5f * Dt);
}

TEST_F(FxMagnetBoostTest, TheFiveWavesFollowEachOtherAFifthOfASecondApartAndShrinkIntoTheHead) {
    FxMagnetBoost& magnet = SpawnMagnet();
    // Eighty frames are about 1.33 s, longer than the 0.8 s by which the fifth wave lags, so all
    // five waves are already running.
    for (int frame = 0; frame < 80; ++frame) Frame();
    const float clock = mEngine.time().timeSinceLevelLoad();
    for (size_t i = 0; i < FxMagnetBoost::BrainWaves; ++i) {
        SCOPED_TRACE(i);
        // With the clock at 1.33, wave 0 is at phase 0.33 and wave 1 at 0.13, which gives scales
        // of about 2.6 and 3.2 on the way from 3.6 down to 0.6.
        const float phase = std::clamp(std::fmod(clock - 0.2f * static_cast<float>(i), 1.0f), 0.0f, 1.0f);
        EXPECT_NEAR(magnet.wave(i).animation(), phase, 1e-5f);
        EXPECT_NEAR(magnet.wave(i).waveGo()->transform().localScale().x, 3.6f + (0.6f - 3.6f) * phase, 1e-4f);
    }
    EXPECT_GT(magnet.glow()->transform().localScale().x, 0.0f);
    // Around the runner's head, turned to the camera.
    const Transform& head = CommonObjects::runnerController()->avatar()->headBoneTransform();
    EXPECT_NEAR(glm::distance(magnet.root()->transform().position(), head.position()), 0.0f, 1e-4f);
    const glm::vec3 towardsCamera = glm::normalize(CommonObjects::sceneCamera()->cameraTransform().position() - head.position());
    EXPECT_NEAR(glm::dot(magnet.root()->transform().forward(), towardsCamera), 1.0f, 1e-4f);
}

// A monster's waves are brighter only where the alpha setter writes: while the alpha changes.
TEST_F(FxMagnetBoostTest, AMonstersWavesAreBrighterOnlyWhileTheirAlphaChanges) {
    const std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(FxMagnetBoost::WaveAlphaAnimationLocation);
    ASSERT_TRUE(curve);
    CommonObjects::runnerController()->monsterComponent().SetState(MonsterComponent::State::Active);
    ASSERT_TRUE(CommonObjects::runnerController()->isInMonsterMode());
    FxMagnetBoost& magnet = SpawnMagnet();
    for (int frame = 0; frame < 20; ++frame) Frame();
    // The brighter factor applies only during this state, so the test stops here if twenty frames
    // were enough to leave it.
    ASSERT_EQ(magnet.state(), State::AnimateIn);
    const FxMagnetBoost::WaveWrap& wave = magnet.wave(0);
    EXPECT_TRUE(wave.monsterMode);
    // For example, a curve value of 0.5 at alpha 0.6 gives 1.3 * 0.5 * 0.6 = 0.39.
    EXPECT_NEAR(wave.materialAlpha(), 1.3f * curve->Evaluate(wave.animation()) * wave.alpha(), 1e-5f);
    while (magnet.state() != State::Loop) Frame();
    // One more frame after the loop is reached, so that the material is written with a steady
    // alpha and the factor is gone.
    Frame();
    EXPECT_FLOAT_EQ(wave.alpha(), 1.0f);
    EXPECT_NEAR(wave.materialAlpha(), curve->Evaluate(wave.animation()), 1e-5f);
}

}  // namespace
}  // namespace grim
