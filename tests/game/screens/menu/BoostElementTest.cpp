/*
 * Feeds a boost row with a character's data, its progression and the profile's resource counters,
 * then checks what the row shows: filled pills, alpha, positions and the upgrade button. Changes
 * to levels or counters are followed by Update before the row is examined, and the flash likewise
 * moves on in Update, from the engine's scaled time. A null progression stands for a character
 * that is not owned, which leaves the row without a button. Textures are compared by pointer, so
 * the checks rely on the loader giving the same object for the same location.
 */
#include "game/screens/menu/BoostElement.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/IconElement.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::BoostElement;
using CharacterWindowUI::BoostType;
using CharacterWindowUI::PillBar;
using test::ExpectVec;

class BoostElementTest : public test::CharacterWindowFixture {
protected:
    // Counts the pills whose main texture is the full one, so it measures what is drawn and not
    // the value the bar was given.
    int FullPills(const PillBar& iBar) const {
        const auto full = ResourceUtils::LoadTexture(PillBar::TextureFull);
        int count = 0;
        for (const Ref<MeshRenderer>& pill : iBar.pillRenderers()) count += pill->material()->GetTexture("_MainTex") == full ? 1 : 0;
        return count;
    }
    // Searches the direct children only and gives an empty Ref when none has the name, so callers
    // assert on the result before they use it.
    static Ref<SceneObject> ResourceIcon(const GuiComplexButton& iButton) {
        for (Transform* child : iButton.root()->transform().children()) {
            if (child->sceneObject().name() == "Resource Icon") return child->sceneObject().ref();
        }
        return {};
    }
    static bool Shows(const GuiComplexButton& iButton, ButtonTexture iTexture) {
        return iButton.button().texture() == ResourceUtils::LoadTexture(GuiComplexButton::GetTextureLocation(iTexture));
    }
};

