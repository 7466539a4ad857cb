/*
 * Sets charges and gems in the profile, updates the pause panel and checks which buy buttons it
 * offers, in which colours and where. The panel builds its buttons in Update when the number of
 * charges differs from the one displayed, so a test has to change the charges, not just the gems,
 * to see new buttons. Building replaces or removes the old ones, which is why pointers and rays
 * are taken again or kept on purpose. The lights, the circle and its potion ring are read from the
 * same updates.
 */
#include "game/screens/run/PauseMonsterIndicatorGui.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBestOfferButton.h"
#include "game/screens/run/MonsterButton.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

using Action = PauseMonsterIndicatorGui::ButtonAction;

class PauseMonsterIndicatorGuiTest : public test::RunScreensFixture {
protected:
    // The panel is placed but not updated here, so a test can still see it before its first
    // buttons are built.
    PauseMonsterIndicatorGuiTest() : mPanel(mCamera->sceneObject().ref()) {
        Monster().OnStartRun(mConfig);
        Monster().Start(mStats);
        mPanel.SetLocalPosition({-0.015f, -0.2323f, -0.1f});
    }

    // Both values are written before the update, because the buttons take their colours from the
    // gems at the moment they are built. The zero time step leaves out anything that depends on
    // elapsed time.
    void Show(int iCharges, int iGems) {
        ProfileManager::profile()->monsterCharges = iCharges;
        ProfileManager::profile()->gems = iGems;
        mPanel.Update(0.0f);
    }
    static std::string Backplate(ButtonTexture iTexture) { return GuiComplexButton::GetTextureLocation(iTexture); }
    // The row's texts, their shadows left out.
    static std::vector<std::string> Texts(const GuiComplexButton& iButton) {
        std::vector<std::string> texts;
        for (const Ref<TextMesh>& text : iButton.root()->GetComponentsInChildren<TextMesh>(true)) {
            // A shadow is recognised by its pure black colour; text with any other colour counts
            // as a label.
            if (text->color().r != 0.0f || text->color().g != 0.0f || text->color().b != 0.0f) texts.push_back(text->text());
        }
        return texts;
    }
    // Needs an existing button, so the ray has to be made before the panel removes it.
    Ray RayThrough(const GuiComplexButton& iButton) const { return RayAt(iButton.bounds().center); }
    int LitLights() const {
        int lit = 0;
        for (int i = 0; i < MonsterLightningIndicator::MaxCharges; ++i) lit += mPanel.lightningIndicator().charge(i).lightOn() ? 1 : 0;
        return lit;
    }

    PauseMonsterIndicatorGui mPanel;
};

TEST_F(PauseMonsterIndicatorGuiTest, NoButtonExistsBeforeTheFirstUpdate) {
    // -1 matches no count from 0 to 5, so the first update sees a change and builds the buttons.
    EXPECT_EQ(mPanel.displayedCharges(), -1);
    EXPECT_EQ(mPanel.buyOneCharge(), nullptr);
    EXPECT_EQ(mPanel.buyMaxCharges(), nullptr);
    EXPECT_FALSE(mPanel.chargedText()->sceneObject().activeSelf());
    EXPECT_EQ(mPanel.root()->name(), "Monster Indicator Root");
    EXPECT_EQ(mPanel.background()->name(), "Pause Backpalte");
    EXPECT_EQ(mPanel.chargedText()->text(), TextManager::GetText("Pause_ChargesMax"));
}

TEST_F(PauseMonsterIndicatorGuiTest, TheButtonsFollowTheChargesAndTheGems) {
    // A single charge costs 3 gems and the large offer 3 * (4 - charges): 12 at none, 9 at one, 6
    // at two. A button is green when the gems cover its price, equality included, as in the row
    // with 9 gems, and orange otherwise. From three charges on the large offer is gone and the
    // lights move from 0.1 to 0.08. Neighbouring rows must differ in charges, since gems alone
    // would not rebuild the buttons.
    const struct {
        int charges;
        int gems;
        bool buyMax;
        std::optional<ButtonTexture> buyMaxTexture;
        std::string buyMaxPrice;
        ButtonTexture buyOneTexture;
        float lightsY;
    } cases[] = {
        {0, 20, true, ButtonTexture::GreenWide, "12", ButtonTexture::GreenWide, 0.1f},
        {2, 5, true, ButtonTexture::OrangeWide, "6", ButtonTexture::GreenWide, 0.1f},
        {1, 9, true, ButtonTexture::GreenWide, "9", ButtonTexture::GreenWide, 0.1f},
        {2, 2, true, ButtonTexture::OrangeWide, "6", ButtonTexture::OrangeWide, 0.1f},
        {3, 20, false, std::nullopt, "", ButtonTexture::GreenWide, 0.08f},
        {4, 0, false, std::nullopt, "", ButtonTexture::OrangeWide, 0.08f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charges);
        Show(c.charges, c.gems);
        ASSERT_NE(mPanel.buyOneCharge(), nullptr);
        EXPECT_EQ(mPanel.buyOneCharge()->button().texture()->path(), Backplate(c.buyOneTexture));
        EXPECT_EQ(Texts(*mPanel.buyOneCharge()), std::vector<std::string>{"3"});
        ASSERT_EQ(mPanel.buyMaxCharges() != nullptr, c.buyMax);
        if (c.buyMax) {
            EXPECT_NE(dynamic_cast<GuiBestOfferButton*>(mPanel.buyMaxCharges()), nullptr);
            EXPECT_EQ(mPanel.buyMaxCharges()->button().texture()->path(), Backplate(*c.buyMaxTexture));
            const std::vector<std::string> texts = Texts(*mPanel.buyMaxCharges());
            // The large offer carries further texts besides its price, so the price is searched
            // for instead of comparing the whole list.
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.buyMaxPrice), texts.end());
        }
        EXPECT_FLOAT_EQ(mPanel.lightningIndicator().localPosition().y, c.lightsY);
        EXPECT_EQ(LitLights(), c.charges);
        EXPECT_EQ(mPanel.circleIndicator().material()->mainTexture(), TextureAt(MonsterButton::ChargesTextureLocation(c.charges)));
        EXPECT_FALSE(mPanel.fullyCharged());
        EXPECT_FALSE(mPanel.chargedText()->sceneObject().activeSelf());
    }
}

