/*
 * Builds effects straight from FxBase and FxParticleWrapper, without a manager, over resources
 * that lack their prefabs. Construction must log the missing content as an error and still give a
 * usable object. The test then makes the enable, update and disable calls itself and checks that
 * the effect reports itself ready for release at the expected time.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/gameplay/FxMagnetBoost.h"
#include "game/gameplay/FxParticleWrapper.h"
#include "game/gameplay/FxShieldBoost.h"
#include "game/gameplay/ShieldExplosionWave.h"
#include "game/gameplay/VezoBag.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim {
namespace {

using FxType = FxBase::FxType;

// Effects over a resource root that holds none of their content, nor any world object.
class FxBaseTest : public test::ResourceFixture {
protected:
    Ref<SceneObject> mRoot = SceneObjectExtensions::CreateChild({}, "Fx Root");
};

TEST_F(FxBaseTest, WithoutTheirContentEffectsAreLoggedRunEmptyAndStillEndOnTime) {
    const struct {
        FxType type;
        // Seconds from enabling to release; for the boosts only the fade-out counts, since they
        // are ended before the clock starts.
        float lasts;
        const char* logged;
    } cases[] = {
        {FxType::VezoBag, VezoBag::SpawnedStateDuration + VezoBag::ConsumedStateDuration, "VezoBag: Unable to load prefab at Various/VezoBag/Vezo Bag Root"},
        {FxType::TransformationWave, FxMonsterTransformationWave::AnimationDuration, FxMonsterTransformationWave::SphereLocation},
        {FxType::ShieldExplosionWave, FxMonsterTransformationWave::AnimationDuration / ShieldExplosionWave::SpeedMultiplier,
         FxMonsterTransformationWave::SphereLocation},
        {FxType::ShieldBoost, FxShieldBoost::AnimateOutDuration, FxShieldBoost::ShieldLocation},
        {FxType::MagnetBoost, FxMagnetBoost::AnimateOutDuration, FxMagnetBoost::WaveLocation},
    };
    const FxWorkParameters nothing;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new capture for each case: both waves look for the same location, so an error left
        // from the first could satisfy the second.
        LogCapture log;
        std::unique_ptr<FxBase> fx = FxBase::Create(mRoot, c.type);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        fx->OnDisable();
        fx->OnEnable(nothing, {});
        // A step of zero length runs the update once without using up any of the measured time.
        fx->Update(0.0f, nothing);
        // The boosts run until their owner ends them.
        if (auto* shield = dynamic_cast<FxShieldBoost*>(fx.get())) shield->EndAnimation(FxShieldBoost::EndAnimationType::Break);
        if (auto* magnet = dynamic_cast<FxMagnetBoost*>(fx.get())) magnet->EndAnimation();
        float elapsed = 0.0f;
        // The five-second cap keeps an effect that never ends from hanging the test; the check
        // after the loop then fails.
        while (!fx->isReadyForRelease && elapsed < 5.0f) {
            fx->Update(1.0f / 60.0f, nothing);
            elapsed += 1.0f / 60.0f;
        }
        EXPECT_TRUE(fx->isReadyForRelease);
        // Time advances in whole frames, so the end can come up to one frame late; the other half
        // frame absorbs rounding in the sum.
        EXPECT_NEAR(elapsed, c.lasts, 1.5f / 60.0f);
        fx->OnDisable();
    }
}

TEST_F(FxBaseTest, ABurstWithoutItsTemplateIsLoggedAndReadyAtOnce) {
    LogCapture log;
    FxParticleWrapper burst(FxParticleWrapper::ParticleType::GlassDebris, mRoot);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FxParticleWrapper: Unable to load particle prefab for GlassDebris"));
    EXPECT_FALSE(burst.particleSystem());
    burst.OnEnable(glm::vec3(1.0f), glm::vec3(0.0f));
    // Enabling alone does not make the burst ready; the first update does, even one of zero
    // length.
    EXPECT_FALSE(burst.isReadyForRelease);
    burst.Update(0.0f);
    EXPECT_TRUE(burst.isReadyForRelease);
    burst.OnDisable();
}

}  // namespace
}  // namespace grim
