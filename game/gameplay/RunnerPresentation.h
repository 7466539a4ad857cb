// How the runner is shown and heard: the avatar's placement on the rail point (with the blend
// from the menu pose), its scale, the blob and tile shadows, the footstep loops and the shield's
// effect. The runner owns it and steps it after its own movement each frame, reading the runner.
#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class AvatarShadow;
class CharacterAvatar;
class FxShieldBoost;
class RoadRunner;
class SceneCamera;
class SoundLooperSource;

class RunnerPresentation {
public:
    RunnerPresentation(const RoadRunner& iRunner, SceneCamera& iSceneCamera) : mRunner(iRunner), mSceneCamera(iSceneCamera) {}
    ~RunnerPresentation();
    RunnerPresentation(const RunnerPresentation&) = delete;
    RunnerPresentation& operator=(const RunnerPresentation&) = delete;

    // The blob shadow, the footstep loops and the menu-blend and footstep-pitch curves.
    void Build();

    // Where the avatar stands (its root) and its heading.
    const glm::vec3& avatarPosition() const { return mAvatarPosition; }
    float avatarAngle() const { return mAvatarAngle; }
    // Back at the origin, iAvatar too.
    void ResetPlacement(CharacterAvatar* iAvatar);
    // The avatar's height takes iHeight at once.
    void SnapHeight(float iHeight) { mAvatarHeight = iHeight; }
    void StartMenuBlend();
    bool blendingMenuPosition() const { return mBlendRailPositionWithMenuPosition; }
    // The avatar on the rail point and the lane, its height following the body's; the camera follows.
    void PlaceAvatar(float iDeltaTime);

    float targetAvatarScale() const { return mTargetAvatarScale; }
    void SetTargetAvatarScale(float iScale) { mTargetAvatarScale = iScale; }
    void UpdateAvatarScale(float iDeltaTime);

    AvatarShadow* shadow() const;
    bool inTileShadow() const { return mInTileShadow; }
    float inTileShadowValue() const { return mInTileShadowValue; }
    void UpdateShadows(float iDeltaTime);

    float footstepsPitch() const { return mFootstepsPitch; }
    void OnSpeedChanged(float iSpeed);
    // The loop of the form in use plays while running on the ground.
    void UpdateFootsteps();
    void DisableFootsteps();

    FxShieldBoost* shieldFx() const { return mShieldActiveFx; }
    // Spawns the shield's effect unless one shows.
    void ShowShield();
    void SetShieldHidden(bool iHidden);
    // The effect's end animation, broken or timed out; the effect is let go.
    void EndShield(bool iBreak);

private:
    const RoadRunner& mRunner;
    SceneCamera& mSceneCamera;
    Ref<AvatarShadow> mShadow;
    OwnedSceneObject mShadowObject;
    std::shared_ptr<SoundLooperSource> mFootstepsLoopCharacter;
    std::shared_ptr<SoundLooperSource> mFootstepsLoopMonster;
    std::optional<AnimationCurve> mMenuRunPositionBlendAnimation;
    std::optional<AnimationCurve> mSpeedToFootStepsPitch;
    float mFootstepsPitch = 1.0f;
    float mTargetAvatarScale = 1.0f;
    bool mInTileShadow = false;
    float mInTileShadowValue = 0.0f;
    bool mBlendRailPositionWithMenuPosition = false;
    float mBlendRailPositionWithMenuPositionTime = 0.0f;
    FxShieldBoost* mShieldActiveFx = nullptr;
    int mShieldFxSpawnCount = 0;
    glm::vec3 mAvatarPosition{0.0f};
    float mAvatarAngle = 0.0f;
    float mAvatarHeight = 0.0f;
};

}  // namespace grim