TEST_F(PauseMonsterIndicatorGuiTest, AtFiveChargesNoButtonIsOfferedAndNoRayBuys) {
    Show(0, 20);
    // Both rays are made while the buttons exist and proved to hit, so that the later misses come
    // from the missing buttons and not from bad aim.
    const Ray onBuyMax = RayThrough(*mPanel.buyMaxCharges());
    const Ray onBuyOne = RayThrough(*mPanel.buyOneCharge());
    ASSERT_EQ(mPanel.RaycastBuyCharges(onBuyMax), Action::BuyMaxCharges);
    ASSERT_EQ(mPanel.RaycastBuyCharges(onBuyOne), Action::BuyOneCharge);
    Show(5, 20);
    EXPECT_TRUE(mPanel.fullyCharged());
    EXPECT_TRUE(mPanel.chargedText()->sceneObject().activeSelf());
    EXPECT_EQ(mPanel.buyOneCharge(), nullptr);
    EXPECT_EQ(mPanel.buyMaxCharges(), nullptr);
    EXPECT_EQ(mPanel.RaycastBuyCharges(onBuyMax), Action::None);
    EXPECT_EQ(mPanel.RaycastBuyCharges(onBuyOne), Action::None);
    EXPECT_EQ(mPanel.RaycastBuyCharges(RayAt(mPanel.position())), Action::None);
    // The lights keep the position of the layout with both buttons.
    EXPECT_FLOAT_EQ(mPanel.lightningIndicator().localPosition().y, 0.1f);
    EXPECT_EQ(LitLights(), 5);
}

TEST_F(PauseMonsterIndicatorGuiTest, AMissOrATapBesideTheButtonsBuysNothing) {
    Show(2, 20);
    // The first ray goes through the circle, which is part of the panel but no button; the second
    // goes far to the upper right.
    EXPECT_EQ(mPanel.RaycastBuyCharges(RayAt(mPanel.circleIndicator().bounds().center)), Action::None);
    EXPECT_EQ(mPanel.RaycastBuyCharges(RayAt({0.9f, 0.9f, 0.0f})), Action::None);
}

TEST_F(PauseMonsterIndicatorGuiTest, TheGemsChangingAloneLeaveTheColoursAsBuilt) {
    Show(2, 20);
    // Kept to compare identity: the same address after the update means the button was not built
    // again.
    const GuiComplexButton* buyOne = mPanel.buyOneCharge();
    ProfileManager::profile()->gems = 0;
    mPanel.Update(0.0f);
    EXPECT_EQ(mPanel.buyOneCharge(), buyOne);
    EXPECT_EQ(mPanel.buyOneCharge()->button().texture()->path(), Backplate(ButtonTexture::GreenWide));
    EXPECT_EQ(mPanel.buyMaxCharges()->button().texture()->path(), Backplate(ButtonTexture::GreenWide));
    // A count change rebuilds them in the colours of the moment.
    ProfileManager::profile()->monsterCharges = 1;
    // With one charge and no gems neither 3 nor 9 can be paid, so both new buttons are orange.
    mPanel.Update(0.0f);
    EXPECT_EQ(mPanel.buyOneCharge()->button().texture()->path(), Backplate(ButtonTexture::OrangeWide));
    EXPECT_EQ(mPanel.buyMaxCharges()->button().texture()->path(), Backplate(ButtonTexture::OrangeWide));
}

TEST_F(PauseMonsterIndicatorGuiTest, TheChargeTutorialOffersOnlyTheSingleCharge) {
    // Set before the first update, since that is when the offers are chosen; without it, no
    // charges and 20 gems would bring both buttons.
    ProfileManager::profile()->tutorialState = TutorialController::TutorialState::MonsterRecharge;
    Show(0, 20);
    ASSERT_NE(mPanel.buyOneCharge(), nullptr);
    EXPECT_EQ(mPanel.buyMaxCharges(), nullptr);
    EXPECT_FLOAT_EQ(mPanel.lightningIndicator().localPosition().y, 0.08f);
    EXPECT_FLOAT_EQ(mPanel.buyOneCharge()->localPosition().x, 0.07f);
}

