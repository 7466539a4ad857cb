/*
 * Checks a label made of two texts, a front one and a back copy drawn as its shadow, and how
 * alpha, position, angle and colour carry over from one to the other. The tests change the label
 * through its setters and then look up the back copy in the scene to see what reached it.
 */
#include <gtest/gtest.h>

#include "game/framework/gui/GuiScoreMultiplier.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GuiScoreMultiplierTest : public test::WidgetFixture {
protected:
    // Finds the copy as the second root object with a TextMesh, so the label must create the front
    // text first and be the only one alive. With any other count the check fails and an empty Ref
    // is returned.
    Ref<TextMesh> BackCopy() {
        std::vector<Ref<TextMesh>> found;
        for (SceneObject* root : mEngine.scene().roots()) {
            if (Ref<TextMesh> text = root->GetComponent<TextMesh>()) found.push_back(text);
        }
        EXPECT_EQ(found.size(), 2u);
        return found.size() == 2 ? found[1] : Ref<TextMesh>();
    }
};

TEST_F(GuiScoreMultiplierTest, TheBackCopyIsOpaqueBlackAndFollowsTheAlphaWhole) {
    GuiScoreMultiplier label;
    Ref<TextMesh> back = BackCopy();
    EXPECT_EQ(back->color(), Color::Black);
    label.SetAlpha(0.5f);
    // The copy takes the full alpha, unlike the shadow of GuiPriceIcon, which gets only 0.4 of it.
    EXPECT_FLOAT_EQ(back->color().a, 0.5f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
}

TEST_F(GuiScoreMultiplierTest, TheBackCopySitsAtItsOwnOffset) {
    GuiScoreMultiplier label;
    label.SetLocalScale(glm::vec3(0.02f));
    label.SetPosition({0.2f, 0.5f, -0.1f});
    // The offset is added in world units: the local scale of 0.02 set above does not shrink it.
    ExpectNear(BackCopy()->transform().position(), glm::vec3(0.2f, 0.5f, -0.1f) + GuiScoreMultiplier::backOffset);
    ExpectNear(GuiScoreMultiplier::backOffset, {-0.004f, -0.013f, 0.005f});

    // A narrower offset moves the copy at once and stays with it through later placements.
    label.SetBackTextOffset(GuiScoreMultiplier::backOffset * 0.7f);
    ExpectNear(BackCopy()->transform().position(), glm::vec3(0.2f, 0.5f, -0.1f) + GuiScoreMultiplier::backOffset * 0.7f);
    label.SetPosition({-0.1f, 0.0f, 0.0f});
    ExpectNear(BackCopy()->transform().position(), glm::vec3(-0.1f, 0.0f, 0.0f) + GuiScoreMultiplier::backOffset * 0.7f);
}

TEST_F(GuiScoreMultiplierTest, AngleTurnsBothCopiesAboutTheViewAxisOnly) {
    GuiScoreMultiplier label;
    label.SetAngle(12.0f);
    EXPECT_NEAR(label.angle(), 12.0f, 1e-4f);
    ExpectNear(BackCopy()->transform().localEulerAngles(), {0, 0, 12}, 1e-4f);
}

TEST_F(GuiScoreMultiplierTest, BackColourTakesTheTextsAlpha) {
    GuiScoreMultiplier label;
    label.SetAlpha(0.5f);
    label.SetColorBack(Color::FromBytes(40, 0, 80, 255));
    // The alpha of 255 passed in is replaced by the text's own 0.5, and 0.5 * 255 = 127.5 is cut
    // to 127.
    EXPECT_EQ(label.colorBack(), Color::FromBytes(40, 0, 80, 127));
    // The text itself keeps its colour.
    EXPECT_EQ(label.color(), Color(1, 1, 1, 0.5f));
}

}  // namespace
}  // namespace grim
