/*
 * Checks a wide button that carries a "best offer" plaque and label above its backplate. Building
 * it lays out an ordinary row of elements, lowers that row to make room, and puts the plaque and
 * label on the plate's top edge. The layout can be run again at any time and has to give the same
 * places. The tests compare it with a plain button made from the same elements, and follow it
 * through disabling and destruction.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBestOfferButton.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

using test::ExpectNear;
using IconType = IconElement::IconType;

class GuiBestOfferButtonTest : public test::WidgetFixture {
protected:
    // The pictures need real proportions because the sizes are derived from them: the 400 by 100
    // plaque is what gives the 4 : 1 scale expected below. The text table is in place before the
    // text manager starts, as the label's words come from it.
    GuiBestOfferButtonTest() {
        WriteTexture(GuiComplexButton::GetTextureLocation(ButtonTexture::OrangeWide), 300, 140);
        WriteTexture(IconElement::GetTextureLocation(IconType::Gem), 100, 100);
        // A plaque four times as wide as high.
        WriteTexture(GuiBestOfferButton::BestOfferBackplateTextureLocation, 400, 100);
        WriteText("Localization/Localization.csv", "Key,English\nButton_BestOfferText,BEST OFFER!\n");
        TextManager::SetSystemLanguage("English");
        TextManager::Initialize();
        mRoot = mEngine.scene().CreateObject("Pause Root");
    }
    // Makes a button with the gem icon and the text "x5", the same row that the plain button in
    // the lowering test uses. Only the plaque size varies between tests.
    std::unique_ptr<GuiBestOfferButton> Build(float iPlaqueSize) {
        auto icon = std::make_shared<IconElement>(IconType::Gem);
        icon->SetScale(0.05f);
        return GuiBestOfferButton::Create(mRoot, ButtonTexture::OrangeWide, {icon, std::make_shared<TextElement>("x5")},
                                          iPlaqueSize);
    }
    Ref<SceneObject> mRoot;
};

TEST_F(GuiBestOfferButtonTest, ThePlaqueAndTheLabelHangUnderTheButtonsRoot) {
    std::unique_ptr<GuiBestOfferButton> button = Build(1.0f);
    const Ref<SceneObject>& plaque = button->backplate();
    ASSERT_TRUE(plaque);
    EXPECT_EQ(plaque->name(), "BestOffer Backplate");
    EXPECT_EQ(plaque->layer(), 5);
    // The plaque hangs under the button's root and not under its backplate, so it does not inherit
    // the backplate's own scale.
    EXPECT_EQ(plaque->transform().parent(), &button->root()->transform());
    EXPECT_EQ(plaque->GetComponent<MeshRenderer>()->material()->shader(), "Gui/Plane");
    // A plaque size of 1: the plane's own 4 : 1 scale times 0.1104588, the label at 0.0155.
    ExpectNear(button->originalBackplateScale(), glm::vec3(4, 1, 1) * 0.1104588f);
    ExpectNear(plaque->transform().localScale(), glm::vec3(4, 1, 1) * 0.1104588f);
    const TextMeshShadow* label = button->bestOfferTextMesh();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "BEST OFFER!");
    EXPECT_EQ(label->color(), Color::FromBytes(254, 213, 75, 255));
    ExpectNear(label->localScale(), glm::vec3(0.0155f));
    // Only the backplate takes taps.
    EXPECT_EQ(button->root()->GetComponentsInChildren<BoxCollider>().size(), 1u);
}

// The plain button gives the places before lowering, so each difference is the shift alone.
TEST_F(GuiBestOfferButtonTest, TheRowIsLoweredOnceByThePlaquesHalfHeightLessTwoHundredths) {
    auto icon = std::make_shared<IconElement>(IconType::Gem);
    icon->SetScale(0.05f);
    auto text = std::make_shared<TextElement>("x5");
    std::unique_ptr<GuiComplexButton> plain =
        GuiComplexButton::Create(mRoot, ButtonTexture::OrangeWide, {icon, text}, GuiComplexButton::DefaultSpaceWidth);
    std::unique_ptr<GuiBestOfferButton> button = Build(0.5f);

    // At a plaque size of 0.5 the half height is 0.5 * 0.1104588 * 0.5, about 0.0276, and the
    // shift is 0.02 - 0.0276, about -0.0076: the row moves down.
    const float plaqueHalfHeight = button->backplate()->GetComponent<MeshRenderer>()->bounds().extents.y;
    EXPECT_NEAR(plaqueHalfHeight, 0.5f * 0.1104588f * 0.5f, 1e-6f);
    const glm::vec3 shift(0, 0.02f - plaqueHalfHeight, 0);
    ExpectNear(button->button().localPosition(), shift);
    const auto& row = button->instanceElements();
    const auto& plainRow = plain->instanceElements();
    ExpectNear(row[0]->adjustedLocalPosition(), plainRow[0]->adjustedLocalPosition() + shift);
    // A text's getter carries its lift and the setter adds it again, so it ends one lift higher.
    ExpectNear(row[1]->adjustedLocalPosition(),
               plainRow[1]->adjustedLocalPosition() + shift + GuiComplexButton::TextInstance::BaseAdjustment);

    // Another layout keeps the same places.
    button->CalculateElementPositions();
    // If the shift were added on each layout, the backplate would now be at about -0.0152. The
    // equal position shows that a repeated layout does not accumulate it.
    ExpectNear(button->button().localPosition(), shift);
    ExpectNear(row[0]->adjustedLocalPosition(), plainRow[0]->adjustedLocalPosition() + shift);
}

TEST_F(GuiBestOfferButtonTest, ThePlaqueStandsOnTheBackplatesTopEdgeWithTheLabelNearerTheCamera) {
    std::unique_ptr<GuiBestOfferButton> button = Build(1.0f);
    // The button is moved off the origin and laid out again, so the checks below hold only if the
    // plaque and label are placed from the plate's world position.
    button->SetPosition({0.1f, -0.3f, -0.6f});
    button->CalculateElementPositions();
    const Bounds plate = button->bounds();
    const Bounds plaque = button->backplate()->GetComponent<MeshRenderer>()->bounds();
    const glm::vec3 platePosition = button->button().position();
    // The plaque's bottom touches the plate's top, while the label's bottom is 0.01 above it. In
    // depth the plaque is 0.01 and the label 0.02 in front of the plate, which keeps the text from
    // being hidden by the plaque.
    EXPECT_NEAR(plaque.min().y, plate.max().y, 1e-5f);
    EXPECT_NEAR(plaque.center.x, platePosition.x - 0.0127f, 1e-5f);
    EXPECT_NEAR(button->backplate()->transform().position().z, platePosition.z - 0.01f, 1e-5f);
    const TextMeshShadow* label = button->bestOfferTextMesh();
    EXPECT_NEAR(label->position().y - label->bounds().extents.y, plate.max().y + 0.01f, 1e-5f);
    EXPECT_NEAR(label->position().x, platePosition.x, 1e-5f);
    EXPECT_NEAR(label->position().z, platePosition.z - 0.02f, 1e-5f);
}

TEST_F(GuiBestOfferButtonTest, DisablingAndDestroyingTakeThePlaqueAlong) {
    Ref<Camera> camera = MakeGuiCamera();
    std::unique_ptr<GuiBestOfferButton> button = Build(1.0f);
    // The hit before disabling proves that the ray is aimed at the button, so the later miss can
    // only come from the disabled state.
    EXPECT_TRUE(button->Raycast(TapAt(*camera, button->button().position())));
    button->SetEnabled(false);
    EXPECT_FALSE(button->backplate()->activeInHierarchy());
    EXPECT_FALSE(button->Raycast(TapAt(*camera, button->button().position())));
    // The reference is copied before Destroy so that it can still be asked whether the object
    // lives. The layout and animation calls at the end have no expectation of their own: they must
    // simply return with their objects gone.
    const Ref<SceneObject> plaque = button->backplate();
    button->Destroy();
    EXPECT_FALSE(plaque);
    button->CalculateElementPositions();
    button->UpdateBestOfferAnimation(0.016f);
}

}  // namespace
}  // namespace grim
