/*
 * Checks the run screen's boost indicator through its public state and the values it writes to its
 * blend material. The displays are built under the fixture's camera, each for one boost, with a
 * flag that says whether the alpha is animated. The tests follow a display from its hidden start,
 * through mask and alpha changes, to being shown and hidden again. Nothing is rendered, so a wrong
 * shader result would not be noticed here.
 */
#include "game/screens/run/BoostDisplay.h"

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/SceneObject.h"
#include "game/framework/CurveConfig.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

using Boost = BoostDisplay::Boost;

// The empty subclass gives these tests their own suite name while the camera and the TextureAt and
// FloatOf helpers come from the fixture.
class BoostDisplayTest : public test::RunScreensFixture {};

TEST_F(BoostDisplayTest, ABuiltDisplayIsHiddenWithItsEmptyAndFullTexturesOnTheBlendMaterial) {
    // Each row pairs a boost with the name part of its texture files, which need not match the
    // boost's own name: Enchanter uses Lightning. Mutation alone has its mask inverted.
    const struct {
        Boost boost;
        const char* picture;
        float maskInverted;
    } cases[] = {{Boost::Shield, "Shield", 0.0f},        {Boost::Magnet, "Magnet", 0.0f},
                 {Boost::Enchanter, "Lightning", 0.0f},  {Boost::Multiplier, "Multiplier", 0.0f},
                 {Boost::Mutation, "Mutation", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Each pass builds a new display that is destroyed at the end of the pass, so no state
        // carries over to the next boost.
        BoostDisplay display(mCamera->sceneObject().ref(), c.boost, true);
        const std::string base = std::string("Gui/Prorotype/Run Gui/StatusIndicators/StatusIndicator_") + c.picture;
        EXPECT_EQ(BoostDisplay::EmptyTextureLocation(c.boost), base + "_Empty");
        EXPECT_EQ(BoostDisplay::FullTextureLocation(c.boost), base + "_Full");
        EXPECT_EQ(display.root()->name(), "Gui Boost Display");
        EXPECT_EQ(display.icon()->name(), "Gui Boost Display Backpalte");
        EXPECT_EQ(display.icon()->layer(), 5);
        EXPECT_NEAR(display.icon()->transform().localScale().y, BoostDisplay::Scale, 1e-6f);
        const std::shared_ptr<Material> material = display.material();
        // Fatal, since the checks below dereference the material.
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->shader(), "Gui/Boost Blend");
        EXPECT_EQ(material->mainTexture(), TextureAt(base + "_Empty"));
        EXPECT_EQ(material->GetTexture("_SubTex"), TextureAt(base + "_Full"));
        EXPECT_EQ(FloatOf(material, "_MaskInverted"), c.maskInverted);
        // Built disabled: hidden, and hiding clears the alpha; the mask keeps its start value.
        EXPECT_FALSE(display.enable());
        EXPECT_FALSE(display.root()->activeSelf());
        EXPECT_EQ(display.alpha(), 0.0f);
        EXPECT_EQ(FloatOf(material, "_Alpha"), 0.0f);
        EXPECT_FLOAT_EQ(display.mask(), 0.01f);
    }
}

TEST_F(BoostDisplayTest, TheMaterialGetsTheComplementOfTheMaskAndAnAnimatedAlphaFollowsTheCurve) {
    // The expected alphas come from the same curve location the display names, so retuning the
    // curve does not break the test.
    const std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(BoostDisplay::AlphaAnimationLocation);
    ASSERT_TRUE(curve);
    BoostDisplay animated(mCamera->sceneObject().ref(), Boost::Magnet, true);
    BoostDisplay plain(mCamera->sceneObject().ref(), Boost::Magnet, false);
    // Set once before the loop: the plain display must still hold 0.6 after each mask change,
    // while the animated one is overwritten from the curve.
    plain.SetAlpha(0.6f);
    for (float mask : {1.0f, 0.5f, 0.1f, 0.0f}) {
        SCOPED_TRACE(mask);
        animated.SetMask(mask);
        plain.SetMask(mask);
        // A mask of 1 is stored as 0, and 0.1 as 0.9. Code that reads the material directly has to
        // undo this.
        EXPECT_FLOAT_EQ(FloatOf(animated.material(), "_Mask"), 1.0f - mask);
        EXPECT_FLOAT_EQ(FloatOf(plain.material(), "_Mask"), 1.0f - mask);
        EXPECT_FLOAT_EQ(animated.alpha(), curve->Evaluate(mask));
        EXPECT_FLOAT_EQ(FloatOf(animated.material(), "_Alpha"), curve->Evaluate(mask));
        EXPECT_FLOAT_EQ(plain.alpha(), 0.6f);
    }
    // The curve is not flat: a display fades in over the first moments of its boost.
    EXPECT_LT(curve->Evaluate(0.0f), curve->Evaluate(1.0f));
}

TEST_F(BoostDisplayTest, ShowingAndHidingTogglesTheRootAndHidingClearsTheAlpha) {
    BoostDisplay display(mCamera->sceneObject().ref(), Boost::Shield, false);
    display.SetEnable(true);
    display.SetAlpha(0.8f);
    EXPECT_TRUE(display.root()->activeSelf());
    EXPECT_FLOAT_EQ(display.alpha(), 0.8f);
    display.SetEnable(false);
    // The alpha of 0.8 is lost on hiding, in the display and in the material alike, so a caller
    // that shows a plain display again has to set its alpha again.
    EXPECT_FALSE(display.root()->activeSelf());
    EXPECT_EQ(display.alpha(), 0.0f);
    EXPECT_EQ(FloatOf(display.material(), "_Alpha"), 0.0f);
}

TEST_F(BoostDisplayTest, AValueOutsideTheBoostsIsRefusedNamingIBoost) {
    try {
        // The cast is needed to get a number that is not one of the boosts past the enum's type.
        // The constructor must throw, otherwise FAIL is reached.
        BoostDisplay display(mCamera->sceneObject().ref(), static_cast<Boost>(5), false);
        FAIL() << "built a display for boost 5";
    } catch (const ArgumentOutOfRangeError& error) {
        // Only this error type is caught; another exception would leave the test body and be
        // reported by gtest as a failure.
        EXPECT_EQ(error.parameter(), "iBoost");
    }
}

}  // namespace
}  // namespace grim
