/*
 * Turns the runner's state into an avatar pose, shadows, footstep sounds and a shield effect.
 * PlaceAvatar builds the pose from the rail point, the lane offset and the menu blend, writes it
 * to the avatar and hands it to the camera; UpdateShadows then reads the avatar's transform, so it
 * works with whatever placement was written last. Height, shade and blend time carry over between
 * calls and are eased by the frame time. Build has to run before the footstep methods, which use
 * both loops without a null check.
 */
#include "game/gameplay/RunnerPresentation.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Orientation.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/SoundLooperSource.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/AvatarShadow.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/FxShieldBoost.h"
#include "game/gameplay/RigidbodyController.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/world/Tile.h"

namespace grim {

namespace {

using BehaviourState = RoadRunner::BehaviourState;
using GravityState = RoadRunner::GravityState;

constexpr const char* MenuBlendCurveLocation = "Configs/RunnerMenuRunPositionBlend";
constexpr const char* FootstepsPitchCurveLocation = "Configs/RunnerSpeedToFootstepsPitch";
constexpr float FootstepsVolume = 0.38f;
// A rate per second: multiplied by the frame time it gives the share of the remaining gap closed
// in that frame, so 0.02 s closes 20 * 0.02 = 0.4 of it.
constexpr float AvatarHeightFollow = 20.0f;
// Blend time per second: the curve is run through from 0 to 1 in a third of a second.
constexpr float MenuBlendSpeed = 3.0f;
// Scale units per second, a constant speed: going from 1.0 to 1.3 takes ten seconds.
constexpr float AvatarScaleSpeed = 0.03f;
constexpr float TileShadeFollow = 13.0f;
constexpr float TileShadowMaxJumpHeight = 0.5f;
constexpr float BlobShadowHeight = 0.03f;
constexpr float BlobShadowHeightKnockedOut = 0.005f;
constexpr float BlobShadowHeightWeight = 3.0f;
constexpr float BlobShadowShadeWeight = 0.6f;
// Hides the blob shadow.
constexpr float BlobShadowHidden = 10.0f;

// The avatar's lateral axis at a heading: local +z, towards the left lane.
glm::vec3 LateralAxis(float iHeading) { return Orientation::FromEuler({0.0f, iHeading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f); }

}  // namespace

RunnerPresentation::~RunnerPresentation() {
    // Both pointers are empty if Build never ran.
    if (mFootstepsLoopCharacter) mFootstepsLoopCharacter->Destroy();
    if (mFootstepsLoopMonster) mFootstepsLoopMonster->Destroy();
}

void RunnerPresentation::Build() {
    mShadow = AvatarShadow::Create();
    mShadowObject = OwnedSceneObject(mShadow->sceneObject().ref());
    mFootstepsLoopCharacter = SoundSystem::CreateSoundLoop("CharacterFX_Footsteps", SoundLooperSource::Type::Sfx, {});
    mFootstepsLoopMonster = SoundSystem::CreateSoundLoop("MonsterFX_Footsteps", SoundLooperSource::Type::Sfx, {});
    mFootstepsLoopCharacter->SetVolume(FootstepsVolume);
    mFootstepsLoopMonster->SetVolume(FootstepsVolume);
    // Either curve may be missing: the menu blend then counts as complete at once, and the
    // footstep pitch keeps its value.
    mMenuRunPositionBlendAnimation = CurveConfig::LoadCurveConfig(MenuBlendCurveLocation);
    mSpeedToFootStepsPitch = CurveConfig::LoadCurveConfig(FootstepsPitchCurveLocation);
}

AvatarShadow* RunnerPresentation::shadow() const { return mShadow.get(); }

// Clears the stored pose even without an avatar. A running menu blend and the target scale are
// left as they are.
void RunnerPresentation::ResetPlacement(CharacterAvatar* iAvatar) {
    mAvatarPosition = glm::vec3(0.0f);
    mAvatarAngle = 0.0f;
    mAvatarHeight = 0.0f;
    if (iAvatar) {
        iAvatar->transform().SetPosition(mAvatarPosition);
        iAvatar->transform().SetEulerAngles(glm::vec3(0.0f));
    }
}

void RunnerPresentation::StartMenuBlend() {
    mBlendRailPositionWithMenuPosition = true;
    mBlendRailPositionWithMenuPositionTime = 0.0f;
}

// The order matters: the height is eased first, the menu blend works on the rail point, and the
// side step is added last, so the lane offset counts in full even while the blend is still near
// the menu pose.
void RunnerPresentation::PlaceAvatar(float iDeltaTime) {
    const RigidbodyController* body = mRunner.rigidbody();
    // Without a body the camera gets no new position either and keeps the last one.
    if (!body) return;
    const glm::vec3& rail = mRunner.railPosition();
    // With a frame of 0.02 s and the body 1 above, the height goes 0, 0.4, 0.64. SnapHeight skips
    // this easing.
    mAvatarHeight = Mathf::Lerp(mAvatarHeight, body->position().y, AvatarHeightFollow * iDeltaTime);
    glm::vec3 placed(rail.x, mAvatarHeight, rail.z);
    if (mBlendRailPositionWithMenuPosition) {
        // With frames of 0.1 s the time runs 0.3, 0.6, 0.9, 1.2; the fourth call still blends and
        // then ends it. The curve should therefore be at 1 by time 1, or the avatar jumps on the
        // next frame.
        mBlendRailPositionWithMenuPositionTime += MenuBlendSpeed * iDeltaTime;
        const float blend = mMenuRunPositionBlendAnimation ? mMenuRunPositionBlendAnimation->Evaluate(mBlendRailPositionWithMenuPositionTime) : 1.0f;
        // Unclamped, so a curve that leaves the range 0 to 1 carries the avatar beyond either end.
        placed = Mathf::LerpUnclamped(mRunner.MenuPose(), placed, blend);
        if (mBlendRailPositionWithMenuPositionTime > 1.0f) mBlendRailPositionWithMenuPosition = false;
    }
    mAvatarAngle = mRunner.railAngle();
    mAvatarPosition = placed + LateralAxis(mAvatarAngle) * mRunner.sideStepPosition();
    if (CharacterAvatar* avatar = mRunner.avatar()) {
        avatar->transform().SetPosition(mAvatarPosition);
        avatar->transform().SetEulerAngles({0.0f, mAvatarAngle, 0.0f});
    }
    // The camera follows the lane and the menu blend, not the jump.
    mSceneCamera.UpdateRunnerPosition({mAvatarPosition.x, rail.y, mAvatarPosition.z}, mAvatarAngle);
}

void RunnerPresentation::UpdateAvatarScale(float iDeltaTime) {
    CharacterAvatar* avatar = mRunner.avatar();
    // In the idle menu and in monster mode the scale stays where it is; the move to the target
    // resumes afterwards.
    if (!avatar || mRunner.behaviourState() == BehaviourState::MenuIdle || mRunner.isInMonsterMode()) return;
    const float scale = avatar->scale();
    if (scale != mTargetAvatarScale) avatar->SetScale(Mathf::MoveTowards(scale, mTargetAvatarScale, AvatarScaleSpeed * iDeltaTime));
}

// The blob uses the shade value of the previous call, and the shade value eases towards the flag
// found in the previous call. Entering or leaving a tile's shadow thus starts to show one call
// later.
void RunnerPresentation::UpdateShadows(float iDeltaTime) {
    CharacterAvatar* avatar = mRunner.avatar();
    if (!avatar) return;
    const float railHeight = mRunner.railPosition().y;
    if (AvatarShadow* shadow = mShadow.get()) {
        if (mRunner.behaviourState() == BehaviourState::MenuIdle || mRunner.gravityState() == GravityState::KnockOutFalling) {
            shadow->UpdateShadowAlpha(BlobShadowHidden);
        } else {
            shadow->SetMonsterMode(mRunner.isInMonsterMode());
            const bool knockedOut = mRunner.knockedOut();
            // A knocked out avatar's torso can lie away from its root, so the blob goes under the
            // torso bone.
            const glm::vec3 reference = knockedOut ? avatar->torsoBonePosition() : avatar->transform().position();
            const float lift = knockedOut ? BlobShadowHeightKnockedOut : BlobShadowHeight;
            shadow->SetPosition({reference.x, railHeight + lift, reference.z});
            // A larger value means a fainter blob. Standing at rail height in the open gives 0;
            // 0.5 above it in full tile shade gives 0.5 * 3 + 0.6 = 2.1.
            shadow->UpdateShadowAlpha((reference.y - railHeight) * BlobShadowHeightWeight + mInTileShadowValue * BlobShadowShadeWeight);
        }
    }
    mInTileShadowValue = Mathf::Lerp(mInTileShadowValue, mInTileShadow ? 1.0f : 0.0f, TileShadeFollow * iDeltaTime);
    avatar->ApplyShadow(mInTileShadowValue);
    const Tile* tile = mRunner.activeTile();
    // No tile, or a jump higher than 0.5, counts as being out of the tile's shadow.
    mInTileShadow = tile && mRunner.jumpHeight() <= TileShadowMaxJumpHeight && tile->PositionIsAffectedByShadow(avatar->transform().position());
}

void RunnerPresentation::OnSpeedChanged(float iSpeed) {
    if (mSpeedToFootStepsPitch) mFootstepsPitch = mSpeedToFootStepsPitch->Evaluate(iSpeed);
}

void RunnerPresentation::UpdateFootsteps() {
    const bool monster = mRunner.isInMonsterMode();
    SoundLooperSource& inUse = monster ? *mFootstepsLoopMonster : *mFootstepsLoopCharacter;
    SoundLooperSource& other = monster ? *mFootstepsLoopCharacter : *mFootstepsLoopMonster;
    // The other form's loop is switched off on every call, so a change of form cannot leave both
    // playing.
    other.SetEnabled(false);
    inUse.SetEnabled(mRunner.gravityState() == GravityState::OnGround && !mRunner.isSliding() && !mRunner.knockedOut());
    // Slow motion lowers the pitch too: a pitch of 1.2 at time scale 0.5 plays at 0.6.
    inUse.SetPitch(mFootstepsPitch * Engine::Current().time().timeScale());
}

void RunnerPresentation::DisableFootsteps() {
    mFootstepsLoopCharacter->SetEnabled(false);
    mFootstepsLoopMonster->SetEnabled(false);
}

void RunnerPresentation::ShowShield() {
    if (mShieldActiveFx) return;
    FxManager* effects = CommonObjects::fxManager();
    if (!effects) return;
    // Only the latest effect's release may drop it: an ended one can still be fading out.
    const int spawn = ++mShieldFxSpawnCount;
    // The number is captured by value. If effect 1 is ended and effect 2 spawned before 1 is
    // released, the callback of 1 compares 1 with 2 and leaves the pointer to effect 2 alone.
    FxBase* effect = effects->Spawn(FxBase::FxType::ShieldBoost, [this, spawn] {
        if (spawn == mShieldFxSpawnCount) mShieldActiveFx = nullptr;
    });
    // Null if nothing was spawned or the effect is of another type; the next ShowShield then tries
    // again.
    mShieldActiveFx = dynamic_cast<FxShieldBoost*>(effect);
}

void RunnerPresentation::SetShieldHidden(bool iHidden) {
    if (mShieldActiveFx) mShieldActiveFx->SetHidden(iHidden);
}

// The pointer is dropped while the end animation may still run, so ShowShield can spawn a new
// effect right away and SetShieldHidden no longer reaches the old one.
void RunnerPresentation::EndShield(bool iBreak) {
    if (!mShieldActiveFx) return;
    mShieldActiveFx->EndAnimation(iBreak ? FxShieldBoost::EndAnimationType::Break : FxShieldBoost::EndAnimationType::BoostTimeOut);
    mShieldActiveFx = nullptr;
}

}  // namespace grim
