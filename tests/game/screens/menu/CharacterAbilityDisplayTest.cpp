/*
 * Checks the display that shows a character's ability as an upper-case text beside an icon and
 * between two borders. Choosing an ability sets the text and shows the display, and choosing none
 * clears and hides it. The text's measured width then decides its placement: it moves right when
 * too long, or, once a right-hand edge has been set, breaks into two lines or shrinks. That edge
 * stays in force for later texts until another is given. Mode and lock state change only the look,
 * through the border picture and the alpha.
 */
#include "game/screens/menu/CharacterAbilityDisplay.h"

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::CharacterAbilityDisplay;
using Ability = DefaultStats::Ability;
using Mode = CharacterAbilityDisplay::Mode;

using CharacterAbilityDisplayTest = test::CharacterWindowFixture;

TEST_F(CharacterAbilityDisplayTest, TheAbilitysNameShowsInUpperCaseAndNoneHidesTheDisplay) {
    CharacterAbilityDisplay display(mRoot, 5);
    EXPECT_EQ(display.root()->name(), "Character Ability Display");
    EXPECT_FALSE(display.enabled()) << "hidden until an ability is shown";
    EXPECT_FALSE(display.root()->activeSelf());
    EXPECT_EQ(display.lockedState(), CharacterAbilityDisplay::LockedState::UnLocked);

    display.SetDisplayedAbility(Ability::DoubleEyeResource);
    EXPECT_TRUE(display.root()->activeSelf());
    // The display keeps the text as it was given, and only the mesh holds the upper-case form, so
    // the two getters differ.
    EXPECT_EQ(display.text(), "Double Eyes");
    EXPECT_EQ(display.textMesh().text(), "DOUBLE EYES");
    const Color color = display.textMesh().color();
    EXPECT_NEAR(color.g, 1.0f, 1e-3f);
    EXPECT_NEAR(color.r, 163.0f / 255.0f, 1e-3f);

    display.SetDisplayedAbility(Ability::None);
    EXPECT_FALSE(display.root()->activeSelf());
    EXPECT_EQ(display.text(), "");
    // Hiding is not final: the next real ability switches the root on again.
    display.SetDisplayedAbility(Ability::AutoTurn);
    EXPECT_TRUE(display.root()->activeSelf());
    EXPECT_EQ(display.textMesh().text(), "TURNS BY ITSELF");
}

TEST_F(CharacterAbilityDisplayTest, ALongTextMovesRightByHalfItsExcessKeepingItsLeftEdge) {
    CharacterAbilityDisplay display(mRoot, 5);
    display.SetDisplayedAbility(Ability::AutoTurn);
    display.SetText("Head");
    const float shortWidth = display.textMesh().bounds().size().x;
    // 0.42 is the width up to which a text stays centred at x 0. The two assertions make sure that
    // the texts used fall on either side of it.
    ASSERT_LT(shortWidth, 0.42f);
    EXPECT_NEAR(display.textMesh().localPosition().x, 0.0f, 1e-5f);
    display.SetText("A VERY LONG ABILITY NAME THAT RUNS ON AND ON");
    const float width = display.textMesh().bounds().size().x;
    ASSERT_GT(width, 0.42f);
    // Moving by half the excess keeps the left edge still. A text 0.62 wide moves by (0.62 - 0.42)
    // / 2 = 0.1, and its left edge is at 0.1 - 0.31 = -0.21, the same as for one exactly 0.42
    // wide.
    EXPECT_NEAR(display.textMesh().localPosition().x, (width - 0.42f) / 2, 1e-5f);
    EXPECT_NEAR(display.textMesh().bounds().min().x, -0.21f, 0.005f);
    test::ExpectVec(display.icon()->transform().localPosition(), {-0.28f, 0.0f, -0.3f});
    test::ExpectVec(display.upperBoarder()->transform().localPosition(), {0.0f, -0.105f, -0.3f});
    test::ExpectVec(display.lowerBoarder()->transform().localPosition(), {0.0f, 0.105f, -0.3f});
}

