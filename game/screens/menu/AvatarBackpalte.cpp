/*
 * Builds the scenery around a character's avatar, made of a platform, a backplate, a lock, two
 * glows and dust under one owned root, and then restyles and moves it. The constructor records the
 * platform's and backplate's scales once, and SetMode works from those records. AnimateUpgrade
 * only starts a pulse; Update must run each frame to play it. UpdateGuiPositions places the parts
 * relative to the avatar.
 */
#include "game/screens/menu/AvatarBackpalte.h"

#include <string>

#include "engine/assets/SceneTemplate.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

namespace {

// Does nothing when the renderer is gone or has no material, so callers need not check either.
void SetFloat(const Ref<MeshRenderer>& iRenderer, int iProperty, float iValue) {
    if (MeshRenderer* renderer = iRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(iProperty, iValue);
    }
}

// The plane takes its layer from iRoot at this moment, so the root's layer has to be set before
// planes are made; a later change to the root is not passed on here.
Ref<SceneObject> Plane(const Ref<SceneObject>& iRoot, const std::shared_ptr<Texture>& iTexture, ResourceUtils::MaterialType iType,
                       const std::string& iName) {
    Ref<SceneObject> plane = ResourceUtils::AssemblePlaneGOFromTexture(iTexture, iType, iName);
    plane->transform().SetParent(&iRoot->transform(), false);
    plane->SetLayer(iRoot->layer());
    return plane;
}

// The plane drawn with the mesh of the template at iMeshLocation instead of the quad.
void ReplaceMesh(SceneObject& ioPlane, const char* iMeshLocation) {
    // A plane without a mesh filter is left as it is.
    if (Ref<MeshFilter> filter = ioPlane.GetComponent<MeshFilter>()) filter->SetSharedMesh(ResourceUtils::LoadMesh(iMeshLocation));
}

}  // namespace

// The curve runs from 0 up to 1 at half time and back to 0, which gives the upgrade pulse its
// shape. Parts are created in one pass, and the scales that SetMode needs are recorded only after
// the backplate scale has been applied.
AvatarBackpalte::AvatarBackpalte(const Ref<SceneObject>& iRoot, int iGuiLayer, float iBackplateScale, bool iMutantMode)
    : mAnimationCurve(AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}})) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Avatar Backplates");
    root->SetLayer(iGuiLayer);
    mRoot = OwnedSceneObject(root);

    mPlatform = Plane(root, ResourceUtils::LoadTexture(PlatformTextureLocation), ResourceUtils::MaterialType::GuiAlpha, "Character Platform");
    // Scales all three axes: an iBackplateScale of 2 multiplies the plane's own scale by 0.301891.
    mPlatform->transform().SetLocalScale(mPlatform->transform().localScale() * (iBackplateScale * 0.1509455f));
    mPlatformRenderer = mPlatform->GetComponent<MeshRenderer>();
    SetFloat(mPlatformRenderer, ShaderProperty::Alpha(), 1.0f);
    // Read after the scaling above, so SetMode's factors apply on top of the final size.
    mPlatformOriginalScale = mPlatform->transform().localScale();

    // The dust keeps the layers of its own asset.
    mDustParticles = SceneTemplate::InstantiateTemplate(PlatformDustParticles, &root->transform());
    // The dust is optional: if the template gives no object, the later uses of it are skipped too.
    if (SceneObject* dust = mDustParticles.get()) {
        dust->transform().SetLocalPosition(glm::vec3(0.0f));
        dust->transform().SetLocalScale(glm::vec3(1.0f));
        dust->transform().SetLocalEulerAngles({280.0f, 180.0f, 0.0f});
    }

    mBackplateBlue = ResourceUtils::LoadTexture(BackplateTextureLocationBlue);
    mBackplatePink = ResourceUtils::LoadTexture(BackplateTextureLocationPink);
    mBackplateGold = ResourceUtils::LoadTexture(BackplateTextureLocationGold);

    mBackplate = Plane(root, mBackplateBlue, ResourceUtils::MaterialType::ColorizedVertexGlow, "Character Backpalte");
    ReplaceMesh(*mBackplate, BackplateGlowLocationMesh);
    glm::vec3 backplateScale = mBackplate->transform().localScale();
    // Only the width follows iBackplateScale; the height stays as the plane was made, and SetMode
    // keeps to the same rule.
    backplateScale.x *= iBackplateScale;
    mBackplate->transform().SetLocalScale(backplateScale);
    mBackplateOriginalScale = backplateScale;
    mBackplateRenderer = mBackplate->GetComponent<MeshRenderer>();

    mLock = Plane(root, ResourceUtils::LoadTexture(LockTextureLocation), ResourceUtils::MaterialType::Gui, "Lock Backpalte");
    mLock->transform().SetLocalScale(mLock->transform().localScale() * 0.22f);

    // Both glows share the mesh chosen here, so mutant mode changes their shape but not their
    // textures or alpha.
    const char* glowMesh = iMutantMode ? PlatformGlowMeshMutantLocation : PlatformGlowMeshLocation;
    mPanelGlowGold = CreateGlowPlatform(root, 0.85f, iBackplateScale, PlatformGlowGoldTextureLocation, glowMesh);
    mPanelGlowPink = CreateGlowPlatform(root, 0.7f, iBackplateScale, PlatformGlowPinkTextureLocation, glowMesh);
}

