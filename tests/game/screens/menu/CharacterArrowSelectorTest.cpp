/*
 * Checks the selector with a previous and a next arrow on either side of a character's name.
 * UpdateGuiPositions takes a height and places the arrows in from the camera's view edges, so the
 * expected positions follow from the fixture's screen size and camera. Taps are turned into rays
 * through that same camera, and Raycast answers with the arrow hit or with none. Hiding the arrows
 * also stops them from being hit.
 */
#include "game/screens/menu/CharacterArrowSelector.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::CharacterArrowSelector;
using Arrow = CharacterArrowSelector::ArrowRaycast;

using CharacterArrowSelectorTest = test::CharacterWindowFixture;

TEST_F(CharacterArrowSelectorTest, OnePictureServesBothArrowsTheFirstMirroredAndBothHitOverTwiceTheirSize) {
    CharacterArrowSelector selector(mRoot, mCamera, 5);
    EXPECT_EQ(selector.root()->name(), "Character Selector");
    GuiButton& previous = selector.previousButton();
    GuiButton& next = selector.nextButton();
    ASSERT_NE(previous.texture(), nullptr);
    EXPECT_EQ(previous.texture(), next.texture());
    // The sign of the size does the mirroring: a negative size gives a negative x scale, which
    // flips the shared picture.
    EXPECT_FLOAT_EQ(previous.size(), -0.1f);
    EXPECT_FLOAT_EQ(next.size(), 0.1f);
    // The size is the height, and the width follows from the picture's shape. A picture half as
    // wide as high would give an x scale of 0.1 * 0.5 = 0.05.
    const float aspect = static_cast<float>(next.texture()->width()) / static_cast<float>(next.texture()->height());
    EXPECT_NEAR(next.localScale().x, 0.1f * aspect, 1e-5f);
    EXPECT_NEAR(previous.localScale().x, -0.1f * aspect, 1e-5f);
    for (GuiButton* arrow : {&previous, &next}) {
        Ref<BoxCollider> collider = arrow->gameObject()->GetComponent<BoxCollider>();
        ASSERT_TRUE(collider);
        // The collider's size is in the button's local space, so 2 means twice the drawn arrow in
        // each direction after scaling.
        test::ExpectVec(collider->size(), glm::vec3(2.0f));
    }
}

TEST_F(CharacterArrowSelectorTest, TheArrowsStandAtTheViewsEdgesAndATapSaysWhichWasHit) {
    CharacterArrowSelector selector(mRoot, mCamera, 5);
    selector.UpdateGuiPositions(-0.6f);
    // The orthographic size of 1 is half the view's height, so half its width is 540 / 960 =
    // 0.5625. The arrows, 0.1 in from the edges, stand at x -0.4625 and 0.4625.
    const float left = mCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}).x;
    EXPECT_NEAR(left, -540.0f / 960.0f, 1e-4f);
    test::ExpectVec(selector.previousButton().localPosition(), {left + 0.1f, -0.6f, -0.3f});
    test::ExpectVec(selector.nextButton().localPosition(), {-0.1f - left, -0.6f, -0.3f});
    test::ExpectVec(selector.nameText()->transform().localPosition(), {0.0f, -0.6f, -0.3f});

    // The tap is aimed at z 0 although the arrows are at -0.3. The camera is orthographic and
    // looks along z, so the depth does not change which arrow the ray meets.
    EXPECT_EQ(selector.Raycast(TapAt({left + 0.1f, -0.6f, 0.0f})), Arrow::Left);
    // A tap just outside the drawn arrow still hits: the collider is twice its size.
    EXPECT_EQ(selector.Raycast(TapAt({-0.1f - left + 0.07f, -0.6f, 0.0f})), Arrow::Right);
    EXPECT_EQ(selector.Raycast(TapAt({0.0f, -0.6f, 0.0f})), Arrow::None);

    // The same points that hit before must now miss, and one must hit again once the arrows are
    // back.
    selector.SetDisplayArrows(false);
    EXPECT_FALSE(selector.previousButton().gameObject()->activeSelf());
    EXPECT_EQ(selector.Raycast(TapAt({left + 0.1f, -0.6f, 0.0f})), Arrow::None);
    EXPECT_EQ(selector.Raycast(TapAt({-0.1f - left, -0.6f, 0.0f})), Arrow::None);
    selector.SetDisplayArrows(true);
    EXPECT_EQ(selector.Raycast(TapAt({-0.1f - left, -0.6f, 0.0f})), Arrow::Right);
}

TEST_F(CharacterArrowSelectorTest, TheNameShowsInUpperCaseAndTheSelectorMovesAsOne) {
    CharacterArrowSelector selector(mRoot, mCamera, 5);
    selector.DisplayCharacterName("Marla the Quick");
    EXPECT_EQ(selector.nameText()->text(), "MARLA THE QUICK");
    test::ExpectVec(selector.nameText()->transform().localScale(), glm::vec3(0.022f));
    // Moves the whole selector through its interface, on the root and not on the single arrows or
    // the name.
    IPositionable& positionable = selector;
    positionable.SetPosition({0.0f, 0.3f, 0.0f});
    test::ExpectVec(selector.position(), {0.0f, 0.3f, 0.0f});
}

}  // namespace
}  // namespace grim
