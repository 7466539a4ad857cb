/*
 * Poses a looping clip from the runner's position instead of letting it play by itself. Start
 * loads the model and takes its animation; ObsticleUpdate then turns the runner's place in the
 * trap's own space into a phase, which SampleAnimation turns into a clip time. LoadObstacle serves
 * both Start and SetType and fills the main part and animation that posing and breaking work on. A
 * DestroyedCollider response breaks the trap, and a release followed by a placement restores it.
 */
#include "game/gameplay/SynchronizedObstacle.h"

#include <array>

#include "engine/anim/Animation.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/AnimatedObstacleModel.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

namespace {

using Type = SynchronizedObstacle::ObstacleType;
using Particle = FxParticleWrapper::ParticleType;

constexpr size_t TypeCount = static_cast<size_t>(Type::TypeCount);

struct TypeTraits {
    const char* modelName;
    Particle particle;
};

// Rows are picked by enumerator value, so they must keep the order of ObstacleType. The array
// takes its size from TypeCount, so a new type without a row would still compile and get a null
// modelName.
constexpr std::array<TypeTraits, TypeCount> Traits{{
    {"SwingAxe", Particle::StoneDebris},
    {"SwingLog", Particle::WoodDebris},
    {"SatansWheel", Particle::WoodDebris},
}};

// The cast to size_t lets one comparison reject both ends: -1 becomes a huge index and throws just
// as 3 does.
const TypeTraits& TraitsOf(Type iType) {
    const auto index = static_cast<size_t>(iType);
    if (index >= TypeCount) throw ArgumentOutOfRangeError("iType");
    return Traits[index];
}

}  // namespace

SynchronizedObstacle::SynchronizedObstacle() : mDebrisComponent(std::make_unique<DebrisComponent>(*this)) {}

// The debris component is built anew because it is tied to the obstacle it is given. mActiveState
// is left null, which is what makes Start look the state up again for the copy.
SynchronizedObstacle::SynchronizedObstacle(const SynchronizedObstacle& iOther)
    : ComponentOf<SynchronizedObstacle, Obstacle>(iOther),
      impactOverride(iOther.impactOverride),
      syncTime(iOther.syncTime),
      oscillationMulty(iOther.oscillationMulty),
      axeSwingDirection(iOther.axeSwingDirection),
      mObstacleGO(iOther.mObstacleGO),
      mType(iOther.mType),
      mActiveAnimationName(iOther.mActiveAnimationName),
      mDebrisComponent(std::make_unique<DebrisComponent>(*this)),
      mMainPart(iOther.mMainPart),
      mAnimator(iOther.mAnimator),
      mActiveAnimationTime(iOther.mActiveAnimationTime),
      mEnabled(iOther.mEnabled),
      mRenderer(iOther.mRenderer) {}

SynchronizedObstacle::~SynchronizedObstacle() = default;

const char* SynchronizedObstacle::ModelName(ObstacleType iType) { return TraitsOf(iType).modelName; }

Renderer* SynchronizedObstacle::obstacleRenderer() const { return mRenderer.get(); }

FxParticleWrapper::ParticleType SynchronizedObstacle::particleType() const { return TraitsOf(mType).particle; }

// Does nothing when the state is unchanged, so a broken main part comes back on placement only
// because onRelease has set mEnabled to false before.
void SynchronizedObstacle::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    AnimatedObstacleModel::SetPartActive(mObstacleGO, iEnabled);
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(iEnabled);
    mEnabled = iEnabled;
    // A broken trap is whole again when its tile is placed again.
    AnimatedObstacleModel::SetPartActive(mMainPart, iEnabled);
}

void SynchronizedObstacle::SetType(ObstacleType iType) {
    if (iType == mType) return;
    // Called only for its range check, so a bad type throws before mType or the model has changed.
    TraitsOf(iType);
    mType = iType;
    // Without a model the new type is just stored, and Start loads the matching model later.
    if (!mObstacleGO) return;
    Log::Error("Changing active obstacle types while in play. This should not happen.");
    mObstacleGO->Destroy();
    mMainPart = nullptr;
    // LoadObstacle takes the new model's animation only while mAnimator is null. The state pointer
    // below belongs to the old animation, so it has to go as well.
    mAnimator = nullptr;
    mActiveState = nullptr;
    mActiveAnimationName.clear();
    mRenderer = nullptr;
    mObstacleGO = LoadObstacle(iType);
}

void SynchronizedObstacle::SampleAnimation(float iValue) {
    if (mActiveAnimationName.empty()) return;
    // Stored before the animation is checked, because ObsticleUpdate derives its next step from
    // this value.
    mLastSampleValue = iValue;
    Animation* animation = mAnimator.get();
    AnimationState* state = mActiveState;
    if (!animation || !state) return;
    state->SetWrapMode(WrapMode::Loop);
    // The phase counts clip lengths: 1.25 on a 2 second clip asks for 2.5 seconds, which looping
    // shows as 0.5.
    AnimatedObstacleModel::PoseClip(*animation, *state, mActiveAnimationTime * iValue);
}

