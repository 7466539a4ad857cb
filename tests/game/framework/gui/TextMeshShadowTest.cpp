/*
 * Tests a label made of two text objects, the visible one and a dark copy behind it, which have to
 * change together. The label does not expose the copies, so the tests look them up among the
 * scene's roots and compare them with what the label reports. Placement, layout and visibility
 * reach both copies, while colour and alpha treat the shadow differently. Without copies, after
 * Destroy or a failed font load, setters do nothing and getters return defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class TextMeshShadowTest : public test::WidgetFixture {
protected:
    // The two copies, found as the widget made them: the text first, its shadow second.
    void FindCopies(Ref<TextMesh>& outBase, Ref<TextMesh>& outShadow) {
        std::vector<Ref<TextMesh>> found;
        for (SceneObject* root : mEngine.scene().roots()) {
            if (Ref<TextMesh> text = root->GetComponent<TextMesh>()) found.push_back(text);
        }
        ASSERT_EQ(found.size(), 2u);
        outBase = found[0];
        outShadow = found[1];
    }
};

TEST_F(TextMeshShadowTest, TheShadowIsATranslucentBlackCopyOfTheTextInTheSameFont) {
    TextMeshShadow label;
    label.SetText("SAVE ME");
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    EXPECT_EQ(base->text(), "SAVE ME");
    EXPECT_EQ(shadow->text(), "SAVE ME");
    EXPECT_EQ(label.text(), "SAVE ME");
    EXPECT_EQ(shadow->font(), base->font());
    EXPECT_EQ(shadow->color(), Color(0, 0, 0, 0.4f));
    EXPECT_EQ(base->color(), Color::White);
}

TEST_F(TextMeshShadowTest, AlphaDrivesTheShadowAtItsOwnShare) {
    TextMeshShadow label;
    label.SetAlpha(0.5f);
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(base->color().a, 0.5f);
    // The shadow's alpha is the label's alpha times its own 0.4: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(shadow->color().a, 0.2f);
    EXPECT_EQ(shadow->color().r, 0.0f);
}

TEST_F(TextMeshShadowTest, ColourKeepsTheCurrentAlphaCutToEightBitsAndLeavesTheShadow) {
    TextMeshShadow label;
    label.SetAlpha(0.5f);
    label.SetColor(Color::FromBytes(254, 213, 75, 255));
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    // The alpha of 255 passed in is ignored. The current 0.5 is kept as a byte, 0.5 * 255 = 127.5,
    // cut to 127.
    EXPECT_EQ(label.color(), Color::FromBytes(254, 213, 75, 127));
    // Still 0.2, from the earlier SetAlpha: a colour change does not touch the shadow.
    EXPECT_FLOAT_EQ(shadow->color().a, 0.2f);
    EXPECT_EQ(shadow->color().r, 0.0f);
}

TEST_F(TextMeshShadowTest, MovingKeepsTheShadowAtTheFixedOffsetWhateverTheScale) {
    Ref<SceneObject> root = mEngine.scene().CreateObject("Screen Root");
    // A parent away from the origin makes world and local positions differ, so mixing up the two
    // setters would show.
    root->transform().SetPosition({0.3f, -0.2f, 0});
    TextMeshShadow label;
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    label.SetParent(root);
    label.SetLocalScale(glm::vec3(0.0155f));
    EXPECT_EQ(&base->transform().parent()->sceneObject(), root.get());

    label.SetPosition({0.1f, 0.2f, -0.6f});
    ExpectNear(label.position(), {0.1f, 0.2f, -0.6f});
    // The offset is added in full, not multiplied by the 0.0155 scale, which would make it all but
    // vanish.
    ExpectNear(shadow->transform().position(), glm::vec3(0.1f, 0.2f, -0.6f) + TextMeshShadow::ShadowOffset);

    label.SetLocalPosition({0.05f, 0, 0});
    ExpectNear(label.localPosition(), {0.05f, 0, 0});
    ExpectNear(shadow->transform().localPosition(), glm::vec3(0.05f, 0, 0) + TextMeshShadow::ShadowOffset);
    ExpectNear(label.localScale(), glm::vec3(0.0155f));
    ExpectNear(shadow->transform().localScale(), glm::vec3(0.0155f));
}

// Before any placement too: owners measure labels before they place them.
TEST_F(TextMeshShadowTest, BoundsCoverTheTextAndItsShadow) {
    TextMeshShadow label;
    label.SetText("OK");
    label.SetLocalScale(glm::vec3(0.016f));
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    const Bounds text = base->GetComponent<MeshRenderer>()->bounds();
    const Bounds both = label.bounds();
    ASSERT_GT(text.size().x, 0.0f);
    // The shadow lies to the right and below, so it sets the right and lower edges of the union,
    // while the text sets the left and upper ones.
    EXPECT_NEAR(both.min().x, text.min().x, 1e-6f);
    EXPECT_NEAR(both.max().x, text.max().x + TextMeshShadow::ShadowOffset.x, 1e-6f);
    EXPECT_NEAR(both.min().y, text.min().y + TextMeshShadow::ShadowOffset.y, 1e-6f);
    EXPECT_NEAR(both.max().y, text.max().y, 1e-6f);
}

TEST_F(TextMeshShadowTest, EnableActsOnlyOnAChangeAndHidesBothCopies) {
    TextMeshShadow label;
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    // An object switched off behind the widget's back stays off: setting the current value does nothing.
    base->sceneObject().SetActive(false);
    label.SetEnable(true);
    EXPECT_FALSE(base->sceneObject().activeSelf());

    // Switched back on first; otherwise the object would already be off and the next check would
    // prove nothing about SetEnable.
    base->sceneObject().SetActive(true);
    label.SetEnable(false);
    EXPECT_FALSE(label.enable());
    EXPECT_FALSE(base->sceneObject().activeSelf());
    EXPECT_FALSE(shadow->sceneObject().activeSelf());
    label.SetEnable(true);
    EXPECT_TRUE(base->sceneObject().activeSelf());
    EXPECT_TRUE(shadow->sceneObject().activeSelf());
}

TEST_F(TextMeshShadowTest, LayoutSettersReachBothCopies) {
    TextMeshShadow label;
    label.SetLayer(GuiSpace::Layer);
    label.SetAnchor(TextAnchor::UpperLeft);
    label.SetAlignment(TextAlignment::Right);
    label.SetLineSpacing(0.8f);
    label.SetLocalEulerAngles({0, 0, 15});
    Ref<TextMesh> base, shadow;
    FindCopies(base, shadow);
    for (const Ref<TextMesh>& copy : {base, shadow}) {
        // The literal 5 also fixes the value of GuiSpace::Layer.
        EXPECT_EQ(copy->sceneObject().layer(), 5);
        EXPECT_EQ(copy->anchor(), TextAnchor::UpperLeft);
        EXPECT_EQ(copy->alignment(), TextAlignment::Right);
        EXPECT_FLOAT_EQ(copy->lineSpacing(), 0.8f);
        ExpectNear(copy->transform().localEulerAngles(), {0, 0, 15}, 1e-4f);
    }
    ExpectNear(label.localEulerAngles(), {0, 0, 15}, 1e-4f);
}

TEST_F(TextMeshShadowTest, DestroyAndTheWidgetsEndRemoveBothCopies) {
    Ref<TextMesh> base, shadow;
    {
        TextMeshShadow label;
        FindCopies(base, shadow);
        label.Destroy();
        // The Refs turn false as soon as Destroy returns, without an engine step.
        EXPECT_FALSE(base);
        EXPECT_FALSE(shadow);
        // Accessors after the copies are gone fall back instead of failing.
        label.SetText("late");
        EXPECT_EQ(label.text(), "");
        EXPECT_EQ(label.bounds(), Bounds());
    }
    {
        TextMeshShadow label;
        // Finding exactly two texts again also shows that the first label left none behind. Here
        // the end of the scope, not Destroy, removes the copies.
        FindCopies(base, shadow);
    }
    EXPECT_FALSE(base);
    EXPECT_FALSE(shadow);
}

TEST_F(TextMeshShadowTest, AMissingFontIsLoggedAndEveryAccessorFallsBack) {
    LogCapture log;
    // The constructor logs and leaves the label without copies, so the setters below have nothing
    // to act on.
    TextMeshShadow label("Gui/Font/Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateTextMesh: Unable to Load Font at Gui/Font/Missing"));
    label.SetText("x");
    label.SetPosition({1, 1, 1});
    label.SetAlpha(0.3f);
    label.SetColor(Color::Red);
    label.SetEnable(false);
    label.SetLocalEulerAngles({0, 0, 10});
    EXPECT_EQ(label.text(), "");
    ExpectNear(label.position(), {0, 0, 0});
    // The fallback is full opacity, not the 0.3 just set: the label reads alpha from its text and
    // stores no value of its own to return.
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
    EXPECT_EQ(label.bounds(), Bounds());
    EXPECT_EQ(mEngine.scene().FindRoot("New TextMesh"), nullptr);
}

}  // namespace
}  // namespace grim
