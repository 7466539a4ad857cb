/*
 * Runs a trap that springs once and then waits to be reset. ObsticleUpdate checks the distance to
 * the runner and the place of the chased character, while OnCollidedByRunner covers touch; all of
 * them lead to OnTrigger, which sets mTriggered and plays the clip and sound. ResetObstacle clears
 * that flag, rewinds the pose and restores the parts, and runs from Start, placement and release.
 * LoadObstacle serves Start and SetType and supplies the main part and animation the rest relies
 * on.
 */
#include "game/gameplay/TriggeredObstacle.h"

#include <array>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/AnimatedObstacleModel.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

namespace {

using Type = TriggeredObstacle::ObstacleType;
using Particle = FxParticleWrapper::ParticleType;

constexpr size_t TypeCount = static_cast<size_t>(Type::TypeCount);

struct TypeTraits {
    const char* modelName;
    const char* triggerSound;
    Obstacle::CrushSoundGroup crushSound;
    Particle particle;
};

// Rows follow the order of ObstacleType, since the enumerator value is the index. Each modelName
// is appended to ModelPathPrefix, so "Press" loads
// "Environment/Obstacles/Animated/Obstacles_AnimatedTrap_Press"; the name need not match the
// enumerator, as SRTrap with "SRTest" shows.
constexpr std::array<TypeTraits, TypeCount> Traits{{
    {"SRTest", "trap-sound", Obstacle::CrushSoundGroup::Wood, Particle::StoneDebris},
    {"Press", "impacts-fall1", Obstacle::CrushSoundGroup::Wood, Particle::StoneDebris},
    {"Thorns", "trap-sound", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris},
    {"thorns_02", "trap-sound", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris},
    {"Door", "fx-door-open1", Obstacle::CrushSoundGroup::None, Particle::WoodDebris},
}};

// A negative value turns into a huge index through the cast, so the single comparison covers it
// too.
const TypeTraits& TraitsOf(Type iType) {
    const auto index = static_cast<size_t>(iType);
    if (index >= TypeCount) throw ArgumentOutOfRangeError("iType");
    return Traits[index];
}

}  // namespace

TriggeredObstacle::TriggeredObstacle() : mDebrisComponent(std::make_unique<DebrisComponent>(*this)) {}

// The copy gets a debris component bound to itself. mDefaultState is not carried over and stays
// null until TakeAnimation runs for the copy. A copied mTriggered does not last, as Start ends
// with a reset.
TriggeredObstacle::TriggeredObstacle(const TriggeredObstacle& iOther)
    : ComponentOf<TriggeredObstacle, Obstacle>(iOther),
      impactOverride(iOther.impactOverride),
      mTriggerType(iOther.mTriggerType),
      triggerDistance(iOther.triggerDistance),
      mTriggeredByCatch(iOther.mTriggeredByCatch),
      mObstacleGO(iOther.mObstacleGO),
      mType(iOther.mType),
      mDebrisComponent(std::make_unique<DebrisComponent>(*this)),
      mMainPart(iOther.mMainPart),
      mAnimator(iOther.mAnimator),
      mTriggered(iOther.mTriggered),
      mEnabled(iOther.mEnabled),
      mRenderer(iOther.mRenderer) {}

TriggeredObstacle::~TriggeredObstacle() = default;

const char* TriggeredObstacle::ModelName(ObstacleType iType) { return TraitsOf(iType).modelName; }

Obstacle::CrushSoundGroup TriggeredObstacle::crushSoundGroup() const { return TraitsOf(mType).crushSound; }

Renderer* TriggeredObstacle::obstacleRenderer() const { return mRenderer.get(); }

Animation* TriggeredObstacle::animation() const { return mAnimator.get(); }

FxParticleWrapper::ParticleType TriggeredObstacle::particleType() const { return TraitsOf(mType).particle; }

const char* TriggeredObstacle::onTriggerSound() const { return TraitsOf(mType).triggerSound; }

// Only a change of state reaches the collider and the model. A collider switched off by a
// collision therefore returns after a release and a new placement, not through a repeated
// SetEnabled(true).
void TriggeredObstacle::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(iEnabled);
    AnimatedObstacleModel::SetPartActive(mObstacleGO, iEnabled);
    mEnabled = iEnabled;
}

void TriggeredObstacle::SetType(ObstacleType iType) {
    if (iType == mType) return;
    // The result is dropped; the call is here to throw on a bad type while the obstacle is still
    // unchanged.
    TraitsOf(iType);
    mType = iType;
    if (!mObstacleGO) return;
    Log::Error("Changing active obstacle types while in play. This should not happen.");
    mObstacleGO->Destroy();
    mMainPart = nullptr;
    // Must be null before LoadObstacle runs, or the new model's animation and default state would
    // not be taken.
    mAnimator = nullptr;
    mRenderer = nullptr;
    mObstacleGO = LoadObstacle(iType);
}

void TriggeredObstacle::ObsticleUpdate(float) {
    mDebrisComponent->Update();
    // This check applies to Distance traps only, while the one for the chased character below
    // works with either trigger type.
    if (mTriggerType == TriggerType::Distance && !mTriggered) {
        if (const RoadRunner* runner = CommonObjects::runnerController()) {
            const glm::vec3 offset = runner->avatarPosition() - transform().position();
            // Both sides are squared units, so a reach of 3 needs triggerDistance 9: an offset of
            // (2, 0, 2) gives 8 and springs the trap, (3, 0, 1) gives 10 and does not.
            if (glm::dot(offset, offset) <= triggerDistance) OnTrigger();
        }
    }
    // mTriggered is read again because the distance check may just have sprung the trap, and a
    // second OnTrigger would restart the clip and repeat the sound.
    if (mTriggeredByCatch && !mTriggered) {
        if (const CatchRunner* catchRunner = CommonObjects::catchRunner()) {
            // Measured along the trap's own x axis, so the window turns with the trap: -0.35
            // springs it, 0.3 does not.
            const float x = transform().InverseTransformPoint(catchRunner->railPosition()).x;
            if (x > CatchTriggerBehind && x < CatchTriggerAhead) OnTrigger();
        }
    }
}

