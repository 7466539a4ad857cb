/*
 * Tests the new record badge: a base plate with glow and label, and a check mark with its own
 * glow, animated by time. The fixture writes small pictures and straight-line curves so that the
 * expected values can be worked out by hand. Animate shows the badge and starts it, Update adds
 * the frame time and derives alphas, scales and drift, and SetEnabled(false) hides the badge and
 * clears the alphas. Both the values the badge holds and those on its materials and transforms are
 * compared.
 */
#include "game/screens/menu/NewRecordDisplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class NewRecordDisplayTest : public test::MenuFixture {
protected:
    // The camera is ready from its member initialiser, but the badge has to wait: its pictures and
    // curves must be written before it is built, so it is created at the end of the body.
    NewRecordDisplayTest() {
        for (const char* picture : {NewRecordDisplay::BaseTextureLocation, NewRecordDisplay::BaseGlowTextureLocation,
                                    NewRecordDisplay::CheckTextureLocation, NewRecordDisplay::CheckGlowTextureLocation}) {
            WriteTexture(picture, 64, 64);
        }
        // The glow reads a third of its time, the pulses run from 0.5 to 1.5 over the first second.
        WriteCurve(NewRecordDisplay::GlowAnimationLocation, "[[0, 0, 0.333333, 0.333333], [3, 1, 0.333333, 0.333333]]");
        WriteCurve(NewRecordDisplay::ScaleXAnimationLocation, "[[0, 0.5, 1, 1], [1, 1.5, 1, 1]]");
        WriteCurve(NewRecordDisplay::ScaleYAnimationLocation, "[[0, 0.5, 1, 1], [1, 1.5, 1, 1]]");
        mBadgeOwner = std::make_unique<NewRecordDisplay>(mCamera);
    }

    static float Alpha(const Ref<SceneObject>& iPlane) {
        // Reads the material, so a test sees the alpha handed to the shader and not just the one
        // the badge keeps.
        return iPlane->GetComponent<MeshRenderer>()->material()->GetFloat(ShaderProperty::Alpha());
    }

    Ref<Camera> mCamera = MakeGuiCamera();
    std::unique_ptr<NewRecordDisplay> mBadgeOwner;
    NewRecordDisplay& Badge() const { return *mBadgeOwner; }
};

TEST_F(NewRecordDisplayTest, BuildsTheBadgeUnderTheCameraHiddenButEnabled) {
    EXPECT_TRUE(Badge().enabled()) << "the screen disables it at each showing";
    ASSERT_TRUE(Badge().root());
    EXPECT_EQ(Badge().root()->name(), "New Record Root");
    EXPECT_EQ(Badge().root()->transform().parent(), &mCamera->sceneObject().transform());
    EXPECT_EQ(Badge().baseBackplate()->name(), "Base Backplate");
    EXPECT_EQ(Badge().baseGlow()->name(), "Base Glow");
    EXPECT_EQ(Badge().checkRoot()->name(), "Check Root");
    EXPECT_EQ(Badge().checkBackplate()->transform().parent(), &Badge().checkRoot()->transform());
    EXPECT_EQ(Badge().checkGlow()->name(), "Check Glow");
    ASSERT_TRUE(Badge().textMesh());
    EXPECT_EQ(Badge().textMesh()->sceneObject().name(), "Indicator text");
    EXPECT_EQ(Badge().textMesh()->text(), TextManager::GetText("EndGame_NewRecord"));
    // Enabled does not mean visible: these parts are built at alpha 0, and Update has to fade them
    // in.
    for (const Ref<SceneObject>* part : {&Badge().baseBackplate(), &Badge().baseGlow(), &Badge().checkBackplate(), &Badge().checkGlow()}) {
        EXPECT_EQ((*part)->layer(), NewRecordDisplay::Layer);
        EXPECT_FLOAT_EQ(Alpha(*part), 0.0f);
    }
    EXPECT_FLOAT_EQ(Badge().textMesh()->color().a, 0.0f);
    ExpectNear(Badge().checkLocalPosition(), {-0.5f, 0.0f, 0.0f});
    ExpectNear(Badge().checkGlow()->transform().localPosition(), {0.0f, 0.0f, 0.01f});
    ExpectNear(Badge().baseBackplate()->transform().localScale(), {0.9150981f, 0.338925f, 0.338925f});

    Badge().UpdateGuiPositions(0.3f);
    // The root lands 0.057 above the height passed in.
    ExpectNear(Badge().root()->transform().position(), {0.0f, 0.357f, -0.1f});
}

