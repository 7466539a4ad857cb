/*
 * Combines a charges picture, a hit box and a potion ring into one control. The picture and the
 * ring are siblings under the owner's object, not parent and child, so position, alpha and
 * visibility are passed to both by hand, while size affects the picture alone. Charges choose one
 * of the preloaded textures; potion progress and readiness go to the ring as a mask and a scale.
 */
#include "game/screens/run/MonsterButton.h"

#include <algorithm>
#include <string>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

MonsterButton::MonsterButton(const Ref<SceneObject>& iRoot, int iLayer, float iSize) : mLayer(iLayer) {
    for (int i = 0; i < 2; ++i) mStateTextures[static_cast<size_t>(i)] = ResourceUtils::LoadTexture(StateTextureLocation(i));
    for (int i = 0; i < ChargeTextureCount; ++i) {
        mChargesTextures[static_cast<size_t>(i)] = ResourceUtils::LoadTexture(ChargesTextureLocation(i));
    }

    mButton = OwnedSceneObject(ResourceUtils::AssemblePlaneGOFromTexture(mChargesTextures[0], ResourceUtils::MaterialType::GuiAlpha,
                                                                         "Gui Monster Button Charges"));
    mButton->SetLayer(iLayer);
    if (iRoot) mButton->transform().SetParent(&iRoot->transform(), false);
    mButton->transform().SetLocalScale(glm::vec3(QuadScale));
    mChargesRenderer = mButton->GetComponent<MeshRenderer>();
    if (mChargesRenderer) mMaterial = mChargesRenderer->material();
    mCollider = mButton->AddComponent<BoxCollider>();
    // Widens the hit box to 1.3 times its initial size, so presses slightly outside the picture
    // still count.
    mCollider->SetSize(mCollider->size() * ColliderMultiplier);

    mMutationPotionCharge = std::make_unique<BoostDisplay>(iRoot, BoostDisplay::Boost::Mutation, false);
    // Has to be read before the first SetPotionChargeReady, which scales from this value; taken
    // later, it would already include the factor.
    mMutationChargeOrgScale = mMutationPotionCharge->scale();

    // mReady starts false, so this counts as a change and gives the ring its doubled scale.
    SetPotionChargeReady(true);
    // A BoostDisplay is built hidden with alpha 0; this shows it, and the SetAlpha call below
    // makes it visible.
    mMutationPotionCharge->SetEnable(true);
    SetSize(iSize);
    SetAlpha(1.0f);
}

std::string MonsterButton::ChargesTextureLocation(int iCharges) {
    std::string location("Gui/Prorotype/Run Gui/MonsterBtn_");
    location.append(std::to_string(iCharges));
    return location;
}

std::string MonsterButton::StateTextureLocation(int iState) {
    std::string location("Gui/Prorotype/Run Gui/MonsterBtnState_");
    location.append(std::to_string(iState));
    return location;
}

void MonsterButton::SetPotionChargeReady(bool iReady) {
    if (mReady == iReady) return;
    mReady = iReady;
    mMutationPotionCharge->SetScale(mMutationChargeOrgScale * (iReady ? 2.0f : 1.5f));
}

void MonsterButton::SetSize(float iSize) {
    // Replaces the scale set in the constructor: a size of 0.5 gives 0.5 * 0.3 = 0.15.
    if (mButton) mButton->transform().SetLocalScale(glm::vec3(iSize * QuadScale));
}

void MonsterButton::SetAlpha(float iAlpha) {
    // The ring's alpha is compared as well because hiding the ring resets it to 0 while mAlpha
    // keeps its value. Checking mAlpha alone would drop the same alpha set again after a hide and
    // show, leaving the ring invisible.
    if (iAlpha == mAlpha && iAlpha == mMutationPotionCharge->alpha()) return;
    mAlpha = iAlpha;
    if (mMaterial) mMaterial->SetFloat(ShaderProperty::Alpha(), iAlpha);
    mMutationPotionCharge->SetAlpha(iAlpha);
}

Bounds MonsterButton::bounds() const {
    MeshRenderer* renderer = mChargesRenderer.get();
    return renderer ? renderer->bounds() : Bounds(position(), glm::vec3(0.0f));
}

void MonsterButton::SetCharges(int iCharges) {
    if (mCharges == iCharges) return;
    // Keeps the unclamped value: after SetCharges(7) the picture for 5 is shown, yet charges()
    // returns 7.
    mCharges = iCharges;
    const int shown = std::clamp(iCharges, 0, ChargeTextureCount - 1);
    if (mMaterial) mMaterial->SetMainTexture(mChargesTextures[static_cast<size_t>(shown)]);
}

glm::vec3 MonsterButton::position() const { return mButton ? mButton->transform().position() : glm::vec3(0.0f); }

void MonsterButton::SetPosition(const glm::vec3& iPosition) {
    if (mButton) mButton->transform().SetPosition(iPosition);
    mMutationPotionCharge->SetPosition(iPosition);
}

void MonsterButton::SetEnable(bool iEnable) {
    if (mEnabled == iEnable) return;
    mEnabled = iEnable;
    if (mButton) mButton->SetActive(iEnable);
    // Disabling clears the ring's alpha, and enabling does not restore it; call SetAlpha
    // afterwards.
    mMutationPotionCharge->SetEnable(iEnable);
}

// The two inversions cancel out: progress 0.25 becomes mask 0.75 here, and BoostDisplay sends 1 -
// 0.75 = 0.25 to the shader.
void MonsterButton::SetPotionChargeProgression(float iProgression) { mMutationPotionCharge->SetMask(1.0f - iProgression); }

bool MonsterButton::Raycast(const Ray& iRay) const {
    if (!mEnabled) return false;
    const BoxCollider* collider = mCollider.get();
    RaycastHit hit;
    return collider && collider->Raycast(iRay, hit, RaycastDistance);
}

Ref<SceneObject> MonsterButton::CreateStatusGO(const Ref<SceneObject>& iRoot, int iLayer, std::shared_ptr<Material>& outMaterial,
                                              Ref<MeshRenderer>& outRenderer) const {
    Ref<SceneObject> status = ResourceUtils::AssemblePlaneGOFromTexture(StateTextureLocation(0), ResourceUtils::MaterialType::GuiAlpha,
                                                                        "Gui Monster Button Status");
    // 0.3 * 0.6 gives a local scale of 0.18, whatever size SetSize has given the button.
    status->transform().SetLocalScale(glm::vec3(QuadScale * StatusToChargesTextureProportion));
    status->SetLayer(iLayer);
    if (iRoot) status->transform().SetParent(&iRoot->transform(), false);
    outRenderer = status->GetComponent<MeshRenderer>();
    // Both outputs are overwritten on each call and may be null; the button keeps no reference to
    // the new plane, so the caller has to hold on to it.
    outMaterial = outRenderer ? outRenderer->material() : nullptr;
    return status;
}

}  // namespace grim
