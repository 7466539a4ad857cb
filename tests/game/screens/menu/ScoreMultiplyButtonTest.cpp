/*
 * Tests the button that sells the next score multiplier level of a character, together with its
 * label and badge. The widget is driven by Update, which receives the character, its progression
 * and a multiplier value. A null progression hides the widget. Otherwise it builds a button for
 * the level and for whether the profile's coins cover the price, and keeps that button until one
 * of the two changes. The label has its own trigger, the multiplier value passed in.
 */
#include "game/screens/menu/ScoreMultiplyButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/GameConfig.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::ScoreMultiplyButton;

class ScoreMultiplyButtonTest : public test::CharacterWindowFixture {
protected:
    // Compares texture objects, so it relies on the same picture loading as the same object.
    static bool Shows(const GuiComplexButton& iButton, ButtonTexture iTexture) {
        return iButton.button().texture() == ResourceUtils::LoadTexture(GuiComplexButton::GetTextureLocation(iTexture));
    }
    // Passes the profile's current values, as they stand at the time of the call; tests that need
    // a different multiplier value call Update themselves.
    void Refresh(ScoreMultiplyButton& ioButton) {
        ioButton.Update(&Data("Drake"), ProfileManager::GetCharacterProgression("Drake"), ProfileManager::scoreMultiplier());
    }
    static std::string Label() { return std::string("x").append(std::to_string(ProfileManager::scoreMultiplier())); }
};

TEST_F(ScoreMultiplyButtonTest, ShowsOnlyForAnOwnedCharacterWithThePriceOrMaxAndTheBadgeBelowTheTopLevel) {
    CharacterProgression& drake = Own("Drake");
    // Orange means the coins fall short and green that they suffice. Level 10 is the top: it shows
    // the maximum text in green even with no coins, and no badge.
    const struct {
        int level;
        int coins;
        std::vector<std::string> texts;
        ButtonTexture backplate;
        bool badge;
    } cases[] = {
        {1, 0, {std::to_string(GameConfig::GetScoreMultiplierPrice(1))}, ButtonTexture::OrangeWide, true},
        {1, 100000, {std::to_string(GameConfig::GetScoreMultiplierPrice(1))}, ButtonTexture::GreenWide, true},
        {9, 10, {std::to_string(GameConfig::GetScoreMultiplierPrice(9))}, ButtonTexture::OrangeWide, true},
        {10, 0, {TextManager::GetText("Button_MAX")}, ButtonTexture::GreenWide, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        drake.SetScoreMultiplier(c.level);
        Profile().coins = c.coins;
        // A new widget for each case, so that nothing is left over from the previous level.
        ScoreMultiplyButton button(mRoot);
        Refresh(button);
        EXPECT_TRUE(button.enable());
        EXPECT_TRUE(button.root()->activeSelf());
        ASSERT_NE(button.button(), nullptr);
        EXPECT_EQ(TextsOf(button.button()->root()), c.texts);
        EXPECT_TRUE(Shows(*button.button(), c.backplate));
        EXPECT_EQ(button.plusIconEnabled(), c.badge);
        EXPECT_EQ(button.plusOneIcon()->activeSelf(), c.badge);
        // The button stands right of the label, the badge above its right end.
        EXPECT_NEAR(button.button()->localPosition().x, button.button()->bounds().extents.x + 0.15f, 1e-4f);
        test::ExpectVec(button.plusOneIcon()->transform().localPosition(),
                        button.button()->localPosition() + glm::vec3(0.17f, 0.065f, -0.05f));
        EXPECT_TRUE(button.Raycast(TapAt(button.button()->bounds().center)));
    }

    ScoreMultiplyButton button(mRoot);
    // The null progression marks a character the player does not own; the multiplier value makes
    // no difference to that.
    button.Update(&Data("Marla"), nullptr, 3);
    EXPECT_FALSE(button.enable());
    EXPECT_FALSE(button.root()->activeSelf());
    EXPECT_EQ(button.button(), nullptr) << "nothing is built for a character not owned";
    EXPECT_FALSE(button.Raycast(TapAt(glm::vec3(0.0f))));
}

TEST_F(ScoreMultiplyButtonTest, TheButtonIsRebuiltOnlyWhenTheLevelOrItsAffordabilityChanges) {
    CharacterProgression& drake = Own("Drake");
    drake.SetScoreMultiplier(2);
    const int price = GameConfig::GetScoreMultiplierPrice(2);
    // One coin short, the closest case that is still unaffordable.
    Profile().coins = price - 1;
    ScoreMultiplyButton button(mRoot);
    Refresh(button);
    // Kept for comparing addresses; once the button has been rebuilt this pointer must not be
    // followed.
    const GuiComplexButton* first = button.button();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(button.displayedAsAvailable());

    Profile().coins = price - 2;
    Refresh(button);
    EXPECT_EQ(button.button(), first) << "still unaffordable";
    // Having exactly the price is enough.
    Profile().coins = price;
    Refresh(button);
    EXPECT_NE(button.button(), first) << "now affordable";
    EXPECT_TRUE(Shows(*button.button(), ButtonTexture::GreenWide));
    const GuiComplexButton* affordable = button.button();
    // More coins alone change neither the level nor the affordability, so the button stays.
    Profile().coins = price * 10;
    Refresh(button);
    EXPECT_EQ(button.button(), affordable);
    drake.SetScoreMultiplier(3);
    Refresh(button);
    EXPECT_NE(button.button(), affordable) << "a new level";
    EXPECT_EQ(button.displayedLevel(), 3);
    EXPECT_EQ(TextsOf(button.button()->root()), std::vector<std::string>{std::to_string(GameConfig::GetScoreMultiplierPrice(3))});
}

TEST_F(ScoreMultiplyButtonTest, TheLabelReadsTheProfilesMultiplierAtEachChangeOfTheValueGiven) {
    CharacterProgression& drake = Own("Drake");
    drake.SetScoreMultiplier(4);
    ScoreMultiplyButton button(mRoot);
    // Taken at level 4, before the level changes, to serve as the old text below.
    const std::string first = Label();
    // The value given only triggers the change; the text is the profile's.
    button.Update(&Data("Drake"), &drake, 99);
    EXPECT_EQ(button.globalMultiplier(), 99);
    EXPECT_EQ(button.multiplier().text(), first);
    drake.SetScoreMultiplier(5);
    // The profile's multiplier has moved on, but 99 is the value already held, so the text stays
    // as it was.
    button.Update(&Data("Drake"), &drake, 99);
    EXPECT_EQ(button.multiplier().text(), first) << "the same value given: no relabel";
    button.Update(&Data("Drake"), &drake, ProfileManager::scoreMultiplier());
    EXPECT_EQ(button.multiplier().text(), Label());
    EXPECT_NE(button.multiplier().text(), first);
}

}  // namespace
}  // namespace grim