TEST_F(NewRecordDisplayTest, TheCheckMarkRunsThreeQuartersOfASecondBehindTheBase) {
    Badge().SetEnabled(false);
    // Animate brings a disabled badge back by itself, with no SetEnabled(true) before it.
    Badge().Animate();
    ASSERT_TRUE(Badge().root()->activeSelf());
    // Base alpha is three times the elapsed time, capped at 1, and the check mark fades at the
    // same rate a quarter of a second later: at 1/3 the base is full and the check at 3 * (1/3 -
    // 1/4) = 0.25. The check's pulse lags by 0.75 instead, so at 1.0 it shows the 0.75 that the
    // base had at 0.25; before its turn it holds the curve's first value, 0.5.
    const struct {
        float time;
        float base, check, glow;
        float pulse, checkPulse;
    } steps[] = {
        {0.25f, 0.75f, 0.0f, 0.25f, 0.75f, 0.5f},
        {1.0f / 3.0f, 1.0f, 0.25f, 1.0f / 3.0f, 5.0f / 6.0f, 0.5f},
        {7.0f / 12.0f, 1.0f, 1.0f, 7.0f / 12.0f, 13.0f / 12.0f, 0.5f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.5f, 0.75f},
    };
    float elapsed = 0.0f;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        // Update takes a frame time, so each absolute time in the table is turned into the
        // difference from the last.
        Badge().Update(step.time - elapsed);
        elapsed = step.time;
        EXPECT_NEAR(Badge().baseAlpha(), step.base, 1e-4f);
        EXPECT_NEAR(Badge().textAlpha(), step.base, 1e-4f);
        EXPECT_NEAR(Badge().checkAlpha(), step.check, 1e-4f);
        // Both glows follow the elapsed time itself, with no lag between base and check mark.
        EXPECT_NEAR(Badge().baseGlowAlpha(), step.glow, 1e-3f);
        EXPECT_NEAR(Badge().checkGlowAlpha(), step.glow, 1e-3f);
        EXPECT_NEAR(Alpha(Badge().checkBackplate()), step.check, 1e-4f);
        EXPECT_NEAR(Badge().textMesh()->color().a, step.base, 1e-4f);
        // The planes pulse in their x-z plane, the label in its x-y plane.
        ExpectNear(Badge().baseBackplate()->transform().localScale(), {step.pulse * 0.9150981f, 1.0f, step.pulse * 0.338925f}, 1e-4f);
        ExpectNear(Badge().textMesh()->transform().localScale(), {step.pulse * 0.01961128f, step.pulse * 0.01983754f, 1.0f}, 1e-5f);
        ExpectNear(Badge().checkBackplate()->transform().localScale(),
                   {step.checkPulse * 0.1659908f, 1.0f, step.checkPulse * 0.2406864f}, 1e-4f);
    }
}

TEST_F(NewRecordDisplayTest, TheBaseCarriesItsGlowAndLabelAndEverythingDriftsByTheFrameTime) {
    Badge().SetBaseLocalPosition({0.01f, 0.02f, 0.0f});
    // Moving the base moves glow and label at once, with no Update: each keeps a fixed offset from
    // it, 0.01 in z for the glow.
    ExpectNear(Badge().baseGlow()->transform().localPosition(), {0.01f, 0.02f, 0.01f});
    ExpectNear(Badge().textMesh()->transform().localPosition(), {0.01f - 0.0179f, 0.02f - 0.0007f, -0.05f});
    ExpectNear(Badge().textMesh()->transform().localEulerAngles(), {0.0f, 0.0f, 4.817544f}, 1e-3f);

    // Back to zero, so that the drift below starts from a known place.
    Badge().SetBaseLocalPosition(glm::vec3(0.0f));
    Badge().Animate();
    Badge().Update(0.5f);
    // Each value moves half way (t = the frame time) toward its triangle wave.
    EXPECT_NEAR(Badge().baseLocalPosition().x, 0.5f * 0.0025f, 1e-6f);
    EXPECT_NEAR(Badge().baseLocalPosition().y, 0.5f * 0.0025f, 1e-6f);
    // The check mark goes from -0.5 half way to -0.4825, giving -0.49125, and its angle from 0
    // half way to -6, giving -3.
    EXPECT_NEAR(Badge().checkLocalPosition().x, -0.5f + 0.5f * (0.0175f - 0.5f + 0.5f), 1e-5f);
    EXPECT_NEAR(Badge().checkAngle(), 0.5f * (1.5f - 7.5f), 1e-4f);
    ExpectNear(Badge().checkRoot()->transform().localEulerAngles(), {0.0f, 0.0f, Badge().checkAngle()}, 1e-3f);
}

TEST_F(NewRecordDisplayTest, DisablingHidesAndClearsButAnUnchangedValueDoesNothing) {
    Badge().Animate();
    Badge().Update(0.5f);
    ASSERT_GT(Badge().baseAlpha(), 0.9f);
    Badge().SetEnabled(true);
    EXPECT_GT(Badge().baseAlpha(), 0.9f) << "the same value resets nothing";
    Badge().SetEnabled(false);
    EXPECT_FALSE(Badge().root()->activeSelf());
    for (float alpha : {Badge().baseAlpha(), Badge().baseGlowAlpha(), Badge().checkAlpha(), Badge().checkGlowAlpha(), Badge().textAlpha()}) {
        EXPECT_FLOAT_EQ(alpha, 0.0f);
    }
    // Read after hiding, so the comparison holds whether or not disabling resets the clock.
    const float time = Badge().activityTime();
    Badge().Update(0.5f);
    EXPECT_FLOAT_EQ(Badge().activityTime(), time) << "a hidden badge does not animate";
    EXPECT_FLOAT_EQ(Badge().baseAlpha(), 0.0f);
}

}  // namespace
}  // namespace grim
