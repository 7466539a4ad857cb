/*
 * Checks GuiComplexButton, a backplate button with a row of icons and texts laid out on it. Create
 * builds a root object with the plate and the row's elements beneath it, then
 * CalculateElementPositions spreads the row over the plate and shrinks the elements that allow it
 * when the row is too wide. The fixture writes textures of simple ratios, so the expected widths
 * and gaps can be worked out by hand. Other tests follow transparency, enabling, taps, refused
 * input and destruction through to the scene objects, and a subclass at the end proves that the
 * first layout already uses its override.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

using test::ExpectNear;
using Elements = GuiComplexButton::Elements;
using IconType = IconElement::IconType;

// The scale is the icon's height; its width is the scale times the texture's ratio, so a key at
// 0.05 is 0.1 wide. Unless iAllowRescale is set, the layout has to leave that width alone.
std::shared_ptr<IconElement> Icon(IconType iType, float iScale, bool iAllowRescale = false) {
    auto icon = std::make_shared<IconElement>(iType);
    icon->SetScale(iScale);
    icon->SetAllowRescale(iAllowRescale);
    return icon;
}

class GuiComplexButtonTest : public test::WidgetFixture {
protected:
    // The textures have to be written before a button is created, since plate and icon widths are
    // derived from their pixel ratios.
    GuiComplexButtonTest() {
        // At the default size 0.14 the green plate is 0.3 wide and 0.14 high.
        WriteTexture(GuiComplexButton::GetTextureLocation(ButtonTexture::Green), 300, 140);
        // Square gems and keys twice as wide as high, so icon widths are their scales (times 2).
        WriteTexture(IconElement::GetTextureLocation(IconType::Gem), 100, 100);
        WriteTexture(IconElement::GetTextureLocation(IconType::Key), 200, 100);
        mRoot = mEngine.scene().CreateObject("Screen Root");
    }
    // Without iUseAlphaShader the icons are drawn opaque and SetTransparency is refused, so the
    // transparency test passes true.
    std::unique_ptr<GuiComplexButton> Green(const Elements& iElements, bool iUseAlphaShader = false) {
        return GuiComplexButton::Create(mRoot, ButtonTexture::Green, GuiComplexButton::DefaultSize, iUseAlphaShader,
                                        iElements, GuiComplexButton::DefaultSpaceWidth);
    }
    // Measures along world x, which equals the width in the row as long as the root is neither
    // scaled nor turned.
    static float Width(const GuiComplexButton::InstanceElement& iElement) { return iElement.bounds().size().x; }
    static float AlphaOf(const Ref<SceneObject>& iObject) {
        return iObject->GetComponent<MeshRenderer>()->material()->GetFloat("_Alpha");
    }
    // The icon planes under the button's root, in the row's order.
    std::vector<Ref<SceneObject>> Icons(const GuiComplexButton& iButton) {
        std::vector<Ref<SceneObject>> icons;
        for (Transform* child : iButton.root()->transform().children()) {
            // Selecting by name leaves out the plate and the text objects, which hang under the
            // same root.
            if (child->sceneObject().name() == "Resource Icon") icons.push_back(child->sceneObject().ref());
        }
        return icons;
    }

    Ref<SceneObject> mRoot;
};

TEST_F(GuiComplexButtonTest, TheBackplateIsAnAlphaButtonOfTheTexturesProportionsUnderItsOwnRoot) {
    std::unique_ptr<GuiComplexButton> button = Green({});
    const Ref<SceneObject>& root = button->root();
    EXPECT_EQ(root->name(), "Gui Complex Button");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->transform().parent(), &mRoot->transform());
    // An empty row shows only the backplate.
    ASSERT_EQ(root->transform().childCount(), 1u);
    EXPECT_EQ(button->button().gameObject()->transform().parent(), &root->transform());
    // The plate has the alpha shader although Green asked for none: the flag governs the icons,
    // not the plate.
    EXPECT_EQ(button->button().material()->shader(), "Gui/Alpha");
    EXPECT_FLOAT_EQ(button->button().material()->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(button->button().texture()->width(), 300);
    EXPECT_NEAR(button->bounds().size().x, 0.3f, 1e-5f);
    EXPECT_NEAR(button->bounds().size().y, 0.14f, 1e-5f);
}

TEST_F(GuiComplexButtonTest, ARowThatFitsIsCentredWithTwoGapsAtEachSide) {
    // The widths 0.05 and 0.10 leave 0.15 of the 0.3 plate, shared by five gaps: two at each side
    // and one between, 0.03 each. The gem starts at -0.15 + 0.06 = -0.09 and is centred at -0.065;
    // the key starts at -0.04 + 0.03 = -0.01 and is centred at 0.04.
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f), Icon(IconType::Key, 0.05f)});
    const auto& row = button->instanceElements();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_NEAR(Width(*row[0]), 0.05f, 1e-5f);
    EXPECT_NEAR(Width(*row[1]), 0.10f, 1e-5f);
    // Available 0.24, no rescale; gap 0.03.
    ExpectNear(row[0]->adjustedLocalPosition(), {-0.065f, 0, -0.01f});
    // The z of -0.01 puts the elements in front of the plate, on the side the tap rays come from.
    ExpectNear(row[1]->adjustedLocalPosition(), {0.04f, 0, -0.01f});
    EXPECT_NEAR(row[0]->bounds().min().x - button->bounds().min().x, 0.06f, 1e-5f);
    EXPECT_NEAR(button->bounds().max().x - row[1]->bounds().max().x, 0.06f, 1e-5f);
    // A row that fits is spread by wider gaps; its elements are not enlarged to fill the plate.
    EXPECT_FLOAT_EQ(row[1]->scale(), 0.05f);
}

TEST_F(GuiComplexButtonTest, ATooWideRowShrinksItsScalableElementsUntilEveryGapIsTheSpacing) {
    // The gem is 0.1 wide and the key 0.2, together the whole plate with nothing left for gaps.
    // Since the gem is fixed, the key has to give up the full 0.06.
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.1f), Icon(IconType::Key, 0.1f, true)});
    const auto& row = button->instanceElements();
    // (0.24 - 0.1) / 0.2 = 0.7.
    EXPECT_NEAR(row[1]->scale(), 0.07f, 1e-6f);
    EXPECT_NEAR(row[0]->scale(), 0.1f, 1e-6f);
    EXPECT_NEAR(Width(*row[0]) + Width(*row[1]), 0.24f, 1e-5f);
    const Bounds plate = button->bounds();
    // Five spacings of 0.012 and the 0.24 of the icons add up to the plate's 0.3, so no slack is
    // left to widen a gap.
    EXPECT_NEAR(row[0]->bounds().min().x - plate.min().x, 2 * GuiComplexButton::DefaultSpaceWidth, 1e-5f);
    EXPECT_NEAR(row[1]->bounds().min().x - row[0]->bounds().max().x, GuiComplexButton::DefaultSpaceWidth, 1e-5f);
    EXPECT_NEAR(plate.max().x - row[1]->bounds().max().x, 2 * GuiComplexButton::DefaultSpaceWidth, 1e-5f);
}

TEST_F(GuiComplexButtonTest, ATextShrinksByTheRowsFactorAndSitsAboveTheIconLine) {
    // The text's rendered width at the element's scale, shadow included.
    TextMeshShadow measure(GuiComplexButton::TextInstance::FontLocation);
    measure.SetText("SAVE ME NOW PLEASE");
    // Must equal the scale a TextElement starts with, or the measured width would not be the one
    // the layout shrinks.
    measure.SetLocalScale(glm::vec3(0.016f));
    const float natural = measure.bounds().size().x;
    // The width is already copied, so the helper text can go before the button is built.
    measure.Destroy();
    const float available = 0.3f - GuiComplexButton::DefaultSpaceWidth * 5;
    // If the row fitted, the factor computed below would be above 1 and the layout would not
    // shrink anything, so the expectations would not apply.
    ASSERT_GT(natural + 0.05f, available) << "the fixture's row must be too wide for the plate";

    auto text = std::make_shared<TextElement>("SAVE ME NOW PLEASE");
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f), text});
    const auto& row = button->instanceElements();
    // The fixed icon takes its 0.05 first; the text gets the rest, divided by its natural width.
    const float factor = (available - 0.05f) / natural;
    EXPECT_NEAR(row[1]->scale(), 0.016f * factor, 1e-6f);
    EXPECT_TRUE(row[1]->isRescaleAllowed());
    EXPECT_FALSE(row[0]->isRescaleAllowed());
    // The text keeps its lift above the row's centre line; icons sit on it.
    EXPECT_NEAR(row[1]->adjustedLocalPosition().y, GuiComplexButton::TextInstance::BaseAdjustment.y, 1e-6f);
    EXPECT_NEAR(row[0]->adjustedLocalPosition().y, 0.0f, 1e-6f);
    EXPECT_GT(row[1]->bounds().min().x, row[0]->bounds().max().x);
    EXPECT_LT(row[1]->bounds().max().x, button->bounds().max().x);
}

TEST_F(GuiComplexButtonTest, ATextsOwnAdjustmentIsReadAtEachLayout) {
    auto text = std::make_shared<TextElement>("OK");
    std::unique_ptr<GuiComplexButton> button = Green({text});
    // Held by value, because the second layout changes the element's position.
    const glm::vec3 plain = button->instanceElements()[0]->adjustedLocalPosition();
    text->SetPositionAdjustment({0, -0.02f, 0});
    // The button reads the same TextElement the test holds, but a change shows only after a new
    // layout. That layout starts afresh: the result is the old position plus the adjustment, with
    // the text's base lift not added twice.
    button->CalculateElementPositions();
    ExpectNear(button->instanceElements()[0]->adjustedLocalPosition(), plain + glm::vec3(0, -0.02f, 0));
}

TEST_F(GuiComplexButtonTest, ARowWiderThanThePlateWithoutItsScalableElementsIsRefused) {
    LogCapture log;
    // A key at 0.2 is 0.4 wide, more than the 0.3 plate by itself, so no shrinking of the text
    // could make room. The button is still returned; the refusal is only logged.
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Key, 0.2f), std::make_shared<TextElement>("x")});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GuiComplexButton: Unable to assemble button; Width of unscaled elements exceeds the width of a button."));
    // Left where they were built, at the button's centre, unscaled.
    ExpectNear(button->instanceElements()[0]->adjustedLocalPosition(), {0, 0, 0});
    // Even the text's lift is missing here, since it is the layout that applies it.
    ExpectNear(button->instanceElements()[1]->adjustedLocalPosition(), {0, 0, 0});
    EXPECT_FLOAT_EQ(button->instanceElements()[1]->scale(), 0.016f);
}

TEST_F(GuiComplexButtonTest, IconsOfAnOpaqueButtonDrawOpaqueAndItsTransparencyIsLocked) {
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f)});
    const Ref<SceneObject> icon = Icons(*button).at(0);
    EXPECT_EQ(icon->GetComponent<MeshRenderer>()->material()->shader(), "Gui/Plane");
    EXPECT_FLOAT_EQ(AlphaOf(icon), 1.0f);
    LogCapture log;
    // Refused as a whole: the stored value, the icon's material and the row element all keep 1,
    // and the log entry is mere information.
    button->SetTransparency(0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ComplexButton: Trying to set transparency when UseAlphaShader is disabled."));
    EXPECT_FLOAT_EQ(button->transparency(), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(icon), 1.0f);
    EXPECT_FLOAT_EQ(button->instanceElements()[0]->transparency(), 1.0f);
    // The backplate's own transparency still works, clamped.
    button->SetButtonTransparency(-2.0f);
    // Clamped to the range from 0, so -2 ends as fully transparent; the row's lock does not cover
    // this setter.
    EXPECT_FLOAT_EQ(button->buttonTransparency(), 0.0f);
    EXPECT_FLOAT_EQ(button->button().material()->GetFloat("_Alpha"), 0.0f);
}

TEST_F(GuiComplexButtonTest, TransparencyReachesThePlateTheIconsAndTheTextsShadows) {
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f), std::make_shared<TextElement>("OK")}, true);
    const Ref<SceneObject> icon = Icons(*button).at(0);
    EXPECT_EQ(icon->GetComponent<MeshRenderer>()->material()->shader(), "Gui/Alpha");
    // The alpha material loads with 0.25 in the fixture; building sets the icon to 1.
    EXPECT_FLOAT_EQ(AlphaOf(icon), 1.0f);
    // Above the range, so it is clamped to 1 before the real change to 0.5.
    button->SetTransparency(1.5f);
    EXPECT_FLOAT_EQ(button->transparency(), 1.0f);
    button->SetTransparency(0.5f);
    EXPECT_FLOAT_EQ(button->buttonTransparency(), 0.5f);
    EXPECT_FLOAT_EQ(button->button().material()->GetFloat("_Alpha"), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(icon), 0.5f);
    EXPECT_FLOAT_EQ(button->instanceElements()[1]->transparency(), 0.5f);
    std::vector<Ref<TextMesh>> texts = button->root()->GetComponentsInChildren<TextMesh>();
    // One text element makes two text meshes: the text itself first, then its shadow.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0]->color().a, 0.5f);
    // The shadow has an alpha of its own, which is multiplied by the transparency; given the plain
    // 0.5, it would not fade in step with the text.
    EXPECT_FLOAT_EQ(texts[1]->color().a, 0.5f * TextMeshShadow::ShadowAlpha);
}

TEST_F(GuiComplexButtonTest, TextsUseTheHighResolutionFontInTheElementsColour) {
    auto text = std::make_shared<TextElement>("NO");
    text->SetColor(Color::FromBytes(254, 213, 75, 10));
    std::unique_ptr<GuiComplexButton> button = Green({text});
    std::vector<Ref<TextMesh>> texts = button->root()->GetComponentsInChildren<TextMesh>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text(), "NO");
    EXPECT_EQ(texts[0]->font(), AssetDatabase::Current().Load<Font>("Gui/Font/GOTHICB HiRes"));
    // The element's alpha of 10 is dropped and just its red, green and blue are used; the alpha
    // follows the button's transparency, which is 1 here.
    EXPECT_EQ(texts[0]->color(), Color::FromBytes(254, 213, 75, 255));
    EXPECT_EQ(texts[0]->sceneObject().layer(), 5);
    ExpectNear(texts[0]->transform().localScale(), glm::vec3(0.016f));
}

TEST_F(GuiComplexButtonTest, EnabledHidesTheWholeButtonOnlyOnAChange) {
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f)});
    button->root()->SetActive(false);
    // The button already counts as enabled, so the call does nothing and the root that was
    // switched off directly stays off. The test has to switch it on again itself before going on.
    button->SetEnabled(true);
    EXPECT_FALSE(button->root()->activeSelf());
    button->root()->SetActive(true);
    button->SetEnabled(false);
    // Asks for the state in the hierarchy, because hiding the root is enough to hide what hangs
    // beneath it.
    EXPECT_FALSE(button->button().gameObject()->activeInHierarchy());
    EXPECT_FALSE(Icons(*button).at(0)->activeInHierarchy());
    button->SetEnabled(true);
    EXPECT_TRUE(Icons(*button).at(0)->activeInHierarchy());
}

TEST_F(GuiComplexButtonTest, ATapHitsTheBackplateThroughTheCameraAndNothingElseHasACollider) {
    Ref<Camera> camera = MakeGuiCamera();
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f), std::make_shared<TextElement>("OK")});
    // The interface refers to the same button, so a position set through it must be readable from
    // the button itself.
    IPositionable& positionable = *button;
    positionable.SetPosition({-0.2f, 0.4f, -0.6f});
    ExpectNear(button->position(), {-0.2f, 0.4f, -0.6f});
    // A second collider on an icon or text would be a hit area apart from the plate.
    EXPECT_EQ(button->root()->GetComponentsInChildren<BoxCollider>().size(), 1u);
    // The plate reaches 0.15 sideways and 0.07 upwards, so an offset of 0.14 and 0.06 is just
    // inside its corner, while 0.16 sideways is outside.
    EXPECT_TRUE(button->Raycast(TapAt(*camera, {-0.2f + 0.14f, 0.4f + 0.06f, 0})));
    EXPECT_FALSE(button->Raycast(TapAt(*camera, {-0.2f + 0.16f, 0.4f, 0})));
    IScalable& scalable = *button;
    scalable.SetScale(glm::vec3(1.2f));
    // The tap that missed before now hits, as scaling the root by 1.2 moves the plate's edge from
    // 0.15 to 0.18.
    EXPECT_TRUE(button->Raycast(TapAt(*camera, {-0.2f + 0.16f, 0.4f, 0})));
    ExpectNear(button->scale(), glm::vec3(1.2f));
}

TEST_F(GuiComplexButtonTest, UndefinedPlatesAndIconsAreRefusedWithoutLeavingObjects) {
    // Written as try and catch because the name of the refused parameter is checked too. FAIL ends
    // the test when nothing is thrown.
    try {
        Green({Icon(IconType::Share, 0.05f)});
        FAIL() << "Share has no icon";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iIcon");
    }
    try {
        GuiComplexButton::Create(mRoot, static_cast<ButtonTexture>(12), {}, GuiComplexButton::DefaultSpaceWidth);
        FAIL() << "12 is no plate";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iTextureType");
    }
    // Both attempts were given this parent, so a root created before the exception and not removed
    // again would show up here as a child.
    EXPECT_EQ(mRoot->transform().childCount(), 0u);
}

TEST_F(GuiComplexButtonTest, DestroyRemovesEverythingAndLeavesSafeAccessors) {
    std::unique_ptr<GuiComplexButton> button = Green({Icon(IconType::Gem, 0.05f), std::make_shared<TextElement>("OK")});
    // A copy rather than a reference, so the check after Destroy doesn't depend on what the button
    // then holds in its place.
    const Ref<SceneObject> root = button->root();
    button->Destroy();
    EXPECT_FALSE(root);
    EXPECT_EQ(mRoot->transform().childCount(), 0u);
    button->SetPosition({1, 1, 1});
    button->SetEnabled(false);
    ExpectNear(button->position(), {0, 0, 0});
    EXPECT_FALSE(button->Raycast(Ray{{0, 0, -1}, {0, 0, 1}}));
    // Has no result to check: laying out the row after Destroy just has to return without touching
    // the objects that are gone.
    button->CalculateElementPositions();
}

// A button whose own layout needs a value of its own: the first layout must already be this one.
class CountingButton : public GuiComplexButton {
public:
    // The one-call construction: the first layout runs once the subclass is whole.
    static std::unique_ptr<CountingButton> Make(const Ref<SceneObject>& iRoot, const Elements& iElements) {
        // Construct has to start the layout after the constructors are done. A virtual call made
        // inside the base constructor would run the base version and skip the override below.
        return Construct<CountingButton>(iRoot, iElements);
    }
    CountingButton(ConstructionKey iKey, const Ref<SceneObject>& iRoot, const Elements& iElements)
        : GuiComplexButton(iKey, iRoot, ButtonTexture::Green, DefaultSize, false, iElements, DefaultSpaceWidth) {}
    void CalculateElementPositions() override {
        // The base layout has to run first, because it writes the positions to which the lift is
        // then added.
        GuiComplexButton::CalculateElementPositions();
        // Records the lift as each layout saw it, which gives both the number of runs and whether
        // the member was already initialised.
        runs.push_back(mLift);
        for (const auto& element : instanceElements()) {
            element->SetAdjustedLocalPosition(element->adjustedLocalPosition() + glm::vec3(0, mLift, 0));
        }
    }
    std::vector<float> runs;

private:
    // Gets its value only after the base constructor has finished, so a layout run from there
    // could not rely on it.
    float mLift = 0.05f;
};

TEST_F(GuiComplexButtonTest, TheFirstLayoutIsTheSubclasssOwn) {
    std::unique_ptr<CountingButton> button = CountingButton::Make(mRoot, {Icon(IconType::Gem, 0.05f)});
    // One entry means the layout ran exactly once during construction, and its value of 0.05 that
    // it ran on the finished subclass.
    EXPECT_EQ(button->runs, std::vector<float>{0.05f});
    // An icon sits at y 0 after the base layout, so the whole 0.05 comes from the override.
    EXPECT_NEAR(button->instanceElements()[0]->adjustedLocalPosition().y, 0.05f, 1e-6f);
}

}  // namespace
}  // namespace grim
