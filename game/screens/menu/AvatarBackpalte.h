// The stage behind the windows' live model: platform, a backplate coloured by the price class, glows
// and dust for the dearer classes, a padlock while not owned and a flash after each upgrade. The
// avatar display owns it, sets its mode and lock, and places and advances it.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/Texture.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace grim::CharacterWindowUI {

class AvatarBackpalte {
public:
    enum class Mode { None = 0, Blue = 1, Purple = 2, Gold = 3 };

    static constexpr const char* PlatformTextureLocation = "Gui/Prorotype/CharacterWindow/Character/Platform";
    static constexpr const char* LockTextureLocation = "Gui/Prorotype/CharacterWindow/Character/Lock";
    static constexpr const char* PlatformDustParticles = "Gui/Prorotype/CharacterWindow/Character/PlatformDust Particles";
    static constexpr const char* BackplateTextureLocationBlue = "Gui/Prorotype/CharacterWindow/Character/BackgroundBlue";
    static constexpr const char* BackplateTextureLocationPink = "Gui/Prorotype/CharacterWindow/Character/BackgroundPink";
    static constexpr const char* BackplateTextureLocationGold = "Gui/Prorotype/CharacterWindow/Character/BackgroundGold";
    static constexpr const char* BackplateGlowLocationMesh = "Gui/Prorotype/CharacterWindow/Character/BackplateGlowMesh";
    static constexpr const char* PlatformGlowMeshLocation = "Gui/Prorotype/CharacterWindow/Character/PlatformGlowMesh";
    static constexpr const char* PlatformGlowMeshMutantLocation = "Gui/Prorotype/CharacterWindow/Character/PlatformGlowMutantMesh";
    static constexpr const char* PlatformGlowGoldTextureLocation = "Gui/Prorotype/CharacterWindow/Character/PlatformGlow_Gold";
    static constexpr const char* PlatformGlowPinkTextureLocation = "Gui/Prorotype/CharacterWindow/Character/PlatformGlow_Pink";
    // The platform's z.
    static constexpr float Depth = 0.9f;
    static constexpr float UpgradeAnimationDuration = 0.4f;

    // Built under iRoot (the window camera's object); the monster window passes a wider backplate
    // and the mutant glow.
    AvatarBackpalte(const Ref<SceneObject>& iRoot, int iGuiLayer, float iBackplateScale, bool iMutantMode);
    AvatarBackpalte(const AvatarBackpalte&) = delete;
    AvatarBackpalte& operator=(const AvatarBackpalte&) = delete;

    Mode mode() const { return mMode; }
    // On a change: the backplate's picture, which glows and dust show, and the stage's width.
    void SetMode(Mode iMode);
    bool lockEnabled() const { return mLockEnabled; }
    void SetLockEnabled(bool iEnabled);
    // Advances a running flash.
    void Update(float iDeltaTime);
    // iAvatarRootPosition: the model root's local x and the band's lower bound.
    void UpdateGuiPositions(const glm::vec2& iAvatarRootPosition);
    // Starts the flash over, from time 0.
    void AnimateUpgrade();
    // One glow disc under iRoot, on its layer.
    static Ref<SceneObject> CreateGlowPlatform(const Ref<SceneObject>& iRoot, float iAlpha, float iBackplateScale,
                                               const char* iTextureLocation, const char* iMeshLocation);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& platform() const { return mPlatform; }
    const Ref<SceneObject>& backplate() const { return mBackplate; }
    const Ref<SceneObject>& lock() const { return mLock; }
    const Ref<SceneObject>& dust() const { return mDustParticles; }
    const Ref<SceneObject>& goldGlow() const { return mPanelGlowGold; }
    const Ref<SceneObject>& pinkGlow() const { return mPanelGlowPink; }
    const Ref<MeshRenderer>& backplateRenderer() const { return mBackplateRenderer; }
    const Ref<MeshRenderer>& platformRenderer() const { return mPlatformRenderer; }
    bool upgradeAnimation() const { return mUpgradeAnimation; }

private:
    OwnedSceneObject mRoot;
    Ref<SceneObject> mPlatform;
    Ref<SceneObject> mBackplate;
    Mode mMode = Mode::None;
    Ref<SceneObject> mLock;
    bool mLockEnabled = true;
    std::shared_ptr<Texture> mBackplateBlue;
    std::shared_ptr<Texture> mBackplatePink;
    std::shared_ptr<Texture> mBackplateGold;
    Ref<MeshRenderer> mBackplateRenderer;
    glm::vec3 mPlatformOriginalScale{1.0f};
    glm::vec3 mBackplateOriginalScale{1.0f};
    Ref<SceneObject> mDustParticles;
    Ref<SceneObject> mPanelGlowGold;
    Ref<SceneObject> mPanelGlowPink;
    bool mUpgradeAnimation = false;
    float mUpgradeAnimationTime = 0.0f;
    AnimationCurve mAnimationCurve;
    Ref<MeshRenderer> mPlatformRenderer;
};

}  // namespace grim::CharacterWindowUI
