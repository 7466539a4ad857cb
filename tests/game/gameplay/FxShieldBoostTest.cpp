/*
 * Drives the shield effect through its states, from the animation in to the loop and the fade out,
 * by stepping the fixture's effects and reading the shield's public values. SpawnShield counts
 * releases in mReleased, which tells the tests when a fade out is over. The tests cover the
 * ending, the pose on the runner's chest, hiding and reuse, and the hit and glow values. A
 * released shield is still read, so the instance must outlive its run.
 */
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Orientation.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/FxShieldBoost.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/CharacterData.h"
#include "tests/game/gameplay/FxFixture.h"

namespace grim {
namespace {

using State = FxShieldBoost::State;
using End = FxShieldBoost::EndAnimationType;

class FxShieldBoostTest : public test::FxFixture {
protected:
    // Callbacks of all shields spawned in one test add to the same mReleased, so a test that
    // spawns repeatedly and waits for a release must zero it first.
    FxShieldBoost& SpawnShield() {
        return dynamic_cast<FxShieldBoost&>(*Fx().Spawn(FxBase::FxType::ShieldBoost, [this] { ++mReleased; }));
    }
    int mReleased = 0;
};

TEST_F(FxShieldBoostTest, BreakAndTimeOutEndAlikeFadingOutFromWhereverTheShieldIs) {
    struct Ending {
        float seconds;
        float glow;
    };
    // From the animation in and from the loop, each ending kind fades out the same way.
    for (const float endedAt : {0.2f, 2.0f}) {
        // Indexed by the ending kind's numeric value, so the two kinds must be 0 and 1.
        Ending endings[2];
        for (const End kind : {End::BoostTimeOut, End::Break}) {
            SCOPED_TRACE(endedAt);
            mReleased = 0;
            FxShieldBoost& shield = SpawnShield();
            EXPECT_EQ(shield.state(), State::AnimateIn);
            float before = 0.0f;
            while (before < endedAt) {
                Fx().Update(Dt);
                before += Dt;
            }
            // The expected state follows from the duration constant, so the test still holds if
            // the animation in is made longer or shorter.
            EXPECT_EQ(shield.state(), endedAt < FxShieldBoost::AnimateInDuration ? State::AnimateIn : State::Loop);
            shield.EndAnimation(kind);
            EXPECT_EQ(shield.state(), State::AnimateOut);
            // Read right after the end call and before another step, so it is the glow the fade
            // starts from, not one already faded.
            const float glowAtEnd = shield.glowValue();
            const float seconds = FramesUntil([&] { return mReleased > 0; });
            EXPECT_NEAR(seconds, FxShieldBoost::AnimateOutDuration, 2.0f * Dt);
            EXPECT_EQ(mReleased, 1);
            EXPECT_EQ(shield.state(), State::None);
            EXPECT_FALSE(shield.root()->activeSelf());
            endings[static_cast<int>(kind)] = {seconds, glowAtEnd};
        }
        EXPECT_FLOAT_EQ(endings[0].seconds, endings[1].seconds);
        EXPECT_FLOAT_EQ(endings[0].glow, endings[1].glow);
    }
}

TEST_F(FxShieldBoostTest, TheShieldStandsOnTheRunnersChestFittedToItsCharacter) {
    CharacterAvatar* avatar = CommonObjects::runnerController()->avatar();
    ASSERT_NE(avatar, nullptr);
    avatar->transform().SetPosition({5.0f, 0.0f, -3.0f});
    avatar->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    FxShieldBoost& shield = SpawnShield();
    // The shield's pose is read only after an update has placed it on the chest bone.
    Fx().Update(Dt);
    EXPECT_EQ(Fx().workingData().fxSetup.positionOffset, avatar->data().fxSetup.positionOffset);
    const FxSetup& fitting = avatar->data().fxSetup;
    const Transform& chest = avatar->chestBoneTransform();
    // The offset is scaled while still in the chest's space, first by 1.2, giving (-0.0348,
    // 0.0768, -0.0012), then by the character's own offset; only the result goes through the
    // bone's transform.
    const glm::vec3 master = chest.TransformPoint(glm::vec3(-0.029f, 0.064f, -0.001f) * 1.2f * fitting.positionOffset);
    EXPECT_NEAR(glm::distance(shield.shieldRoot()->transform().position(), master), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(shield.shieldHit()->transform().position(), master), 0.0f, 1e-4f);
    const glm::quat expected =
        chest.rotation() * Orientation::FromEuler(glm::vec3(6.095458f, 179.5589f, 266.4731f) + fitting.shieldRotationModifier);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(shield.shieldRoot()->transform().rotation(), expected)), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(shield.shieldHit()->transform().rotation(), expected)), 1.0f, 1e-4f);
    // It stays with the runner.
    avatar->transform().SetPosition({5.0f, 0.0f, -8.0f});
    Fx().Update(Dt);
    // Only the avatar's z changed, from -3 to -8, so the shield must move by -5 along z.
    EXPECT_NEAR(shield.shieldRoot()->transform().position().z, master.z - 5.0f, 1e-4f);
}

