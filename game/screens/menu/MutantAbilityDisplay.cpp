/*
 * Shows an ability as an icon and a shadowed text under one root object. Setting the ability leads
 * on to the text, which re-centres the layout, and to the visibility; the lock changes only the
 * alpha. The setters for these return early on an unchanged value, so they are cheap to call each
 * frame.
 */
#include "game/screens/menu/MutantAbilityDisplay.h"

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

namespace {
constexpr float IconGap = 0.03f;
constexpr glm::vec3 TextPosition{0.059f, 0.0f, -0.3f};
}  // namespace

MutantAbilityDisplay::MutantAbilityDisplay(const Ref<SceneObject>& iRoot, int iLayer) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Mutant Ability Display");
    root->SetLayer(iLayer);
    mRoot = OwnedSceneObject(root);
    mIcon = CreateIcon(root, mIconRenderer);
    mText = std::make_unique<TextMeshShadow>();
    mText->SetLayer(iLayer);
    mText->SetParent(root);
    mText->SetLocalScale(mText->localScale() * 0.018f);
    mText->SetAnchor(TextAnchor::MiddleCenter);
    mText->SetColor(CharacterAbilityDisplay::TextColor);
    UpdateGuiPosition();
    // The lock state starts as None and the enabled flag as true, so both calls pass the early
    // returns and really write the alpha and hide the root.
    SetLockedState(LockedState::UnLocked);
    SetEnabled(false);
}

void MutantAbilityDisplay::SetDisplayedAbility(DefaultStats::Ability iAbility) {
    if (iAbility == mDisplayedCharacterAbility) return;
    mDisplayedCharacterAbility = iAbility;
    SetText(CharacterAbilityDisplay::AbilityText(iAbility));
    SetEnabled(iAbility != DefaultStats::Ability::None);
}

void MutantAbilityDisplay::SetText(const std::string& iText) {
    if (iText == mDisplayedText) return;
    mDisplayedText = iText;
    mText->SetText(iText);
    // The icon's place depends on the text's width, so a new text needs a new layout.
    UpdateGuiPosition();
}

void MutantAbilityDisplay::SetLockedState(LockedState iState) {
    if (iState == mLockedState) return;
    mLockedState = iState;
    const float alpha = iState == LockedState::UnLocked ? 1.0f : 0.5f;
    if (MeshRenderer* icon = mIconRenderer.get()) {
        if (const std::shared_ptr<Material>& material = icon->material()) material->SetFloat(ShaderProperty::Alpha(), alpha);
    }
    mText->SetAlpha(alpha);
}

void MutantAbilityDisplay::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    mRoot->SetActive(iEnabled);
}

void MutantAbilityDisplay::UpdateGuiPosition() {
    const float icon = mIconRenderer ? mIconRenderer->bounds().size().x : 0.0f;
    const float text = mText->bounds().size().x;
    // Puts the icon at the left end of a centred row. With an icon 0.1 wide and a text 0.3 wide
    // the row is 0.43, so the icon's centre lies at 0.05 - 0.215 = -0.165. The text keeps its
    // fixed centre.
    mIcon->transform().SetLocalPosition({icon / 2.0f - (icon + text + IconGap) / 2.0f, 0.0f, 0.0f});
    mText->SetLocalPosition(TextPosition);
}

glm::vec3 MutantAbilityDisplay::localPosition() const { return mRoot->transform().localPosition(); }
void MutantAbilityDisplay::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

}  // namespace grim::CharacterWindowUI
