/*
 * Checks the flash in the four screen corners that answers a tap on the monster. The tap event
 * only raises a target alpha; each Update then moves the shown alpha towards it and lets the
 * target fall again. SetAlpha is where small changes are dropped, the shared material is written
 * and the corners are switched on or off.
 */
#include "game/screens/run/MonsterTapFxGui.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

class MonsterTapFxGuiTest : public test::RunScreensFixture {
protected:
    MonsterTapFxGuiTest() : mFlash(mCamera) {}

    // Not the opposite of CornersInactive: with some corners on and some off both return false, so
    // either check also proves that the four switch together.
    bool CornersActive() const {
        bool all = true;
        for (const Ref<SceneObject>& corner : mFlash.corners()) all = all && corner->activeSelf();
        return all;
    }
    bool CornersInactive() const {
        bool none = true;
        for (const Ref<SceneObject>& corner : mFlash.corners()) none = none && !corner->activeSelf();
        return none;
    }

    MonsterTapFxGui mFlash;
};

TEST_F(MonsterTapFxGuiTest, FourMirroredCornersShareOneMaterialAndStartDark) {
    // Left corners are mirrored by a negative x scale and lower ones by a negative z scale. The
    // side factors mirror the upper left position p, so the upper right corner is expected at
    // (-p.x, p.y).
    const struct {
        const char* name;
        glm::vec3 scale;
        glm::vec2 side;
    } corners[] = {{"SwiftFxOverlay UL", {-1, 1, 1}, {1, 1}},
                   {"SwiftFxOverlay UR", {1, 1, 1}, {-1, 1}},
                   {"SwiftFxOverlay LL", {-1, 1, -1}, {1, -1}},
                   {"SwiftFxOverlay LR", {1, 1, -1}, {-1, -1}}};
    EXPECT_EQ(mFlash.root()->name(), "SwiftFx Overlay");
    const glm::vec3 p = mCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.3f});
    ASSERT_NE(mFlash.overlayMaterial(), nullptr);
    EXPECT_EQ(mFlash.overlayMaterial()->mainTexture(), TextureAt(MonsterTapFxGui::SpriteLocation));
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(corners[i].name);
        const SceneObject& corner = *mFlash.corners()[i];
        EXPECT_EQ(corner.name(), corners[i].name);
        EXPECT_EQ(corner.layer(), 5);
        EXPECT_NEAR(glm::distance(corner.transform().localScale(), corners[i].scale * 0.09f), 0.0f, 1e-6f);
        EXPECT_EQ(corner.GetComponent<MeshRenderer>()->sharedMaterial(), mFlash.overlayMaterial());
        const glm::vec3 at = corner.transform().position();
        EXPECT_NEAR(at.x, p.x * corners[i].side.x, 1e-5f);
        EXPECT_NEAR(at.y, p.y * corners[i].side.y, 1e-5f);
        EXPECT_NEAR(at.z, p.z, 1e-5f);
    }
    EXPECT_EQ(mFlash.alpha(), 0.0f);
    EXPECT_FALSE(mFlash.enabled());
    EXPECT_TRUE(CornersInactive());
    EXPECT_EQ(FloatOf(mFlash.overlayMaterial(), "_Alpha"), 0.0f);
}

TEST_F(MonsterTapFxGuiTest, AMonsterTapFlashesAndItsTargetFallsBackWithinASixthOfASecond) {
    Monster().OnMonsterTap.Raise();
    EXPECT_EQ(mFlash.targetAlpha(), 1.0f);
    mFlash.Update(Dt);
    // Rising 1.5 times as fast as it falls: 20 × 1.5 per second towards the target.
    EXPECT_NEAR(mFlash.alpha(), 30.0f * Dt, 1e-5f);
    // The material gets 0.7 of the flash's alpha, so a full flash is still partly transparent.
    EXPECT_NEAR(FloatOf(mFlash.overlayMaterial(), "_Alpha"), 30.0f * Dt * 0.7f, 1e-5f);
    EXPECT_TRUE(CornersActive());
    // The target loses 6 per second, which takes it from 1 to 0 in a sixth of a second.
    EXPECT_NEAR(mFlash.targetAlpha(), 1.0f - 6.0f * Dt, 1e-6f);
    float time = Dt;
    while (mFlash.targetAlpha() > 0.0f) {
        mFlash.Update(Dt);
        time += Dt;
    }
    // The loop can only end on a whole frame, so the measured time may be off by one Dt.
    EXPECT_NEAR(time, 1.0f / 6.0f, Dt + 1e-4f);
    for (int frame = 0; frame < 30; ++frame) mFlash.Update(Dt);
    // The alpha follows its target with a delay, so it gets 30 more frames and only has to fall
    // under the limit where the corners go off.
    EXPECT_LT(mFlash.alpha(), 0.03f);
    EXPECT_TRUE(CornersInactive());
}

TEST_F(MonsterTapFxGuiTest, ChangesUnderOneHundredthAreSkippedAndTheCornersGoOffUnderThreeHundredths) {
    mFlash.SetAlpha(0.5f);
    EXPECT_TRUE(CornersActive());
    // A step of 0.009 is too small, so alpha stays at 0.5 and the material at 0.5 * 0.7 = 0.35.
    mFlash.SetAlpha(0.509f);
    EXPECT_FLOAT_EQ(mFlash.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(FloatOf(mFlash.overlayMaterial(), "_Alpha"), 0.35f);
    mFlash.SetAlpha(0.04f);
    EXPECT_TRUE(CornersActive());
    // The step from 0.04 is 0.015, large enough to be stored, and the result lies under 0.03, so
    // the corners go off while the alpha is not yet zero.
    mFlash.SetAlpha(0.025f);
    EXPECT_FLOAT_EQ(mFlash.alpha(), 0.025f);
    EXPECT_FALSE(mFlash.enabled());
    EXPECT_TRUE(CornersInactive());
}

}  // namespace
}  // namespace grim