TEST_F(CharacterAbilityDisplayTest, FittedLeftOfAnEdgeTheBordersShortenAndALongTextBreaksThenShrinks) {
    CharacterAbilityDisplay display(mRoot, 5);
    display.SetDisplayedAbility(Ability::AutoTurn);
    // Taken before any fitting, as the reference for the shortened borders and for their return to
    // full length.
    const Bounds fullBorder = display.upperBoarder()->GetComponent<MeshRenderer>()->bounds();
    const float oneLineHeight = display.textMesh().bounds().size().y;
    const float edge = 0.4f;
    ASSERT_GT(fullBorder.max().x, edge) << "the borders reach past the edge at full length";
    display.FitLeftOf(edge);
    for (const Ref<SceneObject>& border : {display.upperBoarder(), display.lowerBoarder()}) {
        const Bounds bounds = border->GetComponent<MeshRenderer>()->bounds();
        EXPECT_NEAR(bounds.max().x, edge, 1e-4f);
        // With the centre fixed, both ends come in equally. A border centred at x 0 would be left
        // 0.8 wide for an edge at 0.4.
        EXPECT_NEAR(bounds.center.x, fullBorder.center.x, 1e-4f) << "shortened about the middle";
        EXPECT_NEAR(bounds.size().y, fullBorder.size().y, 1e-5f);
    }
    EXPECT_EQ(display.textMesh().text(), "TURNS BY ITSELF") << "a text that fits stays whole";
    EXPECT_LE(display.textMesh().bounds().max().x, edge);

    // Set after FitLeftOf, so this also shows that the edge is applied again to each new text.
    display.SetText("Survives three obstacles");
    // The text has 24 characters with spaces at positions 8 and 14. The second is only 2 from the
    // middle at 12 and the first is 4 away, so the break replaces the second.
    EXPECT_EQ(display.textMesh().text(), "SURVIVES THREE\nOBSTACLES") << "broken at the space nearest its middle";
    EXPECT_LE(display.textMesh().bounds().max().x, edge);
    // Shrinking the text onto one line would also have met the edge, but would have made it lower.
    // The height shows that it was broken instead.
    EXPECT_GT(display.textMesh().bounds().size().y, 1.5f * oneLineHeight) << "two lines at full size";
    // With no space there is nowhere to break, so the scale is the only thing left to reduce.
    display.SetText("Unbreakablesuperlongabilityname");
    EXPECT_NEAR(display.textMesh().bounds().max().x, edge, 0.005f) << "one word too long is made smaller";
    EXPECT_LT(display.textMesh().localScale().x, 0.0178f);

    display.FitLeftOf(10.0f);
    // The border length is worked out from the full length each time and not from the last
    // shortened one, otherwise it could not grow back.
    EXPECT_EQ(display.upperBoarder()->GetComponent<MeshRenderer>()->bounds(), fullBorder) << "full length again with room";
    display.SetText("Survives three obstacles");
    EXPECT_EQ(display.textMesh().text(), "SURVIVES THREE OBSTACLES");
}

TEST_F(CharacterAbilityDisplayTest, TheModePicksTheBorderPictureAndRefusesAnythingButTheThreeClasses) {
    CharacterAbilityDisplay display(mRoot, 5);
    // Blue stands last on purpose for the checks below, which expect it to be the mode still set
    // after the refused values.
    const struct {
        Mode mode;
        const char* texture;
    } cases[] = {{Mode::Purple, CharacterAbilityDisplay::BoarderTextureLocation_Pink},
                 {Mode::Gold, CharacterAbilityDisplay::BoarderTextureLocation_Gold},
                 {Mode::Blue, CharacterAbilityDisplay::BoarderTextureLocation_Blue}};
    for (const auto& c : cases) {
        display.SetMode(c.mode);
        EXPECT_EQ(display.mode(), c.mode);
        EXPECT_EQ(MainTexture(display.upperBoarder()), ResourceUtils::LoadTexture(c.texture));
        EXPECT_EQ(MainTexture(display.lowerBoarder()), ResourceUtils::LoadTexture(c.texture));
    }
    // None is a declared value and 7 is a number cast into the enum. Both must be refused in the
    // same way.
    for (Mode refused : {Mode::None, static_cast<Mode>(7)}) {
        // Caught by hand because the error's parameter name is checked too, not just its type.
        try {
            display.SetMode(refused);
            ADD_FAILURE() << "accepted " << static_cast<int>(refused);
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.parameter(), "value");
        }
        // A refused value changes nothing: the mode is still the last one accepted.
        EXPECT_EQ(display.mode(), Mode::Blue);
    }
    EXPECT_EQ(CharacterAbilityDisplay::GetModeColor(Mode::Gold), CharacterAbilityDisplay::ColorGold);
    EXPECT_EQ(CharacterAbilityDisplay::GetModeColor(Mode::Purple), CharacterAbilityDisplay::ColorPurple);
    // Unlike SetMode, the colour lookup does not throw for None but falls back to blue.
    EXPECT_EQ(CharacterAbilityDisplay::GetModeColor(Mode::None), CharacterAbilityDisplay::ColorBlue);
}

TEST_F(CharacterAbilityDisplayTest, ALockHalvesTheBordersTheIconAndTheText) {
    CharacterAbilityDisplay display(mRoot, 5);
    display.SetDisplayedAbility(Ability::DoubleBrainResource);
    // A new display starts unlocked, so locking first makes both steps real changes, and the
    // second shows that full alpha comes back.
    for (auto [state, alpha] : {std::pair{CharacterAbilityDisplay::LockedState::Locked, 0.5f},
                                std::pair{CharacterAbilityDisplay::LockedState::UnLocked, 1.0f}}) {
        display.SetLockedState(state);
        EXPECT_FLOAT_EQ(Alpha(display.icon()), alpha);
        EXPECT_FLOAT_EQ(Alpha(display.upperBoarder()), alpha);
        EXPECT_FLOAT_EQ(Alpha(display.lowerBoarder()), alpha);
        // The text has its alpha read from the mesh, while the pictures have theirs read from a
        // material property, so the lock has to reach both.
        EXPECT_NEAR(display.textMesh().alpha(), alpha, 0.01f);
    }
}

}  // namespace
}  // namespace grim
