/*
 * Adds a plaque and a label under the complex button's root and redoes the layout with them.
 * Construction runs in two stages: the base button completes first, then the plaque and label are
 * made and the positions calculated again. Each layout starts from the base row, so the shift that
 * makes room for the plaque is applied once per layout and does not add up.
 */
#include "game/framework/gui/GuiBestOfferButton.h"

#include "engine/core/GuiSpace.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

constexpr float LabelScale = GuiBuilders::DefaultTextScale;
constexpr float PlaqueScale = 0.1104588f;
const Color LabelColor = Color::FromBytes(254, 213, 75, 255);

}  // namespace

std::unique_ptr<GuiBestOfferButton> GuiBestOfferButton::Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                               const Elements& iElements, float iPlaqueSize) {
    return Create(iRoot, iTextureType, DefaultSize, false, iElements, iPlaqueSize);
}

std::unique_ptr<GuiBestOfferButton> GuiBestOfferButton::Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                               float iSize, const Elements& iElements, float iPlaqueSize) {
    return Create(iRoot, iTextureType, iSize, false, iElements, iPlaqueSize);
}

std::unique_ptr<GuiBestOfferButton> GuiBestOfferButton::Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                               float iSize, bool iUseAlphaShader, const Elements& iElements,
                                                               float iPlaqueSize) {
    return Construct<GuiBestOfferButton>(iRoot, iTextureType, iSize, iUseAlphaShader, iElements, iPlaqueSize);
}

// The plaque size is only stored here, because the plaque is made in CompleteConstruction, after
// the base has finished its row. The spacing between elements is fixed at the default.
GuiBestOfferButton::GuiBestOfferButton(ConstructionKey iKey, const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                       float iSize, bool iUseAlphaShader, const Elements& iElements, float iPlaqueSize)
    : GuiComplexButton(iKey, iRoot, iTextureType, iSize, iUseAlphaShader, iElements, DefaultSpaceWidth), mPlaqueSize(iPlaqueSize) {}

void GuiBestOfferButton::CompleteConstruction() {
    // The row is laid out once before the plaque exists, as a plain complex button.
    GuiComplexButton::CompleteConstruction();
    InitializeBestOfferObjects(mPlaqueSize);
}

void GuiBestOfferButton::InitializeBestOfferObjects(float iPlaqueSize) {
    mBestOfferTextMesh = std::make_unique<TextMeshShadow>();
    mBestOfferTextMesh->SetLayer(GuiSpace::Layer);
    mBestOfferTextMesh->SetParent(mRoot.get());
    // With a plaque size of 2 the label's scale is 0.031 and the plaque's factor about 0.22, so
    // both grow together.
    mBestOfferTextMesh->SetLocalScale(glm::vec3(LabelScale * iPlaqueSize));
    mBestOfferTextMesh->SetAlignment(TextAlignment::Center);
    mBestOfferTextMesh->SetAnchor(TextAnchor::MiddleCenter);
    mBestOfferTextMesh->SetColor(LabelColor);
    mBestOfferTextMesh->SetText(TextManager::GetText("Button_BestOfferText"));

    mBackplate = OwnedSceneObject(GuiBuilders::AssamblePlaneObject(mRoot.get(), iPlaqueSize * PlaqueScale, BestOfferBackplateTextureLocation,
                                                                   "BestOffer Backplate", ResourceUtils::MaterialType::Gui));
    // The renderer is what CalculateElementPositions tests for: while it is empty, neither the row
    // is shifted nor the plaque placed.
    if (SceneObject* plaque = mBackplate.get().get()) {
        mOriginalBackplateScale = plaque->transform().localScale();
        mBackplateRenderer = plaque->GetComponent<MeshRenderer>();
    }
    // Runs again now that both objects exist; the layout made by the base knew neither.
    CalculateElementPositions();
}

void GuiBestOfferButton::UpdateBestOfferAnimation(float) {}

void GuiBestOfferButton::CalculateElementPositions() {
    GuiComplexButton::CalculateElementPositions();
    MeshRenderer* plaque = mBackplateRenderer.get();
    if (plaque) {
        // A plaque with a half-height of 0.05 gives 0.02 - 0.05 = -0.03, so backplate and row move
        // down by 0.03.
        const glm::vec3 shift(0.0f, 0.02f - plaque->bounds().extents.y, 0.0f);
        // Set from the backplate's place as built rather than moved, so a later layout does not
        // lower it again; the row was just laid out afresh.
        mButton->SetLocalPosition(shift);
        for (const std::unique_ptr<InstanceElement>& element : mInstanceElements) {
            element->SetAdjustedLocalPosition(element->adjustedLocalPosition() + shift);
        }
    }
    const Bounds backplate = mButton->bounds();
    // Read after the shift, so the label and plaque follow the lowered backplate.
    const glm::vec3 top = mButton->position() + glm::vec3(0.0f, backplate.extents.y, 0.0f);
    if (mBestOfferTextMesh) {
        const float labelHalfHeight = mBestOfferTextMesh->bounds().extents.y;
        // The label is anchored at its middle, so adding half its height leaves its lower edge
        // 0.01 above the backplate's top. Its z of -0.02 keeps it off the plaque's -0.01.
        mBestOfferTextMesh->SetPosition(top + glm::vec3(0.0f, 0.01f + labelHalfHeight, -0.02f));
    }
    if (plaque) {
        mBackplate->transform().SetPosition(top + glm::vec3(-0.0127f, plaque->bounds().extents.y, -0.01f));
    }
}

}  // namespace grim
