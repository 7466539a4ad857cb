/*
 * Shows a previous and a next arrow with a name between them and tells which arrow a ray hits. The
 * parts hang under one root object, so SetPosition moves the group as a whole while
 * UpdateGuiPositions sets the places inside it. Raycast only reports the hit; changing the
 * character is left to the caller.
 */
#include "game/screens/menu/CharacterArrowSelector.h"

#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/StringExtensions.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

namespace {
// Shared local z, which keeps the arrows and the name in one plane.
constexpr float Depth = -0.3f;
}

CharacterArrowSelector::CharacterArrowSelector(const Ref<SceneObject>& iRoot, const Ref<Camera>& iGuiCamera, int iLayer)
    : mGuiCamera(iGuiCamera) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Character Selector");
    root->SetLayer(iLayer);
    mRoot = OwnedSceneObject(root);
    CreateArrowButtons();
    // The root must have its layer by now, because CreateNameText copies it to the text.
    CreateNameText();
}

std::unique_ptr<GuiButton> CharacterArrowSelector::CreateArrow(const std::shared_ptr<Texture>& iTexture, float iSize) {
    auto arrow = std::make_unique<GuiButton>(mRoot.get());
    arrow->SetTexture(iTexture);
    arrow->SetSize(iSize);
    // The factor of 2 lets a tap hit an area larger than the picture.
    arrow->SetColliderSizeMuliplyer(2.0f);
    arrow->ApplyTextureProportionalSize();
    return arrow;
}

void CharacterArrowSelector::CreateArrowButtons() {
    const std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(CharacterArrow);
    // One picture for both: the negative size mirrors it.
    mPrevCharacterButton = CreateArrow(texture, -ArrowSize);
    mNextCharacterButton = CreateArrow(texture, ArrowSize);
}

void CharacterArrowSelector::CreateNameText() {
    mCharacterNameText = GuiBuilders::CreateTextMesh(mRoot.get(), 0.022f, "Gui/Font/GOTHICB");
    if (TextMesh* text = mCharacterNameText.get()) {
        text->sceneObject().SetLayer(mRoot->layer());
        text->SetAnchor(TextAnchor::MiddleCenter);
        text->SetAlignment(TextAlignment::Center);
    }
}

// Only the two buttons are switched; the name stays as it is.
void CharacterArrowSelector::SetDisplayArrows(bool iDisplay) {
    if (iDisplay == mArrowsEnabled) return;
    mArrowsEnabled = iDisplay;
    mPrevCharacterButton->SetEnabled(iDisplay);
    mNextCharacterButton->SetEnabled(iDisplay);
}

glm::vec3 CharacterArrowSelector::position() const { return mRoot->transform().position(); }
void CharacterArrowSelector::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }

void CharacterArrowSelector::UpdateGuiPositions(float iYPosition) {
    // The view's left edge: minus the aspect ratio with the camera at the origin.
    const float left = mGuiCamera ? mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}).x : 0.0f;
    // Local x values mirrored about the root: a left edge at -0.6 gives -0.5 and 0.5. They match
    // the view's edges as long as the root itself stands at x 0.
    mPrevCharacterButton->SetLocalPosition({left + OffsetBorder, iYPosition, Depth});
    mNextCharacterButton->SetLocalPosition({-OffsetBorder - left, iYPosition, Depth});
    if (TextMesh* text = mCharacterNameText.get()) text->transform().SetLocalPosition({0.0f, iYPosition, Depth});
}

void CharacterArrowSelector::DisplayCharacterName(const std::string& iName) {
    if (TextMesh* text = mCharacterNameText.get()) text->SetText(StringExtensions::ToUpperInvariant(iName));
}

CharacterArrowSelector::ArrowRaycast CharacterArrowSelector::Raycast(const Ray& iRay) const {
    if (mPrevCharacterButton->Raycast(iRay)) return ArrowRaycast::Left;
    if (mNextCharacterButton->Raycast(iRay)) return ArrowRaycast::Right;
    return ArrowRaycast::None;
}

}  // namespace grim::CharacterWindowUI