// Does not test mTriggered itself, so callers check it first to keep to one spring per placement.
// The sound plays even when the model has no animation.
void TriggeredObstacle::OnTrigger() {
    mTriggered = true;
    if (Animation* animation = mAnimator.get()) {
        animation->Rewind();
        animation->Play();
    }
    SoundSystem::PlayAudioClip(onTriggerSound(), 1.0f);
}

void TriggeredObstacle::OnCollidedByRunner(CollisionRespounce iResponse, const Collision&) {
    // A touch springs a trap of either trigger type, before the response is handled, so a trap
    // that is then broken has still been sprung.
    if (!mTriggered) OnTrigger();
    if (iResponse == CollisionRespounce::DestroyedCollider) {
        AnimateObstacleBreaking();
    } else if (iResponse == CollisionRespounce::DisableCollisions) {
        // Switches the box directly and leaves mEnabled true, so the model stays visible and the
        // next release still counts as a change.
        if (BoxCollider* box = mCollider.get()) box->SetEnabled(false);
    }
}

void TriggeredObstacle::onPathPlacement() {
    SetEnabled(true);
    ResetObstacle();
}

void TriggeredObstacle::onRelease() {
    SetEnabled(false);
    ResetObstacle();
}

// Makes the trap ready to spring again. The clip is stopped before it is posed at time 0, so
// playback cannot move it on from there; without a default state the pose is left as it is.
void TriggeredObstacle::ResetObstacle() {
    mTriggered = false;
    if (Animation* animation = mAnimator.get()) {
        animation->Stop();
        if (AnimationState* pose = mDefaultState) AnimatedObstacleModel::PoseClip(*animation, *pose, 0.0f);
    }
    mDebrisComponent->Reset();
    AnimatedObstacleModel::SetPartActive(mMainPart, true);
}

void TriggeredObstacle::AnimateObstacleBreaking() {
    AnimatedObstacleModel::Break(mCollider.get(), mMainPart, crushSoundGroup(), *mDebrisComponent, ExplosionUpwardsModifier);
    SpawnBreakParticle(particleType());
}

Ref<SceneObject> TriggeredObstacle::LoadObstacle(ObstacleType iType) {
    const TypeTraits& traits = TraitsOf(iType);
    Ref<SceneObject> model =
        AnimatedObstacleModel::Load(*this, std::string(ModelPathPrefix) + traits.modelName, mEnabled, *mDebrisComponent, false, mMainPart);
    if (model && !mAnimator) TakeAnimation(*model);
    return model;
}

void TriggeredObstacle::TakeAnimation(SceneObject& iModel) {
    mAnimator = AnimatedObstacleModel::TakeAnimation(iModel);
    Animation* animation = mAnimator.get();
    if (!animation) return;
    // Null when the animation has no default clip, in which case ResetObstacle skips the pose.
    mDefaultState = animation->clip() ? animation->GetState(animation->clip()->name()) : nullptr;
}

void TriggeredObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
    ioVisitor.Field("mType", mType, {ObstacleType::SRTrap, ObstacleType::Press, ObstacleType::Thorns, ObstacleType::Thorns2, ObstacleType::Door});
    ioVisitor.Field("mTriggerType", mTriggerType, {TriggerType::OnCollision, TriggerType::Distance});
    ioVisitor.Field("triggerDistance", triggerDistance);
    ioVisitor.Field("mTriggeredByCatch", mTriggeredByCatch);
    // Handles into the model, so a copy of a live obstacle points at its own model's parts.
    ioVisitor.Field("mObstacleGO", mObstacleGO);
    ioVisitor.Field("mMainPart", mMainPart);
    ioVisitor.Field("mAnimator", mAnimator);
    ioVisitor.Field("mRenderer", mRenderer);
}

void TriggeredObstacle::Awake() {
    Obstacle::Awake();
    if (!mCollider) mCollider = sceneObject().AddComponent<BoxCollider>();
    // Covers an obstacle that already has a model but no animation; one without a model waits for
    // Start.
    if (!mAnimator && mObstacleGO) TakeAnimation(*mObstacleGO);
    ObsticleUpdate(0.0f);
}

void TriggeredObstacle::Start() {
    if (!mObstacleGO) mObstacleGO = LoadObstacle(mType);
    if (SceneObject* model = mObstacleGO.get()) {
        if (!mRenderer) mRenderer = model->GetComponentInChildren<SkinnedMeshRenderer>(true);
        // A copy's animation still needs its default clip's state found.
        if (!mAnimator || !mDefaultState) TakeAnimation(*model);
        // Lines the model up with the obstacle's present world position and rotation.
        model->transform().SetPosition(transform().position());
        model->transform().SetEulerAngles(transform().eulerAngles());
    }
    ObsticleUpdate(0.0f);
    // Comes last so that the trap starts unsprung and in its first pose, even if the update above
    // has just sprung it.
    ResetObstacle();
}

}  // namespace grim
