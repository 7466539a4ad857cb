/*
 * Drives the glow behind a pick-up through one stored strength between 0 and 1. SetRewardGlow
 * alone writes it, setting material alpha and scale together, and the spawn, release and per-frame
 * code all go through it. InitializeGlowObject has to run first; without a glow the other methods
 * still work and leave the visuals alone.
 */
#include "game/gameplay/Boost.h"

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

void Boost::InitializeGlowObject(const Color& iColor) {
    mRewardGlow = ResourceUtils::AssemblePlaneGOFromTexture(GlowTextureLocation, ResourceUtils::MaterialType::GuiColorAlpha, "Reward Glow");
    if (!mRewardGlow) return;
    mRewardGlow->transform().SetParent(&transform(), false);
    mRewardGlow->transform().SetLocalPosition({0.03f, 0.0f, 0.0f});
    mRewardGlowRenderer = mRewardGlow->GetComponent<MeshRenderer>().get();
    if (mRewardGlowRenderer) mRewardGlowRenderer->material()->SetColor(ShaderProperty::Color(), iColor);
    SetRewardGlow(0.0f);
}

void Boost::SetRewardGlow(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (value == mRewardGlowTransparency || !mRewardGlowRenderer) return;
    mRewardGlowTransparency = value;
    // With the default maximum of 0.6, a strength of 0.5 gives alpha 0.3 and scale 0.4. At
    // strength 0 the glow keeps scale 0.3 and is hidden by its alpha.
    mRewardGlowRenderer->material()->SetFloat(ShaderProperty::Alpha(), value * glowMaxAlpha());
    mRewardGlow->transform().SetLocalScale(glm::vec3(Mathf::Lerp(0.3f, 0.5f, value)));
}

void Boost::UpdateGlow(float iDeltaTime, float iRiseRate) {
    Transform* camera = cameraTransform();
    if (mRewardGlow && camera) {
        Transform& glow = mRewardGlow->transform();
        glow.LookAt(camera->position());
        // LookAt aims an axis of the plane rather than its face, so a quarter turn about x
        // follows.
        glow.SetEulerAngles(glow.eulerAngles() - glm::vec3(90.0f, 0.0f, 0.0f));
    }
    const bool waiting = mState == State::AnimateInSpawnPosition || mState == State::Spawned;
    // SetRewardGlow clamps the sum, so no limit is needed here. A full glow fades out in one
    // second, while a rise rate of 2 fills it in half a second.
    SetRewardGlow(mRewardGlowTransparency + (waiting ? iRiseRate * iDeltaTime : -iDeltaTime));
}

void Boost::Sway(float iUp, float iSideways) {
    // The spin's degrees taken as radians, as the sways were tuned.
    const float s = spinAngle();
    // The offset is added to the current position, so calls accumulate and both arguments must be
    // increments for one step.
    SetPosition(position() + glm::vec3(0.0f, iUp, 0.0f) + glm::vec3(std::cos(s), 0.0f, std::sin(s)) * iSideways);
}

void Boost::OnSpawn(const glm::vec3& iInitialPosition, const glm::vec3& iSpawnPosition, float iSpinAngle, bool iAnimateToTargetPosition,
                    bool iTryAnimateAsVapor) {
    PickUp::OnSpawn(iInitialPosition, iSpawnPosition, iSpinAngle, iAnimateToTargetPosition, iTryAnimateAsVapor);
    SetRewardGlow(0.0f);
    if (mRewardGlowRenderer) mRewardGlowRenderer->SetEnabled(true);
}

void Boost::OnRelease() {
    PickUp::OnRelease();
    SetRewardGlow(0.0f);
    if (mRewardGlowRenderer) mRewardGlowRenderer->SetEnabled(false);
}

}  // namespace grim