TEST_F(FxShieldBoostTest, ASecondEndDoesNotRestartTheFadeOut) {
    FxShieldBoost& shield = SpawnShield();
    Fx().Update(1.0f);
    shield.EndAnimation(End::BoostTimeOut);
    Fx().Update(0.3f);
    shield.EndAnimation(End::Break);
    const float rest = FramesUntil([&] { return mReleased > 0; });
    // The first end was 0.3 seconds ago. Had the second one restarted the fade, the whole duration
    // would still remain.
    EXPECT_NEAR(rest, FxShieldBoost::AnimateOutDuration - 0.3f, 2.0f * Dt);
}

TEST_F(FxShieldBoostTest, HiddenByMonsterModeTheShieldKeepsRunningAndShowsAgain) {
    FxShieldBoost& shield = SpawnShield();
    EXPECT_FALSE(shield.hidden());
    shield.SetHidden(true);
    EXPECT_FALSE(shield.root()->activeSelf());
    // Stepping goes on while the root is inactive, so the state and live time must advance without
    // the object being shown.
    FramesUntil([&] { return shield.state() == State::Loop; });
    EXPECT_EQ(shield.state(), State::Loop);
    EXPECT_GT(shield.liveTime(), FxShieldBoost::AnimateInDuration);
    shield.SetHidden(false);
    EXPECT_TRUE(shield.root()->activeSelf());
    // Hidden when the next run's shield starts, it starts shown.
    shield.SetHidden(true);
    Fx().Clean();
    FxShieldBoost& next = SpawnShield();
    // Cleaning hands the instance back and the next spawn returns the same one, so the hidden flag
    // of the last run has to be cleared on spawn.
    EXPECT_EQ(&next, &shield);
    EXPECT_FALSE(next.hidden());
    EXPECT_TRUE(next.root()->activeSelf());
}

TEST_F(FxShieldBoostTest, TheHitFlashesWhileTheShieldComesInAndTheGlowThenPulsesWithinItsRate) {
    FxShieldBoost& shield = SpawnShield();
    float brightestHit = 0.0f;
    while (shield.state() == State::AnimateIn) {
        EXPECT_FLOAT_EQ(shield.glowValue(), 0.0f);
        // The hit object is active exactly while its animation value is above 0.01, which avoids
        // drawing an all but invisible flash.
        EXPECT_EQ(shield.shieldHit()->activeSelf(), shield.hitAnimation() > 0.01f) << shield.liveTime();
        brightestHit = std::max(brightestHit, shield.hitAnimation());
        Fx().Update(Dt);
    }
    EXPECT_GT(brightestHit, 0.5f);
    for (int frame = 0; frame < 240; ++frame) {
        const float glow = shield.glowValue();
        Fx().Update(Dt);
        // The glow may change by at most 2 per second, so by 2 * Dt in a frame; the small addition
        // allows for rounding.
        EXPECT_LE(std::abs(shield.glowValue() - glow), 2.0f * Dt + 1e-5f);
        EXPECT_FLOAT_EQ(shield.hitAnimation(), 0.0f);
        EXPECT_FALSE(shield.shieldHit()->activeSelf());
    }
    EXPECT_GT(shield.glowValue(), 0.3f);
    // Both glows show the glow value.
    std::vector<Ref<MeshRenderer>> renderers = shield.root()->GetComponentsInChildren<MeshRenderer>();
    // Counted because the name test could match nothing, and the loop would then pass without
    // checking a glow.
    int glowing = 0;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (renderer->sceneObject().name() == "Boost_ShieldGlow") {
            EXPECT_FLOAT_EQ(renderer->material()->GetFloat(ShaderProperty::Alpha()), shield.glowValue());
            ++glowing;
        }
    }
    EXPECT_EQ(glowing, 2);
}

}  // namespace
}  // namespace grim