TEST_F(BoostElementTest, TheRowShowsTheLevelThePriceAndTheAmountAsTheCharacterAndTheResourcesStand) {
    struct Case {
        const char* label;
        bool owned;
        int level;
        int magnets;
        // For the character that is not owned this comes from the default stats, since there is no
        // progression to take a level from.
        int fullPills;
        // The button's texts in hierarchy order: amount, slash and price, or one text at the top
        // level. Empty when no button is expected.
        std::vector<std::string> texts;
        Color amountColor;
        ButtonTexture backplate;
    };
    const Color red = Color::FromBytes(110, 0, 0, 255);
    // The first two cases bracket the price of 40 at level 1: 25 is too little and gives a red
    // amount on orange, while exactly 40 is already enough and gives white on green.
    const std::vector<Case> cases = {
        {"level 1, 25 magnets", true, 1, 25, 1, {"25", "/", "40"}, red, ButtonTexture::OrangeWide},
        {"level 1, 40 magnets", true, 1, 40, 1, {"40", "/", "40"}, Color::White, ButtonTexture::GreenWide},
        {"level 10", true, 10, 500, 10, {"MAX"}, Color::White, ButtonTexture::GreenWide},
        {"not owned", false, 0, 500, Data("Marla").defaultStats().magnet, {}, Color::White, ButtonTexture::GreenWide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a new element, but the profile lives for the whole test: Drake stays
        // owned after the first case, and Marla is never bought, so the last case still finds her
        // locked.
        BoostElement element(BoostType::Magnet, mRoot, 5);
        const char* name = c.owned ? "Drake" : "Marla";
        const ICharacterProgression* progression = nullptr;
        if (c.owned) {
            CharacterProgression& own = Own(name);
            own.SetMagnet(c.level);
            progression = &own;
        }
        *Profile().ResourceCounter(Resource::Magnet) = c.magnets;
        element.Update(&Data(name), progression);

        // The default stat is data and may be above ten, so the expectation is capped at ten
        // pills. For the owned cases the cap changes nothing.
        EXPECT_EQ(FullPills(element.pillBar()), std::min(c.fullPills, 10));
        EXPECT_EQ(element.unLocked(), c.owned);
        const float alpha = c.owned ? 1.0f : 0.5f;
        EXPECT_FLOAT_EQ(Alpha(element.icon()), alpha);
        for (const Ref<MeshRenderer>& pill : element.pillBar().pillRenderers()) EXPECT_FLOAT_EQ(pill->material()->GetFloat("_Alpha"), alpha);
        if (!c.owned) {
            EXPECT_EQ(element.button(), nullptr);
            // Without a button nothing in the row takes a tap, not even one at the element's own
            // position.
            EXPECT_FALSE(element.Raycast(TapAt(element.position())));
            // The icon moves above the bar.
            ExpectVec(element.icon()->transform().localPosition(), {0.23f, 0.025f, 0.0f});
            ExpectVec(element.pillBar().localPosition(), {0.23f, -0.1f, 0.0f});
            continue;
        }
        ExpectVec(element.icon()->transform().localPosition(), {0.0f, 0.0f, 0.0f});
        ExpectVec(element.pillBar().localPosition(), {0.23f, 0.02f, 0.0f});
        ASSERT_NE(element.button(), nullptr);
        const GuiComplexButton& button = *element.button();
        EXPECT_EQ(TextsOf(button.root()), c.texts);
        EXPECT_TRUE(Shows(button, c.backplate));
        EXPECT_NEAR(button.bounds().size().y, 0.11f, 1e-4f);
        ExpectVec(button.localPosition(), {0.23f, -0.1f, 0.0f});
        // The glow shares the button's x and y and is set 0.01 apart from it in z.
        ExpectVec(element.pressGlow()->transform().localPosition(), {0.23f, -0.1f, 0.01f});
        ExpectVec(button.scale(), glm::vec3(1.0f));
        // At the top level the only text is MAX, so there is no amount to colour and no resource
        // icon to look for.
        if (c.texts.size() > 1) {
            // The amount comes first in hierarchy order. Red and green are enough to tell the two
            // colours apart: 110/255, about 0.43, and 0 for the short amount against 1 and 1 for
            // white.
            const Color amount = Texts(button.root()).front()->color();
            EXPECT_NEAR(amount.r, c.amountColor.r, 1e-3f);
            EXPECT_NEAR(amount.g, c.amountColor.g, 1e-3f);
            ASSERT_TRUE(ResourceIcon(button));
            EXPECT_EQ(MainTexture(ResourceIcon(button)),
                      ResourceUtils::LoadTexture(IconElement::GetTextureLocation(IconElement::IconType::BoostMagnet)));
        }
        // A tap on the button hits it.
        EXPECT_TRUE(element.Raycast(TapAt(button.bounds().center)));
    }
}

TEST_F(BoostElementTest, TheButtonIsRebuiltOnlyWhenOneOfItsParametersChanges) {
    BoostElement element(BoostType::Shield, mRoot, 5);
    // Own gives a reference into the profile, so the levels set on it are the ones the element
    // reads at the next Update.
    CharacterProgression& drake = Own("Drake");
    drake.SetShield(2);
    *Profile().ResourceCounter(Resource::Shield) = 10;
    element.Update(&Data("Drake"), &drake);
    // The address serves as the button's identity: the same pointer after the next Update means
    // that the button was kept.
    const GuiComplexButton* first = element.button();
    ASSERT_NE(first, nullptr);
    element.Update(&Data("Drake"), &drake);
    EXPECT_EQ(element.button(), first) << "the same five values keep the button";
    // The second value is the counter's 10. Raising only that counter to 11 below is enough to
    // make the parameters differ.
    EXPECT_EQ(element.buttonParameters(), BoostElement::ButtonParameters(70, 10, false, true, false));

    // The player's amount of the resource is one of the five.
    *Profile().ResourceCounter(Resource::Shield) = 11;
    element.Update(&Data("Drake"), &drake);
    EXPECT_NE(element.button(), first);
    // The new text shows that the changed amount reached the button as well as the comparison that
    // led to the rebuild.
    EXPECT_EQ(TextsOf(element.button()->root()).front(), "11");
    // The character no longer shown as owned: the button goes.
    element.Update(&Data("Drake"), nullptr);
    EXPECT_EQ(element.button(), nullptr);
}

TEST_F(BoostElementTest, IconsFollowTheValueAndResourceIconsThePayingResource) {
    // ScoreMultiplier and ScoreBoost have pictures of their own but share one resource icon, so
    // the two mappings can't be derived from each other.
    const struct {
        BoostType type;
        const char* icon;
        IconElement::IconType resource;
    } cases[] = {
        {BoostType::Magnet, "Magnet_Detail_Icon", IconElement::IconType::BoostMagnet},
        {BoostType::Shield, "Shield_Detail_Icon", IconElement::IconType::BoostShield},
        {BoostType::PotionEnchanter, "Lightning_Detail_Icon", IconElement::IconType::BoostLightning},
        {BoostType::ScoreMultiplier, "RewardIcon_Multiplier", IconElement::IconType::BoostBoost},
        {BoostType::MonsterLifetime, "MonsterTime_Detail_Icon", IconElement::IconType::Eye},
        {BoostType::ScoreBoost, "ScoreBoost_Detail_Icon", IconElement::IconType::BoostBoost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        std::string location(BoostElement::IconFolder);
        location.append(c.icon);
        // Checked first because a picture missing on both sides would compare as null with null
        // and let the next line pass.
        ASSERT_NE(BoostElement::GetTypeIcon(c.type), nullptr);
        EXPECT_EQ(BoostElement::GetTypeIcon(c.type), ResourceUtils::LoadTexture(location));
        EXPECT_EQ(BoostElement::ResourceIcon(c.type), c.resource);
        BoostElement element(c.type, mRoot, 5);
        EXPECT_EQ(MainTexture(element.icon()), ResourceUtils::LoadTexture(location));
        ExpectVec(element.icon()->transform().localScale(), glm::vec3(0.16f));
    }
    // TypeCount is not a boost: it gives no icon and the value 0 even with valid data. A real type
    // gives 0 too when there is no character data.
    EXPECT_EQ(BoostElement::GetTypeIcon(BoostType::TypeCount), nullptr);
    EXPECT_EQ(BoostElement::ExtractValue(&Data("Drake"), nullptr, BoostType::TypeCount), 0);
    EXPECT_EQ(BoostElement::ExtractValue(nullptr, nullptr, BoostType::Magnet), 0);
}

TEST_F(BoostElementTest, TheUpgradeFlashRunsOnScaledTimeAndHidesTheGlowWhenDone) {
    BoostElement element(BoostType::Magnet, mRoot, 5);
    CharacterProgression& drake = Own("Drake");
    EXPECT_FLOAT_EQ(Alpha(element.pressGlow()), 0.0f) << "present but transparent";
    EXPECT_TRUE(element.pressGlow()->activeSelf());
    // Starts the flash. The glow's alpha is then set from the elapsed time as Update runs.
    element.AnimateUpgrade();

    // Frozen game time: the flash stands still.
    mEngine.time().SetTimeScale(0.0f);
    // Half a second is longer than the whole flash, which is over after 0.4 below, so a flash on
    // unscaled time would already have ended here.
    mEngine.time().Advance(0.5f);
    element.Update(&Data("Drake"), &drake);
    EXPECT_TRUE(element.upgradeAnimation());
    // With no scaled time elapsed the curve is at its start, which is 0.5 and not the 0 of the
    // resting glow.
    EXPECT_FLOAT_EQ(Alpha(element.pressGlow()), 0.5f);

    mEngine.time().SetTimeScale(1.0f);
    mEngine.time().Advance(0.2f);
    element.Update(&Data("Drake"), &drake);
    EXPECT_NEAR(Alpha(element.pressGlow()), 1.0f, 1e-4f) << "the curve's top at half time";
    EXPECT_TRUE(element.pressGlow()->activeSelf());
    // The second step brings the scaled time to 0.2 + 0.2 = 0.4, the end of the flash. The glow
    // object is then switched off, not merely left transparent.
    mEngine.time().Advance(0.2f);
    element.Update(&Data("Drake"), &drake);
    EXPECT_FALSE(element.upgradeAnimation());
    EXPECT_FALSE(element.pressGlow()->activeSelf());
}

TEST_F(BoostElementTest, ItIsMovedScaledAndHitThroughTheWidgetInterfaces) {
    BoostElement element(BoostType::Magnet, mRoot, 5);
    // The calls go through the interface references, so they test the overrides that a layout
    // working only with those interfaces would reach.
    IPositionable& positionable = element;
    IScalable& scalable = element;
    positionable.SetPosition({0.1f, 0.2f, 0.0f});
    scalable.SetScale(glm::vec3(1.5f));
    ExpectVec(element.root()->transform().position(), {0.1f, 0.2f, 0.0f});
    ExpectVec(element.root()->transform().localScale(), glm::vec3(1.5f));
    EXPECT_EQ(element.root()->name(), "Boost Element");
    EXPECT_EQ(element.root()->transform().parent(), &mRoot->transform());
}

}  // namespace
}  // namespace grim
