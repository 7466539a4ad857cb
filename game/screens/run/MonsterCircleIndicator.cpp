/*
 * Draws the stored charges and the potion ring as a display without a raycast method of its own,
 * borrowing its texture paths from MonsterButton. Picture and ring both hang under one root, so
 * moving the root carries them together, whereas resizing touches the picture and readiness
 * rescales the ring.
 */
#include "game/screens/run/MonsterCircleIndicator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/screens/run/MonsterButton.h"

namespace grim {

MonsterCircleIndicator::MonsterCircleIndicator(const Ref<SceneObject>& iRoot)
    : mRoot(GuiBuilders::CreateObject(iRoot, "Monster Circle Indicator Root")) {
    mRoot->SetLayer(Layer);
    // The array index is the charge count in the texture's name, which lets SetCharges index the
    // array directly.
    for (size_t i = 0; i < mChargesTextures.size(); ++i) {
        mChargesTextures[i] = ResourceUtils::LoadTexture(MonsterButton::ChargesTextureLocation(static_cast<int>(i)));
    }
    for (size_t i = 0; i < mStateTextures.size(); ++i) {
        mStateTextures[i] = ResourceUtils::LoadTexture(MonsterButton::StateTextureLocation(static_cast<int>(i)));
    }
    mPicture = OwnedSceneObject(
        ResourceUtils::AssemblePlaneGOFromTexture(mChargesTextures[0], ResourceUtils::MaterialType::Gui, "Gui Monster Button Charges"));
    mPicture->SetLayer(Layer);
    mPicture->transform().SetParent(&mRoot->transform(), false);
    mPicture->transform().SetLocalScale(glm::vec3(PictureScale));
    mChargesRenderer = mPicture->GetComponent<MeshRenderer>();
    if (mChargesRenderer) mMaterial = mChargesRenderer->material();
    mCollider = mPicture->AddComponent<BoxCollider>();

    mMutationPotionCharge = std::make_unique<BoostDisplay>(mRoot.get(), BoostDisplay::Boost::Mutation, false);
    // The ring's unscaled size, read before any readiness factor is applied, so that switching
    // back and forth never compounds.
    mMutationChargeOrgScale = mMutationPotionCharge->scale();
    // The display starts hidden at alpha 0 and, built without animated alpha, does not follow its
    // mask, so it is shown and made opaque explicitly.
    mMutationPotionCharge->SetEnable(true);
    mMutationPotionCharge->SetAlpha(1.0f);
}

void MonsterCircleIndicator::SetSize(float iSize) { mPicture->transform().SetLocalScale(glm::vec3(PictureScale * iSize)); }

void MonsterCircleIndicator::SetCharges(int iCharges) {
    if (iCharges == mCharges) return;
    mCharges = iCharges;
    // Counts outside the texture range show the nearest picture, while mCharges keeps the number
    // as given.
    const int shown = std::clamp(iCharges, 0, static_cast<int>(mChargesTextures.size()) - 1);
    if (mMaterial) mMaterial->SetMainTexture(mChargesTextures[static_cast<size_t>(shown)]);
}

void MonsterCircleIndicator::SetPotionChargeReady(bool iReady) {
    if (iReady == mReady) return;
    mReady = iReady;
    mMutationPotionCharge->SetScale(mMutationChargeOrgScale * (iReady ? ReadyRingScale : ChargingRingScale));
}

// Inverted here and again in BoostDisplay::SetMask, so progress 0.4 passes as mask 0.6 and arrives
// at the shader as 0.4.
void MonsterCircleIndicator::SetPotionChargeProgression(float iProgression) { mMutationPotionCharge->SetMask(1.0f - iProgression); }

Bounds MonsterCircleIndicator::bounds() const {
    MeshRenderer* renderer = mChargesRenderer.get();
    // Covers the charges picture and leaves out the ring, which can reach beyond it.
    return renderer ? renderer->bounds() : Bounds(mPicture->transform().position(), glm::vec3(0.0f));
}

glm::vec3 MonsterCircleIndicator::localPosition() const { return mRoot->transform().localPosition(); }

void MonsterCircleIndicator::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

}  // namespace grim
