/*
 * Lays the upgrade row out horizontally from the measured widths of its parts, while the level,
 * price, button and flash logic comes from BoostElement's static helpers. Update drives
 * everything: it sets the pills, then the lock, then the button, and a changed lock or button
 * leads back to UpdatePositions. That method centres the parts and, when a maximum width is set,
 * also owns the row's scale.
 */
#include "game/screens/menu/BoostElementWide.h"

#include <cmath>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

namespace {

// Space between neighbouring parts, in the row's local units.
constexpr float Gap = 0.03f;

// Width in world units; a missing object or renderer counts as 0, which lets the layout go on.
float RenderedWidth(const Ref<SceneObject>& iObject) {
    if (!iObject) return 0.0f;
    Ref<MeshRenderer> renderer = iObject->GetComponent<MeshRenderer>();
    return renderer ? renderer->bounds().size().x : 0.0f;
}

}  // namespace

BoostElementWide::BoostElementWide(BoostType iType, const Ref<SceneObject>& iRoot, int iLayer) : mType(iType) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Boost Element Wide");
    root->SetLayer(iLayer);
    mRoot = OwnedSceneObject(root);
    mIcon = BoostElement::CreateBoostIcon(iType, root, iLayer, mIconRenderer);
    mPillBar = std::make_unique<PillBar>(root, 15, 0.45f);
    UpdatePositions();
    mPressGlowGO = BoostElement::CreatePressGlow(root, mPressGlowRenderer);
}

int BoostElementWide::ExtractValue(const CharacterData* iData, const ICharacterProgression* iProgression, BoostType iType) {
    return BoostElement::ExtractValue(iData, iProgression, iType);
}

void BoostElementWide::Update(const CharacterData* iData, const ICharacterProgression* iProgression) {
    const int value = ExtractValue(iData, iProgression, mType);
    mPillBar->SetDisplayedValue(value);
    SetUnLocked(iProgression != nullptr);
    SetButtonParameters(BoostElement::ParametersFor(iData, iProgression, mType, value, mInsufficientResources));
    // The flash time moves only while a flash runs; the glow is switched off here because its
    // alpha ends at a half, not at zero.
    if (mUpgradeAnimation &&
        !BoostElement::AdvanceFlash(mUpgradeAnimationTime, Engine::Current().time().deltaTime(), mPressGlowRenderer)) {
        mUpgradeAnimation = false;
        if (mPressGlowGO) mPressGlowGO->SetActive(false);
    }
}

void BoostElementWide::SetButtonParameters(const ButtonParameters& iParameters) {
    if (iParameters == mButtonParameters) return;
    mButtonParameters = iParameters;
    SetButton(BoostElement::BuildButton(mRoot.get(), mType, iParameters));
}

void BoostElementWide::SetButton(std::unique_ptr<GuiComplexButton> iButton) {
    if (iButton == mButton) return;
    if (mButton) mButton->Destroy();
    mButton = std::move(iButton);
    // The button's width is part of the total, so adding, replacing or removing one shifts the
    // icon and the bar too.
    UpdatePositions();
}

void BoostElementWide::SetUnLocked(bool iUnLocked) {
    if (iUnLocked == mUnLocked) return;
    mUnLocked = iUnLocked;
    UpdatePositions();
    if (MeshRenderer* icon = mIconRenderer.get()) {
        if (const std::shared_ptr<Material>& material = icon->material()) material->SetFloat(ShaderProperty::Alpha(), iUnLocked ? 1.0f : 0.5f);
    }
    mPillBar->SetUnLocked(iUnLocked);
}

void BoostElementWide::UpdatePositions() {
    // The parts measure in world units; the row lays them out in its own.
    const float worldScale = std::fabs(mRoot->transform().lossyScale().x);
    // Dividing by the current scale makes the widths independent of it, so repeated calls do not
    // shrink the row further. At a world scale of 0.5, an icon 0.08 wide in the world counts as
    // 0.16 here. A scale of zero falls back to 1 to avoid the division.
    const float perWorld = worldScale > 0.0f ? 1.0f / worldScale : 1.0f;
    const float icon = RenderedWidth(mIcon) * perWorld;
    const float bar = mPillBar->bounds().size().x * perWorld;
    const float button = mButton ? mButton->bounds().size().x * perWorld : 0.0f;
    const float total = mButton ? icon + bar + button + 2.0f * Gap : icon + bar + Gap;
    // With a limit set, this replaces any scale given through SetScale; without one the scale is
    // left alone. A total of 0.97 against a limit of 0.8 gives about 0.82.
    if (mMaxWidth > 0.0f) SetScale(glm::vec3(total > mMaxWidth ? mMaxWidth / total : 1.0f));
    // Starts at the left edge, minus half the total, and steps right by half widths and gaps. For
    // an icon of 0.16, a bar of 0.45 and a button of 0.3 the total is 0.97, and the centres fall
    // at -0.405, -0.07 and 0.335.
    const float iconX = icon / 2.0f - total / 2.0f;
    const float barX = iconX + icon / 2.0f + Gap + bar / 2.0f;
    mIcon->transform().SetLocalPosition({iconX, 0.0f, 0.0f});
    mPillBar->SetLocalPosition({barX, 0.0f, 0.0f});
    if (!mButton) return;
    mButton->SetLocalPosition({barX + bar / 2.0f + Gap + button / 2.0f, 0.0f, 0.0f});
    if (mPressGlowGO) mPressGlowGO->transform().SetLocalPosition(mButton->localPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
}

bool BoostElementWide::Raycast(const Ray& iRay) const { return mButton && mButton->Raycast(iRay); }

void BoostElementWide::AnimateUpgrade() {
    mUpgradeAnimation = true;
    mUpgradeAnimationTime = 0.0f;
    if (mPressGlowGO) mPressGlowGO->SetActive(true);
}

glm::vec3 BoostElementWide::position() const { return mRoot->transform().position(); }
void BoostElementWide::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }
glm::vec3 BoostElementWide::localPosition() const { return mRoot->transform().localPosition(); }
void BoostElementWide::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }
glm::vec3 BoostElementWide::scale() const { return mRoot->transform().localScale(); }
void BoostElementWide::SetScale(const glm::vec3& iScale) { mRoot->transform().SetLocalScale(iScale); }

void BoostElementWide::SetMaxWidth(float iWidth) {
    // An unchanged limit skips the measuring and layout, so repeating the call costs little.
    if (iWidth == mMaxWidth) return;
    mMaxWidth = iWidth;
    UpdatePositions();
}

}  // namespace grim::CharacterWindowUI