void SynchronizedObstacle::ObsticleUpdate(float) {
    mDebrisComponent->Update();
    const RoadRunner* runner = CommonObjects::runnerController();
    if (!runner) return;
    float value = 0.0f;
    if (runner->knockedOut()) {
        // Swings on by the last frame's step, as if the runner still came nearer.
        value = mLastSampleValue - mLastAnimationStep;
    } else {
        // With syncTime 0.25 and oscillationMulty 0.5, a runner at x = -2 gives 0.25 - 1 = -0.75,
        // and at x = -1.8 gives -0.65.
        value = syncTime + transform().InverseTransformPoint(runner->railPosition()).x * oscillationMulty;
        // Old minus new, taken before SampleAnimation overwrites the old value. Going from -0.75
        // to -0.65 gives -0.1, and the knocked-out branch subtracts it, so the next phase is
        // -0.55.
        mLastAnimationStep = mLastSampleValue - value;
    }
    SampleAnimation(value);
}

void SynchronizedObstacle::OnCollidedByRunner(CollisionRespounce iResponse, const Collision&) {
    if (iResponse == CollisionRespounce::DestroyedCollider) AnimateObstacleBreaking();
}

void SynchronizedObstacle::onPathPlacement() {
    SetEnabled(true);
    mDebrisComponent->Reset();
}

void SynchronizedObstacle::onRelease() {
    SetEnabled(false);
    mDebrisComponent->Reset();
}

void SynchronizedObstacle::AnimateObstacleBreaking() {
    AnimatedObstacleModel::Break(mCollider.get(), mMainPart, CrushSoundGroup::Wood, *mDebrisComponent, ExplosionUpwardsModifier);
    SpawnBreakParticle(particleType());
}

Ref<SceneObject> SynchronizedObstacle::LoadObstacle(ObstacleType iType) {
    const TypeTraits& traits = TraitsOf(iType);
    Ref<SceneObject> model =
        AnimatedObstacleModel::Load(*this, std::string(ModelPathPrefix) + traits.modelName, mEnabled, *mDebrisComponent, true, mMainPart);
    // Skipped while an animation is already held; Start repeats the search if the clip's state is
    // still not known.
    if (model && !mAnimator) TakeAnimation(*model);
    return model;
}

void SynchronizedObstacle::TakeAnimation(SceneObject& iModel) {
    mAnimator = AnimatedObstacleModel::TakeAnimation(iModel);
    Animation* animation = mAnimator.get();
    if (!animation) return;
    // Without a clip the name stays empty, and SampleAnimation then returns at once.
    if (!animation->clip()) {
        Log::Error("SynchronizedObstacle: Animator lacking AnimationClip!");
        return;
    }
    mActiveAnimationName = animation->clip()->name();
    mActiveAnimationTime = animation->clip()->length;
    mActiveState = animation->GetState(mActiveAnimationName);
    if (mActiveState) mActiveState->SetWrapMode(WrapMode::Loop);
}

void SynchronizedObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
    ioVisitor.Field("mType", mType, {ObstacleType::SwingAxe, ObstacleType::SwingLog, ObstacleType::SatansWheel});
    ioVisitor.Field("syncTime", syncTime);
    ioVisitor.Field("oscillationMulty", oscillationMulty);
    ioVisitor.Field("axeSwingDirection", axeSwingDirection);
    // Handles into the model, so a copy of a live obstacle points at its own model's parts.
    ioVisitor.Field("mObstacleGO", mObstacleGO);
    ioVisitor.Field("mMainPart", mMainPart);
    ioVisitor.Field("mAnimator", mAnimator);
    ioVisitor.Field("mRenderer", mRenderer);
}

void SynchronizedObstacle::Awake() {
    Obstacle::Awake();
    // Adds a box only if the base's Awake has left the obstacle without a collider.
    if (!mCollider) mCollider = sceneObject().AddComponent<BoxCollider>();
}

void SynchronizedObstacle::Start() {
    if (!mObstacleGO) mObstacleGO = LoadObstacle(mType);
    if (SceneObject* model = mObstacleGO.get()) {
        if (!mRenderer) mRenderer = model->GetComponentInChildren<SkinnedMeshRenderer>(true);
        // A copy's animation still needs its clip's state found.
        if (!mAnimator || !mActiveState) TakeAnimation(*model);
    }
    // Poses the trap for the runner's present position at once, so it does not wait for the first
    // regular update in its rest pose.
    ObsticleUpdate(0.0f);
}

}  // namespace grim
