/*
 * Checks a tag that sets a resource's icon and an amount side by side under an owner object: which
 * icon it picks, how it places and measures the two, and when it rewrites or recolours the text.
 * The tests reach the icon and the text as children of the tag's root and compare the tag's width
 * with the rendered bounds of both, so no font measurements are written down. Much of the
 * arithmetic turns on local against world units, because the tag and its owner can both be scaled.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiPriceElement.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GuiPriceElementTest : public test::PopupFixture {
protected:
    // Relies on the order in which the tag creates its children: the icon is child 0 and the
    // amount child 1.
    SceneObject& Icon(const GuiPriceElement& iTag) const { return iTag.root()->transform().GetChild(0).sceneObject(); }
    TextMesh& Amount(const GuiPriceElement& iTag) const {
        return *iTag.root()->transform().GetChild(1).sceneObject().GetComponent<TextMesh>();
    }
    // Renderer bounds are in world space, so the result includes the scale of the tag and of its
    // owner.
    float RenderedWidth(SceneObject& iObject) const { return iObject.GetComponent<MeshRenderer>()->bounds().size().x; }

    // Initialised from mEngine, which belongs to the base fixture and is therefore constructed
    // before this member.
    Ref<SceneObject> mOwner = mEngine.scene().CreateObject("Owner");
};

TEST_F(GuiPriceElementTest, EachResourceHasItsIconAndOnlyTheCurrenciesAFramedVariant) {
    struct Case {
        Resource resource;
        const char* plain;
        const char* framed;
    };
    const Case cases[] = {
        {Resource::Coins, "Gui/Prorotype/Icons/Icon_Potion", "Gui/Prorotype/Icons/Icon_Potion_Whiteframe"},
        {Resource::Gems, "Gui/Prorotype/Icons/Icon_Gem", "Gui/Prorotype/Icons/Icon_Gem_Whiteframe"},
        {Resource::Keys, "Gui/Prorotype/Icons/Icon_Key", "Gui/Prorotype/Icons/Icon_Key_Whiteframe"},
        {Resource::Magnet, "Gui/Prorotype/Icons/Resources/QV2-resource-manget", nullptr},
        {Resource::PotionEnchanter, "Gui/Prorotype/Icons/Resources/QV2-resource-coinEnchanter", nullptr},
        {Resource::Shield, "Gui/Prorotype/Icons/Resources/QV2-resource-shield", nullptr},
        {Resource::ScoreBoost, "Gui/Prorotype/Icons/Resources/QV2-resource-scoreBoost", nullptr},
        {Resource::Eye, "Gui/Prorotype/Icons/Resources/QV2-resource-eye-t", nullptr},
        {Resource::Brain, "Gui/Prorotype/Icons/Resources/QV2-resource-brain-t2", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuiPriceElement::GetIconTextureLocation(c.resource, true), c.plain);
        // A null framed entry means the resource has one picture only, and asking for the framed
        // variant must give the plain path.
        EXPECT_EQ(GuiPriceElement::GetIconTextureLocation(c.resource, false), c.framed ? c.framed : c.plain);
    }
    // Written as try and catch because the test also reads the name of the rejected parameter,
    // which EXPECT_THROW does not give access to.
    try {
        GuiPriceElement::GetIconTextureLocation(static_cast<Resource>(9), true);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& iError) {
        EXPECT_EQ(iError.parameter(), "iIcon");
    }
    EXPECT_THROW(GuiPriceElement(mOwner, static_cast<Resource>(-1), 1, false), ArgumentOutOfRangeError);
    // The constructor rejects the resource before it creates anything, so a failed tag leaves no
    // stray root under the owner.
    EXPECT_EQ(mOwner->transform().childCount(), 0u);
}

TEST_F(GuiPriceElementTest, APriceOfFifteenHundredGemsShowsItsDigitsAndMeasuresIconTextAndGap) {
    GuiPriceElement tag(mOwner, Resource::Gems, 1500, true);
    EXPECT_EQ(tag.root()->name(), "Price Element");
    EXPECT_EQ(Icon(tag).name(), "PriceTag CurrencyIcon");
    EXPECT_EQ(Icon(tag).GetComponent<MeshRenderer>()->material()->mainTexture()->path(), "Gui/Prorotype/Icons/Icon_Gem");
    EXPECT_EQ(Amount(tag).text(), "1500");
    const float iconWidth = RenderedWidth(Icon(tag));
    const float textWidth = RenderedWidth(Amount(tag).sceneObject());
    EXPECT_NEAR(iconWidth, 0.05f, 1e-5f);
    EXPECT_GT(textWidth, 0.0f);
    // The 0.01 is split in two: the text starts 0.005 after the icon, as checked below, and the
    // other 0.005 is counted into the width beyond the text.
    EXPECT_NEAR(tag.width(), iconWidth + textWidth + 0.01f, 1e-5f);
    // The icon is placed by its centre, so half its width puts its left edge at the root's origin.
    // The text is anchored at its left middle and starts at 0.05 + 0.005 = 0.055.
    ExpectNear(Icon(tag).transform().localPosition(), {iconWidth / 2, -0.003f, -0.01f});
    ExpectNear(Amount(tag).transform().localPosition(), {iconWidth + 0.005f, -0.003f, -0.01f});
    EXPECT_EQ(Amount(tag).anchor(), TextAnchor::MiddleLeft);

    tag.SetScale(2.0f);
    ExpectNear(tag.root()->transform().localScale(), glm::vec3(2.0f));
    // Scaling multiplies the width already measured; for the unscaled owner used here that equals
    // the world size.
    EXPECT_NEAR(tag.width(), 2.0f * (iconWidth + textWidth + 0.01f), 1e-5f);
}

TEST_F(GuiPriceElementTest, TheFramedVariantTakesTheFramedIcon) {
    GuiPriceElement tag(mOwner, Resource::Gems, 5, false);
    EXPECT_EQ(Icon(tag).GetComponent<MeshRenderer>()->material()->mainTexture()->path(),
              "Gui/Prorotype/Icons/Icon_Gem_Whiteframe");
    // The framed picture is a quarter wider than it is high, so the width grows from 0.05 to 0.05
    // * 1.25 = 0.0625 at the same height.
    EXPECT_NEAR(RenderedWidth(Icon(tag)), 0.0625f, 1e-5f);
}

TEST_F(GuiPriceElementTest, ZeroWritesNoTextAndAValueChangeKeepsTheLayout) {
    GuiPriceElement tag(mOwner, Resource::Eye, 0, true);
    EXPECT_EQ(Amount(tag).text(), "");
    const float emptyWidth = tag.width();
    // SetValue rewrites the text but does not measure again: the width stays that of the empty
    // text even with six digits shown.
    tag.SetValue(123456);
    EXPECT_EQ(Amount(tag).text(), "123456");
    EXPECT_FLOAT_EQ(tag.width(), emptyWidth);
    // A marker written behind the tag's back. It survives the next call because setting the value
    // already held writes nothing.
    Amount(tag).SetText("touched");
    tag.SetValue(123456);
    EXPECT_EQ(Amount(tag).text(), "touched");
}

TEST_F(GuiPriceElementTest, ATextOverrideLaysTheTagOutAgainPlacedInItsOwnUnitsAndMeasuredInTheWorlds) {
    GuiPriceElement tag(mOwner, Resource::Gems, 7, true);
    const float shortWidth = tag.width();
    tag.SetScale(2.0f);
    tag.SetTextOverride("SOLD OUT");
    EXPECT_EQ(Amount(tag).text(), "SOLD OUT");
    // The override replaces only the shown text; the amount behind it stays 7.
    EXPECT_EQ(tag.value(), 7);
    // The rendered widths are the world's (twice the local ones), and the scale applies again on top.
    const float iconWidth = RenderedWidth(Icon(tag));
    const float textWidth = RenderedWidth(Amount(tag).sceneObject());
    EXPECT_NEAR(iconWidth, 0.1f, 1e-5f);
    EXPECT_GT(tag.width(), 2.0f * shortWidth);
    // With a scale of 2 the icon already measures 0.1 in the world, and the sum is doubled once
    // more. Code that uses width() after an override on a scaled tag gets this larger number.
    EXPECT_NEAR(tag.width(), 2.0f * (iconWidth + textWidth + 0.01f), 1e-5f);
    // Positions are in the tag's own units, so the world width is divided by the scale first: 0.1
    // / 2 = 0.05, half of which is 0.025, and 0.05 + 0.005 gives 0.055 for the text.
    ExpectNear(Icon(tag).transform().localPosition(), {0.025f, -0.003f, -0.01f});
    ExpectNear(Amount(tag).transform().localPosition(), {0.055f, -0.003f, -0.01f});
}

TEST_F(GuiPriceElementTest, UnderAScaledOwnerTheWidthIsInWorldUnits) {
    // The owner is scaled before the tag is built, since the tag measures itself while it is
    // constructed.
    mOwner->transform().SetLocalScale(glm::vec3(0.5f));
    GuiPriceElement tag(mOwner, Resource::Gems, 1500, true);
    const float iconWidth = RenderedWidth(Icon(tag));
    const float textWidth = RenderedWidth(Amount(tag).sceneObject());
    EXPECT_NEAR(iconWidth, 0.025f, 1e-5f);
    // The icon and text shrink with the owner, but the 0.01 is added unscaled: 0.025 for the icon,
    // plus the text, plus the full 0.01.
    EXPECT_NEAR(tag.width(), iconWidth + textWidth + 0.01f, 1e-5f);
    // The shape in the tag's own units is the unscaled one.
    ExpectNear(Amount(tag).transform().localPosition(), {0.055f, -0.003f, -0.01f});
}

TEST_F(GuiPriceElementTest, AnUnavailableAmountTurnsRed) {
    GuiPriceElement tag(mOwner, Resource::Gems, 7, true);
    tag.SetColorizedAsAvailable(false);
    EXPECT_EQ(Amount(tag).color(), Color(1, 0, 0, 1));
    EXPECT_FALSE(tag.colorizedAsAvailable());
    tag.SetColorizedAsAvailable(true);
    // Becoming available again sets plain white.
    EXPECT_EQ(Amount(tag).color(), Color::White);
}

}  // namespace
}  // namespace grim
