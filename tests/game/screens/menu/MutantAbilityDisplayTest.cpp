/*
 * Tests the line that shows a mutant's ability as an icon with text. The display starts hidden, an
 * ability fills and shows it, and Ability::None empties and hides it again. Changing the text
 * moves the icon but not the text, and the locked state fades both.
 */
#include "game/screens/menu/MutantAbilityDisplay.h"

#include <gtest/gtest.h>

#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::MutantAbilityDisplay;
using Ability = DefaultStats::Ability;

using MutantAbilityDisplayTest = test::CharacterWindowFixture;

TEST_F(MutantAbilityDisplayTest, TheTextStaysOnItsPointAndTheIconMovesLeftAsTheTextWidens) {
    MutantAbilityDisplay display(mRoot, 5);
    EXPECT_EQ(display.root()->name(), "Mutant Ability Display");
    EXPECT_FALSE(display.root()->activeSelf());
    display.SetDisplayedAbility(Ability::EasyMonsterTransform);
    EXPECT_TRUE(display.root()->activeSelf());
    EXPECT_EQ(display.textMesh().text(), "Easy transformation") << "shown as written";
    const float icon = display.icon()->GetComponent<MeshRenderer>()->bounds().size().x;

    // Starts above any possible result, so the first pass holds; after that the texts must go from
    // short to long.
    float previous = 1.0f;
    for (const char* text : {"Short", "A somewhat longer ability", "An ability with a name that goes on and on"}) {
        SCOPED_TRACE(text);
        display.SetText(text);
        const float width = display.textMesh().bounds().size().x;
        test::ExpectVec(display.textMesh().localPosition(), {0.059f, 0.0f, -0.3f});
        const float x = display.icon()->transform().localPosition().x;
        // The formula treats icon, gap of 0.03 and text as one row centred on zero, with the icon
        // at its left end. The icon width cancels out: a text 0.2 wide gives -0.115.
        EXPECT_NEAR(x, icon / 2 - (icon + width + 0.03f) / 2, 1e-5f);
        EXPECT_LT(x, previous);
        previous = x;
    }
    display.SetDisplayedAbility(Ability::None);
    EXPECT_FALSE(display.root()->activeSelf());
    EXPECT_EQ(display.text(), "");
}

TEST_F(MutantAbilityDisplayTest, ALockHalvesTheIconAndTheText) {
    MutantAbilityDisplay display(mRoot, 5);
    display.SetDisplayedAbility(Ability::DoubleVezoReward);
    display.SetLockedState(MutantAbilityDisplay::LockedState::Locked);
    EXPECT_FLOAT_EQ(Alpha(display.icon()), 0.5f);
    EXPECT_NEAR(display.textMesh().alpha(), 0.5f, 0.01f);
    // Unlocking restores both to full alpha, so a lock leaves no lasting change.
    display.SetLockedState(MutantAbilityDisplay::LockedState::UnLocked);
    EXPECT_FLOAT_EQ(Alpha(display.icon()), 1.0f);
    EXPECT_NEAR(display.textMesh().alpha(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace grim