TEST_F(PauseMonsterIndicatorGuiTest, BothButtonsSitSideBySideOnThePanelsLowerEdge) {
    Show(0, 20);
    const GuiComplexButton& buyMax = *mPanel.buyMaxCharges();
    const GuiComplexButton& buyOne = *mPanel.buyOneCharge();
    const glm::vec2 size = mPanel.size();
    // The panel's left edge is at -size.x / 2; the button's left edge lies 0.035 + 0.25 to the
    // right of it, and half the button's width leads to its centre.
    const float maxX = buyMax.bounds().extents.x - size.x / 2.0f + 0.035f + 0.25f;
    EXPECT_NEAR(buyMax.localPosition().x, maxX, 1e-5f);
    // The large offer sits 0.0245 higher than the single one; both otherwise keep 0.035 from the
    // lower edge.
    EXPECT_NEAR(buyMax.localPosition().y, 0.035f + buyMax.bounds().extents.y - size.y / 2.0f + 0.0245f, 1e-5f);
    // One button width plus 0.035 further right, which leaves a gap of 0.035 when both buttons are
    // equally wide.
    EXPECT_NEAR(buyOne.localPosition().x, maxX + buyOne.bounds().size().x + 0.035f, 1e-5f);
    EXPECT_NEAR(buyOne.localPosition().y, 0.035f + buyOne.bounds().extents.y - size.y / 2.0f, 1e-5f);
    const float circleHalf = mPanel.circleIndicator().bounds().extents.x;
    EXPECT_NEAR(mPanel.circleIndicator().localPosition().x, circleHalf - size.x / 2.0f + 0.005f, 1e-5f);
    // The background moves right by a quarter of the circle's width, as the circle takes up the
    // left end.
    EXPECT_NEAR(mPanel.background()->transform().localPosition().x, circleHalf / 2.0f, 1e-5f);
}

TEST_F(PauseMonsterIndicatorGuiTest, TheRingGrowsWhenReadyAndStaysFullWhileThePotionsMonsterLasts) {
    const MonsterCircleIndicator& circle = mPanel.circleIndicator();
    // Before the first update the ring still has the larger scale of a ready potion; the update
    // then brings it to 1.3.
    EXPECT_EQ(circle.mutationPotionCharge().scale(), circle.mutationChargeOrgScale() * 1.55f);
    Show(0, 0);
    EXPECT_FALSE(circle.potionChargeReady());
    EXPECT_EQ(circle.mutationPotionCharge().scale(), circle.mutationChargeOrgScale() * 1.3f);
    EXPECT_FLOAT_EQ(circle.mutationPotionCharge().mask(), 1.0f - Monster().potionChargeProgression());
    Monster().OnCoinPickup(500);
    mPanel.Update(0.0f);
    EXPECT_TRUE(circle.potionChargeReady());
    EXPECT_EQ(circle.mutationPotionCharge().scale(), circle.mutationChargeOrgScale() * 1.55f);
    // Taps on the monster button, as the HUD makes them.
    for (int tap = 0; tap < 3 && !Monster().isInMonsterMode(); ++tap) {
        // The profile holds no charges, so only the full potion can pay for the transformation,
        // which the assertion on transformedFromPotionCharge confirms.
        Monster().TryTransformInToMonster();
        Monster().IncrementCharge(MonsterComponent::ChargeIncrementType::Tap);
        Monster().Update(1.0f / 60.0f);
    }
    ASSERT_TRUE(Monster().isInMonsterMode());
    ASSERT_TRUE(Monster().transformedFromPotionCharge());
    Monster().Update(0.5f);
    // The potion is already draining, so a ring that followed the progression would have a mask
    // above 0. A mask of 0 is the full ring.
    ASSERT_LT(Monster().potionChargeProgression(), 1.0f);
    mPanel.Update(0.0f);
    EXPECT_FLOAT_EQ(circle.mutationPotionCharge().mask(), 0.0f);
}

TEST_F(PauseMonsterIndicatorGuiTest, ImpossibleCountsShowTheNearestPicture) {
    for (int charges : {-3, 9}) {
        SCOPED_TRACE(charges);
        ProfileManager::profile()->monsterCharges = charges;
        mPanel.Update(0.0f);
        // The count is read back from the monster, so the test holds whether or not the monster
        // limits it itself: -3 ends at picture 0 and no lights, 9 at picture 5 and five lights.
        const int shown = Monster().charges();
        EXPECT_EQ(mPanel.circleIndicator().material()->mainTexture(),
                  TextureAt(MonsterButton::ChargesTextureLocation(std::clamp(shown, 0, 5))));
        EXPECT_EQ(LitLights(), std::clamp(shown, 0, 5));
    }
}

}  // namespace
}  // namespace grim
