// The animated model of a character: the player's character, a monster or the chased character.
// The character database builds it from a character's model, material and override controller;
// the runner, the chased character and the menu scene move, scale, show and animate it through the
// named trigger and float parameters of its animator (a contract with the character assets).
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/AnimatorOverrideController.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/CharacterData.h"

namespace grim {

class CharacterAvatar {
public:
    enum class DeadAnimationType {
        None = 0, FallBack = 1, SaltoBack = 2, SaltoFront = 3, TripFallFront = 4, Fall = 5, TwistLeft = 6, TwistRight = 7, Slip = 8
    };
    enum class MaterialMode { Default = 0, LightSourced = 1 };

    static constexpr bool DisableSlideForMutant = true;
    static constexpr float ShadowIntensity = 0.2f;
    // The animator's speed float, set to the runner's speed times this.
    static constexpr float RunSpeedFactor = 0.227f;
    static constexpr const char* TorsoBoneName = "Zombie_torso_CTL";
    static constexpr const char* ChestBoneName = "Zombie_spine_skinBone_Chest";
    static constexpr const char* HeadBoneName = "Zombie_head_headLocal";
    static constexpr const char* InvaderDomeName = "Invader_Dome_Mesh";

    // Builds the root "Avatar Root (<model>)" with the model instance "Avatar (<model>)" under it.
    CharacterAvatar(std::shared_ptr<CharacterData> iData, const SceneTemplate& iModel, std::shared_ptr<Material> iMaterial,
                    std::shared_ptr<AnimatorOverrideController> iController);
    virtual ~CharacterAvatar() = default;
    CharacterAvatar(const CharacterAvatar&) = delete;
    CharacterAvatar& operator=(const CharacterAvatar&) = delete;

    const CharacterData& data() const { return *mData; }
    const std::shared_ptr<CharacterData>& dataPtr() const { return mData; }
    Animator* animator() const { return mAnimator.get(); }
    SkinnedMeshRenderer* renderer() const { return mRenderer.get(); }
    SceneObject* model() const { return mModel.get(); }

    MaterialMode materialMode() const { return mMaterialMode; }
    void SetMaterialMode(MaterialMode iMode);
    // Full-path hash and normalized time of the animator's current state on layer 0.
    int stateNameHush() const;
    float stateNormalizedTime() const;
    // The model's local x scale; setting scales the model uniformly, never the root.
    float scale() const;
    void SetScale(float iScale);
    // The root's transform, which owners move and turn.
    Transform& transform() const;
    bool renderingEnable() const { return mRenderingEnabled; }
    void SetRenderingEnable(bool iEnabled);
    // Rendering, the animator and the model object all follow.
    void SetEnable(bool iEnabled);
    float runSpeedMultiplyer() const { return mRunSpeedMultiplyer; }
    void SetRunSpeedMultiplyer(float iValue);
    void SetRunSpeed(float iSpeed) { SetRunSpeedMultiplyer(iSpeed * RunSpeedFactor); }
    // Missing bones fall back to the root.
    glm::vec3 torsoBonePosition() const;
    Transform& chestBoneTransform() const;
    Transform& headBoneTransform() const;
    Transform& torsoBoneTransform() const;
    int layer() const;
    void SetLayer(int iLayer);

    // The tile shade, 0..1, scaled by ShadowIntensity into the material's "_Shadow".
    void ApplyShadow(float iValue);
    // Destroys the root with everything under it.
    void Destroy();

    virtual void AnimateRun(bool iForceSwitchToRunState);
    void AnimateStartRun();
    void AnimateIdle();
    void AnimateRest();
    void AnimateBounce();
    void AnimateJump();
    // Nothing at all for a monster.
    void AnimateSlide();
    void AnimateSlip();
    // Throws ArgumentOutOfRangeError naming "iDeadAnimationType" for a value outside the type.
    void AnimateDead(DeadAnimationType iDeadAnimationType);
    void AnimateMonsterPunch();
    virtual void ResetAnimationStates();
    // Advances the animator by 0.1 s, then plays the state "AwakePose".
    void SetAwakePose();

protected:
    // Interned parameter ids, so per-frame calls compare integers.
    struct Parameters {
        int runSpeedMultiplyer, run, runStart, idle, rest, deadBounce, jump, slide, slip;
        int dead1, dead2, dead3, dead4, dead5, dead6, deadFalling, punch, awakePose, punchFly, punchLanding, mocking;
    };
    static const Parameters& parameters();
    void Reset(int iTrigger);
    void Set(int iTrigger);
    // Depth first below the model, a transform before its children: the first of that name.
    Transform* FindBone(const std::string& iName) const;

    std::shared_ptr<CharacterData> mData;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mModel;
    Ref<Animator> mAnimator;
    Ref<SkinnedMeshRenderer> mRenderer;
    float mRunSpeedMultiplyer = 0.0f;
    bool mRenderingEnabled = true;
    std::vector<Ref<Renderer>> mRenderingComponents;
    Ref<Transform> mChestBone;
    Ref<Transform> mHeadBone;
    Ref<Transform> mTorsoBone;
    MaterialMode mMaterialMode = MaterialMode::Default;
};

}  // namespace grim
