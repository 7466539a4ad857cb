/*
 * Lays out the menu's header bar over the character window fixture and compares its bounds and
 * title with the view. The bar is built with width 1, and its owner has to call ResetSize with the
 * view's width before it spans the screen.
 */
#include "game/screens/menu/MenuHeaderBar.h"

#include <gtest/gtest.h>

#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::MenuHeaderBar;

using MenuHeaderBarTest = test::CharacterWindowFixture;

TEST_F(MenuHeaderBarTest, ResetToTheViewsWidthTheBarRunsEdgeToEdgeOneTenthHighWithTheTitleInItsMiddle) {
    MenuHeaderBar bar(mRoot, 1.0f, "CHARACTERS", 5);
    EXPECT_EQ(bar.root()->name(), "MenuHeaderBar");
    EXPECT_EQ(bar.backplate()->name(), "Item Backplate");
    EXPECT_EQ(MainTexture(bar.backplate()), ResourceUtils::LoadTexture(MenuHeaderBar::BackplateTextureLocation));
    EXPECT_NEAR(bar.bounds().size().x, 1.0f, 1e-4f) << "width 1 until the owner lays it out";
    ASSERT_TRUE(bar.title());
    EXPECT_EQ(bar.title()->text(), "CHARACTERS");
    test::ExpectVec(bar.title()->transform().localScale(), glm::vec3(0.0193245f));

    const float width = GuiBuilders::ViewSize(*mCamera).x;
    bar.SetPosition({0.0f, 0.8f, 0.0f});
    // The view is centred on x = 0, so its edges lie at plus and minus half the width. The root
    // marks the bar's top edge at 0.8, and with a height of 0.1 the title's middle falls at 0.8 -
    // 0.05 = 0.75.
    bar.ResetSize(width);
    EXPECT_NEAR(bar.bounds().min().x, -width / 2, 1e-4f);
    EXPECT_NEAR(bar.bounds().max().x, width / 2, 1e-4f);
    EXPECT_NEAR(bar.bounds().size().y, bar.height(), 1e-4f);
    EXPECT_NEAR(bar.bounds().max().y, 0.8f, 1e-4f) << "the bar hangs below its root";
    test::ExpectVec(bar.title()->transform().position(), {0.0f, 0.75f, -0.1f});
}

}  // namespace
}  // namespace grim
