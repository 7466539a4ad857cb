/*
 * Checks an icon with a count and a shadow copy of that count in its corner: layout, when the
 * count is written, fading, the unavailable colour, the pulse animation and teardown. The pulse
 * advances only through Update, so the tests move it by passing time steps themselves. The icon,
 * the count and the shadow are read straight from the scene, which shows what was really applied
 * and not just what the accessors return.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GuiPriceIconTest : public test::PopupFixture {
protected:
    // The root's children in the order the icon makes them: the icon, then the count and its shadow.
    SceneObject& Icon(const GuiPriceIcon& iIcon) const { return iIcon.root()->transform().GetChild(0).sceneObject(); }
    TextMesh& Count(const GuiPriceIcon& iIcon) const {
        return *iIcon.root()->transform().GetChild(1).sceneObject().GetComponent<TextMesh>();
    }
    TextMesh& Shadow(const GuiPriceIcon& iIcon) const {
        return *iIcon.root()->transform().GetChild(2).sceneObject().GetComponent<TextMesh>();
    }
    float IconAlpha(const GuiPriceIcon& iIcon) const {
        // The icon fades through its material's "_Alpha" value, while the two texts fade through
        // the alpha of their colour, so the tests check both ways.
        return Icon(iIcon).GetComponent<MeshRenderer>()->material()->GetFloat("_Alpha");
    }

    Ref<SceneObject> mOwner = mEngine.scene().CreateObject("Owner");
};

TEST_F(GuiPriceIconTest, TheCountSitsInsideTheIconsLowerRightCornerNearerTheCamera) {
    GuiPriceIcon icon(mOwner, Resource::Gems, 25, 0.2f, false);
    EXPECT_EQ(icon.root()->name(), "Gui Price Icon");
    EXPECT_EQ(Icon(icon).name(), "Gui Price Icon Backpalte");
    EXPECT_EQ(Icon(icon).GetComponent<MeshRenderer>()->material()->mainTexture()->path(),
              "Gui/Prorotype/Icons/Icon_Gem_Whiteframe");
    // The size given is the height, and the framed gem is 5:4: 0.2 high makes 0.25 wide.
    ExpectNear(Icon(icon).transform().localScale(), {0.25f, 0.2f, 0.2f});
    EXPECT_EQ(Count(icon).text(), "25");
    EXPECT_EQ(Count(icon).anchor(), TextAnchor::LowerRight);
    EXPECT_EQ(Count(icon).alignment(), TextAlignment::Right);
    // The text scale is a tenth of the icon's size: 0.02 for 0.2, and 0.01 for the 0.1 used in the
    // pulse tests.
    ExpectNear(Count(icon).transform().localScale(), glm::vec3(0.02f));
    const Bounds bounds = icon.bounds();
    EXPECT_NEAR(bounds.extents.x, 0.125f, 1e-5f);
    // Measured from the icon's centre. The x works out to 0.125 - 0.015 = 0.11; the y lies 0.013
    // above the lower edge. With the lower right anchor, longer counts grow to the left and stay
    // inside the icon.
    ExpectNear(Count(icon).transform().localPosition(), {bounds.extents.x - 0.015f, 0.013f - bounds.extents.y, -0.05f});
}

TEST_F(GuiPriceIconTest, ZeroShowsNoCountButTheUnformattedValueShowsItsDigit) {
    GuiPriceIcon empty(mOwner, Resource::Eye, 0, GuiPriceIcon::DefaultScale, false);
    EXPECT_EQ(Count(empty).text(), "");
    EXPECT_EQ(empty.displayedValue(), 0);
    GuiPriceIcon five(mOwner, Resource::Eye, 5, GuiPriceIcon::DefaultScale, false);
    // The formatted setter turns zero into no text at all; this one writes the digit.
    five.SetDisplayedUnformatedValue(0);
    EXPECT_EQ(Count(five).text(), "0");
    five.SetDisplayedValue(3);
    EXPECT_EQ(Count(five).text(), "3");
    // The marker shows that repeating the displayed value does not write the text again.
    Count(five).SetText("touched");
    five.SetDisplayedValue(3);
    EXPECT_EQ(Count(five).text(), "touched");
}

TEST_F(GuiPriceIconTest, TheFirstValueIsWrittenWhateverItIs) {
    // -1 is what an unset cache used to hold: the first -1 would never have been shown.
    GuiPriceIcon debt(mOwner, Resource::Eye, -1, GuiPriceIcon::DefaultScale, false);
    EXPECT_EQ(Count(debt).text(), "-1");
    EXPECT_EQ(debt.displayedValue(), -1);
}

TEST_F(GuiPriceIconTest, AnAlphaIconStartsInvisibleAndFadesWithItsCount) {
    GuiPriceIcon icon(mOwner, Resource::Gems, 4, GuiPriceIcon::DefaultScale, true);
    // Transparency works as opacity here: 0 is invisible and 1 is fully shown.
    EXPECT_FLOAT_EQ(icon.transparency(), 0.0f);
    EXPECT_FLOAT_EQ(IconAlpha(icon), 0.0f);
    EXPECT_FLOAT_EQ(Count(icon).color().a, 0.0f);
    icon.SetTransparency(0.5f);
    EXPECT_FLOAT_EQ(IconAlpha(icon), 0.5f);
    EXPECT_FLOAT_EQ(Count(icon).color().a, 0.5f);
    // The shadow gets 0.4 of the icon's value, 0.5 * 0.4 = 0.2, so it stays fainter than the count
    // throughout a fade.
    EXPECT_FLOAT_EQ(Shadow(icon).color().a, 0.2f);
    icon.SetTransparency(3.0f);
    // Values above 1 are clamped before they are stored and before they reach the material.
    EXPECT_FLOAT_EQ(icon.transparency(), 1.0f);
    EXPECT_FLOAT_EQ(IconAlpha(icon), 1.0f);
}

TEST_F(GuiPriceIconTest, AnUnavailableCountTurnsDarkRedKeepingItsAlpha) {
    GuiPriceIcon icon(mOwner, Resource::Gems, 4, GuiPriceIcon::DefaultScale, true);
    icon.SetTransparency(0.6f);
    icon.SetDisplayedAsUnavailable(true);
    EXPECT_NEAR(Count(icon).color().r, 0.7f, 1e-6f);
    EXPECT_EQ(Count(icon).color().g, 0.0f);
    // The tolerance is one step of an eight-bit colour channel, which allows for an alpha that has
    // passed through bytes.
    EXPECT_NEAR(Count(icon).color().a, 0.6f, 1.0f / 255.0f);
    icon.SetDisplayedAsUnavailable(false);
    EXPECT_EQ(Count(icon).color().r, 1.0f);
}

TEST_F(GuiPriceIconTest, APulseGrowsTheCountByAFifthAtHalfTimeAndEndsAtItsSize) {
    GuiPriceIcon icon(mOwner, Resource::Gems, 4, 0.1f, false);
    const glm::vec3 original(0.01f);
    icon.AnimateValuePulsation();
    // Half of the pulse, where the growth peaks: 0.01 * 1.2 = 0.012. The steps that follow bring
    // the total to 0.25, still running, and then 0.35, past the end.
    icon.Update(0.15f);
    ExpectNear(Count(icon).transform().localScale(), original * 1.2f);
    // A second request while the pulse runs does not restart it.
    icon.AnimateValuePulsation();
    icon.Update(0.1f);
    EXPECT_TRUE(icon.pulsationAnimationActive());
    icon.Update(0.1f);
    EXPECT_FALSE(icon.pulsationAnimationActive());
    // The last step overshoots the end, and the scale must still return exactly to the original,
    // or repeated pulses would slowly change the size of the count.
    ExpectNear(Count(icon).transform().localScale(), original);
    icon.Update(0.1f);
    ExpectNear(Count(icon).transform().localScale(), original);
}

TEST_F(GuiPriceIconTest, SettingThePulseActiveRestartsItsTime) {
    GuiPriceIcon icon(mOwner, Resource::Gems, 4, 0.1f, false);
    icon.AnimateValuePulsation();
    icon.Update(0.25f);
    // Unlike AnimateValuePulsation, this resets the elapsed time even during a pulse. Without the
    // reset the next step would reach 0.25 + 0.15 = 0.4 and the pulse would be over; with it the
    // count is at its peak of 0.012.
    icon.SetPulsationAnimationActive(true);
    icon.Update(0.15f);
    EXPECT_TRUE(icon.pulsationAnimationActive());
    ExpectNear(Count(icon).transform().localScale(), glm::vec3(0.012f));
}

TEST_F(GuiPriceIconTest, DisablingHidesTheRootAndDestroyRemovesIt) {
    GuiPriceIcon icon(mOwner, Resource::Gems, 4, 0.1f, false);
    icon.SetEnable(false);
    EXPECT_FALSE(icon.root()->activeSelf());
    icon.Destroy();
    EXPECT_FALSE(icon.root());
    // Every accessor copes with the objects gone.
    icon.SetEnable(true);
    icon.SetPosition({1, 2, 3});
    icon.SetTransparency(0.3f);
    // The position set just before is not remembered: once the root is gone the getters return
    // zero and default values.
    EXPECT_EQ(icon.position(), glm::vec3(0.0f));
    EXPECT_EQ(icon.bounds(), Bounds());
}

}  // namespace
}  // namespace grim