// Unlike the platform, the glow's scale is set outright and not multiplied into the plane's own:
// an iBackplateScale of 2 gives (1.0, 1.54, 1.36). The zero position holds only until
// UpdateGuiPositions runs.
Ref<SceneObject> AvatarBackpalte::CreateGlowPlatform(const Ref<SceneObject>& iRoot, float iAlpha, float iBackplateScale,
                                                     const char* iTextureLocation, const char* iMeshLocation) {
    Ref<SceneObject> glow =
        Plane(iRoot, ResourceUtils::LoadTexture(iTextureLocation), ResourceUtils::MaterialType::ColorizedVertexGlow, "Platform Glow");
    ReplaceMesh(*glow, iMeshLocation);
    glow->transform().SetLocalPosition(glm::vec3(0.0f));
    glow->transform().SetLocalScale(glm::vec3(0.5f, 0.77f, 0.68f) * iBackplateScale);
    if (Ref<MeshRenderer> renderer = glow->GetComponent<MeshRenderer>()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) {
            material->SetFloat(ShaderProperty::Alpha(), iAlpha);
            material->SetFloat("_WaveAlpha", 1.0f);
            material->SetFloat("_Speed", -0.3f);
            material->SetVector("_WaveLength", {2.0f, 0.2f, 0.0f, 0.0f});
        }
    }
    return glow;
}

// Changes texture, glow, dust and size together. Purple shows the pink glow, Gold the gold glow
// and the dust, and any other mode neither glow, no dust and the blue backplate. Asking for the
// current mode returns at once.
void AvatarBackpalte::SetMode(Mode iMode) {
    if (iMode == mMode) return;
    mMode = iMode;
    const std::shared_ptr<Texture>& texture = iMode == Mode::Purple ? mBackplatePink : iMode == Mode::Gold ? mBackplateGold : mBackplateBlue;
    mPanelGlowPink->SetActive(iMode == Mode::Purple);
    mPanelGlowGold->SetActive(iMode == Mode::Gold);
    if (mDustParticles) mDustParticles->SetActive(iMode == Mode::Gold);
    // The factor applies to the recorded scales, not the current ones, so changes do not add up:
    // going from Gold to Purple gives 1.0 times the original size, not 1.1 times.
    const float size = iMode == Mode::Purple ? 1.0f : iMode == Mode::Gold ? 1.1f : 0.9f;
    mPlatform->transform().SetLocalScale(mPlatformOriginalScale * size);
    // Only the width changes with the mode, while the platform above grows on all axes.
    mBackplate->transform().SetLocalScale({mBackplateOriginalScale.x * size, mBackplateOriginalScale.y, mBackplateOriginalScale.z});
    if (MeshRenderer* renderer = mBackplateRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetTexture(ShaderProperty::MainTex(), texture);
    }
}

void AvatarBackpalte::SetLockEnabled(bool iEnabled) {
    if (iEnabled == mLockEnabled) return;
    mLockEnabled = iEnabled;
    mLock->SetActive(iEnabled);
}

// Calling this during a running pulse starts it again from the beginning.
void AvatarBackpalte::AnimateUpgrade() {
    mUpgradeAnimation = true;
    mUpgradeAnimationTime = 0.0f;
}

void AvatarBackpalte::Update(float iDeltaTime) {
    if (!mUpgradeAnimation) return;
    mUpgradeAnimationTime += iDeltaTime;
    const float progress = mUpgradeAnimationTime / UpgradeAnimationDuration;
    // Adding 1 makes the value run from 1 to 2 and back. The backplate's alpha thus goes from 0.5
    // to 1.0 at half time and returns to 0.5, and the platform's goes from 1.3 to 2.6 and back to
    // 1.3.
    const float value = mAnimationCurve.Evaluate(progress) + 1.0f;
    SetFloat(mBackplateRenderer, ShaderProperty::Alpha(), value * 0.5f);
    SetFloat(mPlatformRenderer, ShaderProperty::Alpha(), value * 1.3f);
    // Tested after the values are written, so the frame that reaches the end still applies its
    // result; those values then stay on the materials.
    if (progress >= 1.0f) mUpgradeAnimation = false;
}

// For an avatar root at (1, 2) the platform sits at height 2.04, the backplate at 2.45, both glows
// at 2.33 and the dust at 2.01, all at x = 1. Glows and dust use a fixed depth of -0.12, while the
// backplate's is 0.1 less than the platform's.
void AvatarBackpalte::UpdateGuiPositions(const glm::vec2& iAvatarRootPosition) {
    const glm::vec3 platform(iAvatarRootPosition.x, iAvatarRootPosition.y + 0.04f, Depth);
    mPlatform->transform().SetLocalPosition(platform);
    mBackplate->transform().SetLocalPosition(platform + glm::vec3(0.0f, 0.41f, -0.1f));
    const glm::vec3 glow(platform.x, platform.y + 0.29f, -0.12f);
    mPanelGlowGold->transform().SetLocalPosition(glow);
    mPanelGlowPink->transform().SetLocalPosition(glow);
    if (mDustParticles) mDustParticles->transform().SetLocalPosition({platform.x, platform.y - 0.03f, -0.12f});
    // The lock follows the avatar sideways only; its height stays 0.15 whatever the root's height
    // is.
    mLock->transform().SetLocalPosition({iAvatarRootPosition.x, 0.15f, 0.0f});
}

}  // namespace grim::CharacterWindowUI
