/*
 * Moves a car along the road's rails towards the runner while the obstacle itself stays on its
 * tile. Start loads the models under a separate root, onPathPlacement resets and enables the car,
 * and ObsticleUpdate then places the root each frame from the runner's distance to the obstacle. A
 * breaking hit switches the collider off, which ends the driving, and swaps in a crushed or
 * flattened model. Release hides the car for its next placement. All cars share the registry in
 * the game context, which holds raw pointers that the destructor must remove.
 */
#include "game/gameplay/CarObstacle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/SoundLooperSource.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/AnimatedObstacleModel.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/Tile.h"

namespace grim {

namespace {

using Type = CarObstacle::CarType;

constexpr size_t TypeCount = static_cast<size_t>(Type::TypeCount);

struct TypeTraits {
    const char* drivingModel;
    // Null where the type has none.
    const char* crushedModel;
    const char* flattenedModel;
    const char* debrisModel;
    Obstacle::ImpactType impact;
    // Measured along x in the car root's space and compared with the catch runner's position
    // there. A more negative value lets the reaction start farther away.
    float catchRunnerTriggerDistance;
    glm::vec3 colliderCenter;
    glm::vec3 colliderSize;
};

// Rows are indexed by the enum's value, so their order must follow CarType. The last row has no
// broken models, and the code that breaks a car relies on that.
const std::array<TypeTraits, TypeCount> Traits{{
    {"Obstacle_SmallCar", "Obstacle_SmallCar_broken", "Obstacle_SmallCar_broken_Pancake", "Obstacle_SmallCar_Debris",
     Obstacle::ImpactType::Wall, -2.0f, {-0.36f, 0.3027179f, 0.0f}, {0.476f, 0.5809358f, 0.5f}},
    {"Obstacle_Truck", "Obstacle_Truck_broken", "Obstacle_Truck_broken_pancake", "Obstacle_Truck_Debris", Obstacle::ImpactType::Wall,
     -3.0f, {-0.2916222f, 0.5037716f, 0.0f}, {0.466965f, 1.035843f, 0.6f}},
    {"Obstacle_Tractor", nullptr, nullptr, nullptr, Obstacle::ImpactType::Slide, -5.0f, {-0.3596f, 0.4576f, 0.0f},
     {0.5595f, 0.9987f, 0.966f}},
}};

// iName is the argument's name in the error; empty for the properties.
const TypeTraits& TraitsOf(Type iType, const char* iName) {
    const auto index = static_cast<size_t>(iType);
    // A negative value becomes a huge unsigned index in the cast, so this one comparison rejects
    // both ends of the range.
    if (index >= TypeCount) throw ArgumentOutOfRangeError(iName ? iName : "");
    return Traits[index];
}

// The crush clips by side: the left ones for a car on the left lane, the right ones otherwise.
const std::array<std::string, 3>& CrushClips(bool iLeftSide) {
    // Both lists must hold as many names as the random draw in AnimateObstacleBreaking covers,
    // which is three.
    static const std::array<std::string, 3> sLeft{"Crush_LeftSide_1", "Crush_LeftSide_2", "Crush_LeftSide_3"};
    static const std::array<std::string, 3> sRight{"Crush_RightSide_1", "Crush_RightSide_2", "Crush_RightSide_3"};
    return iLeftSide ? sLeft : sRight;
}

CarObstacle::Registry& Cars() { return GameContext::State<CarObstacle::Registry>(); }

std::vector<CarObstacle*>& LiveList() { return Cars().live; }

void Unlist(CarObstacle* iCar) {
    // A scene torn down after its context has no list left to leave.
    if (!GameContext::Exists()) return;
    std::vector<CarObstacle*>& list = LiveList();
    // A car that is not in the list is no error, and the others keep their order.
    list.erase(std::remove(list.begin(), list.end(), iCar), list.end());
}

// Made once, so a placement allocates nothing.
const std::string MotorGroup = CarObstacle::MotorSoundGroup;

void MotorLoopFor(std::shared_ptr<SoundLooperSource>& ioLoop) {
    // An existing loop is kept, so a car placed again and again reuses one sound source.
    if (!ioLoop) ioLoop = SoundSystem::CreateSoundLoop(MotorGroup, SoundLooperSource::Type::Sfx, Ref<SceneObject>());
}

// Gives an empty handle for a type without the part or a template that fails to load; the callers
// accept both. Zeroed position and rotation make all the models coincide on the root, so swapping
// one for another does not shift the car.
Ref<SceneObject> LoadPart(const char* iName, Transform& iRoot) {
    if (!iName) return {};
    Ref<SceneObject> model = SceneTemplate::InstantiateTemplate(std::string(CarObstacle::ModelPathPrefix) + iName, &iRoot);
    if (!model) return model;
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    model->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    return model;
}

}  // namespace

CarObstacle::CarObstacle() : mDebrisComponent(std::make_unique<DebrisComponent>(*this)) {}

// The debris helper is made anew because it is bound to its car. The sound loop is not taken over:
// the destructor destroys it, so a shared loop would be lost to the surviving car.
CarObstacle::CarObstacle(const CarObstacle& iOther)
    : ComponentOf<CarObstacle, Obstacle>(iOther),
      laneOverride(iOther.laneOverride),
      railTimePosition(iOther.railTimePosition),
      speedModification(iOther.speedModification),
      mType(iOther.mType),
      mCarRootGO(iOther.mCarRootGO),
      mAnimatedCarGO(iOther.mAnimatedCarGO),
      mBrokenAnimatedCarGO(iOther.mBrokenAnimatedCarGO),
      mBrokenPancakeCarGO(iOther.mBrokenPancakeCarGO),
      mDebrisRootGO(iOther.mDebrisRootGO),
      mDebrisComponent(std::make_unique<DebrisComponent>(*this)),
      mAnimatedRenderer(iOther.mAnimatedRenderer),
      mBrokenRenderer(iOther.mBrokenRenderer),
      mEnabled(iOther.mEnabled) {}

CarObstacle::~CarObstacle() {
    Unlist(this);
    if (GameContext::Exists()) std::erase(Cars().all, this);
    if (mSoundLooperSource) mSoundLooperSource->Destroy();
}

const std::vector<CarObstacle*>& CarObstacle::liveCars() { return LiveList(); }

void CarObstacle::CreateMotorLoops() {
    // The clips they draw leave the roads of a seed as they were.
    const Random::StateGuard untouched(Random::Shared());
    for (CarObstacle* car : Cars().all) {
        if (car->mSoundLooperSource) continue;
        MotorLoopFor(car->mSoundLooperSource);
        if (!car->mSoundLooperSource) continue;
        car->mSoundLooperSource->SetEnabled(car->mEnabled);
        // The clip chosen under the guard is provisional. This flag makes the first placement draw
        // again from the game's own random sequence.
        car->mMotorClipPending = true;
    }
}

// Asks the collider and not mEnabled. After a smash the box is off while mEnabled stays true, so a
// wrecked car already counts as disabled here.
bool CarObstacle::enabled() const {
    const BoxCollider* box = mCollider.get();
    return box && box->enabled();
}

void CarObstacle::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(iEnabled);
    AnimatedObstacleModel::SetPartActive(mCarRootGO, iEnabled);
    if (mSoundLooperSource) mSoundLooperSource->SetEnabled(iEnabled);
    mEnabled = iEnabled;
    // Leaving the list before joining it keeps a car from being listed twice.
    Unlist(this);
    if (iEnabled) LiveList().push_back(this);
}

Obstacle::ImpactType CarObstacle::impact() const { return TraitsOf(mType, nullptr).impact; }

Renderer* CarObstacle::obstacleRenderer() const { return mAnimatedRenderer.get(); }

// Combine fills the road whatever laneOverride says, which is also why sideStepOffset keeps it
// centred.
CarObstacle::Lane CarObstacle::lane() const { return mType == CarType::Combine ? Lane::Both : laneOverride; }

float CarObstacle::sideStepOffset() const {
    if (mType == CarType::Combine) return 0.0f;
    switch (laneOverride) {
        case Lane::Left: return LaneOffset;
        case Lane::Right: return -LaneOffset;
        case Lane::Both: return 0.0f;
    }
    throw ArgumentOutOfRangeError("");
}

float CarObstacle::catchRunnerTriggerDistance() const { return TraitsOf(mType, nullptr).catchRunnerTriggerDistance; }

// Follows the moving root, which can be far from the obstacle's own place; the obstacle's position
// serves until a root is loaded.
glm::vec3 CarObstacle::position() const {
    const SceneObject* root = mCarRootGO.get();
    return root ? root->transform().position() : transform().position();
}

Transform* CarObstacle::carTransform() const {
    SceneObject* root = mCarRootGO.get();
    return root ? &root->transform() : nullptr;
}

void CarObstacle::SetType(CarType iType) {
    if (iType == mType) return;
    // Called only for its range check: a bad type throws here, before the old type or its models
    // are touched.
    TraitsOf(iType, "iCarType");
    Log::Error("Changing active car types while in play. This should not happen.");
    mType = iType;
    if (!HasSceneObject()) return;
    DestroyModels();
    LoadCar(iType);
    SetBounds(iType);
}

void CarObstacle::DestroyModels() {
    // The root goes last because the other parts hang under it. The driving model is its child too
    // and goes with it, so only its handle is cleared afterwards.
    for (Ref<SceneObject>* part : {&mBrokenAnimatedCarGO, &mBrokenPancakeCarGO, &mDebrisRootGO, &mCarRootGO}) {
        if (SceneObject* object = part->get()) object->Destroy();
        *part = nullptr;
    }
    mAnimatedCarGO = nullptr;
    // A type without loose pieces must not keep the old model's.
    mDebrisComponent = std::make_unique<DebrisComponent>(*this);
    mAnimator = nullptr;
    mBrokenAnimator = nullptr;
    // Without this reset SetAnimateDriving would take the new model for one already playing and
    // never start its clip.
    mDrivingAnimationEnabled = false;
}

void CarObstacle::LoadCar(CarType iCarType) {
    // Only this child is moved along the road. The obstacle's own transform stays put and is the
    // fixed frame in which PlaceCar measures the runner's distance.
    Ref<SceneObject> root = Engine::Current().scene().CreateObject(RootName, &transform());
    root->transform().SetLocalPosition(glm::vec3(0.0f));
    root->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    // A copy released to the pool before it started stays hidden.
    root->SetActive(mEnabled);
    mCarRootGO = root;
    const TypeTraits& traits = TraitsOf(iCarType, "iCarType");
    mAnimatedCarGO = LoadPart(traits.drivingModel, root->transform());
    if (!mAnimatedCarGO) Log::Error("Car Obstacle: Unable to load animated prefab. Obstacle must have animated prefab to function.");
    mBrokenAnimatedCarGO = LoadPart(traits.crushedModel, root->transform());
    mBrokenPancakeCarGO = LoadPart(traits.flattenedModel, root->transform());
    mDebrisRootGO = LoadPart(traits.debrisModel, root->transform());
    AnimatedObstacleModel::SetPartActive(mBrokenAnimatedCarGO, false);
    AnimatedObstacleModel::SetPartActive(mBrokenPancakeCarGO, false);
    // The container shows; its pieces stay hidden until a break.
    AnimatedObstacleModel::SetPartActive(mDebrisRootGO, true);
    if (SceneObject* crushed = mBrokenAnimatedCarGO.get()) mBrokenAnimator = crushed->GetComponent<Animation>();
    // The driving clip: the root's animation, else the first below it (the driving model's).
    mAnimator = root->GetComponent<Animation>();
    if (!mAnimator) mAnimator = root->GetComponentInChildren<Animation>(true);
    if (Animation* animation = mAnimator.get()) animation->SetPlayAutomatically(false);
    mDebrisComponent->SetParentObstacle(*this);
    // For Combine this hands over null, as that type has no debris model.
    mDebrisComponent->LoadDebris(mDebrisRootGO.get());
}

void CarObstacle::SetBounds(CarType iCarType) {
    const TypeTraits& traits = TraitsOf(iCarType, "iCarType");
    if (BoxCollider* box = mCollider.get()) {
        box->SetCenter(traits.colliderCenter);
        box->SetSize(traits.colliderSize);
    }
}

void CarObstacle::onPathPlacement() {
    // Resetting first silences the motor and restores the intact model before the car is shown;
    // PlaceCar raises the volume again as the car comes near.
    ResetCar();
    SetEnabled(true);
    MotorLoopFor(mSoundLooperSource);
    if (mMotorClipPending && mSoundLooperSource) {
        // Drawn where the loop used to be made, so the game's draws keep their order.
        mSoundLooperSource->SetClip(SoundSystem::DrawLoopClip(MotorGroup));
        mMotorClipPending = false;
    }
    // SetEnabled ran before the loop was sure to exist, so a loop made just now is switched on
    // here.
    if (mSoundLooperSource) mSoundLooperSource->SetEnabled(true);
}

void CarObstacle::onRelease() {
    // The root is hidden first, so the reset can turn the intact model back on without it
    // appearing.
    SetEnabled(false);
    ResetCar();
}

void CarObstacle::ResetCar() {
    mLastSampleDistance = 0.0f;
    mLastRunnerActiveRailLength = 0.0f;
    mLastRailPosition = 0.0f;
    mLastTile = nullptr;
    isCollidedWithRunner = false;
    isCollidedWithCatchRunner = false;
    mRailAngle = 0.0f;
    // At 1 the car rolls at full RollSpeed. The value only decays while driving, so each placement
    // has to restore it.
    mMovementInerthia = 1.0f;
    if (mSoundLooperSource) mSoundLooperSource->SetVolume(0.0f);
    AnimatedObstacleModel::SetPartActive(mAnimatedCarGO, true);
    AnimatedObstacleModel::SetPartActive(mBrokenAnimatedCarGO, false);
    AnimatedObstacleModel::SetPartActive(mBrokenPancakeCarGO, false);
    mBrokenMode = false;
    mDebrisComponent->Reset();
    SetBounds(mType);
}

void CarObstacle::ObsticleUpdate(float iDeltaTime) {
    // Smashed pieces bounce on the road too, though the smash switched the collider off.
    mDebrisComponent->Update();
    const BoxCollider* box = mCollider.get();
    // The box is off after a smash as well as after a release, so either state stops the driving
    // and the catch runner check.
    if (!box || !box->enabled()) return;
    PlaceCar(iDeltaTime);
    ProcessCatchRunner();
}

void CarObstacle::PlaceCar(float iDeltaTime) {
    if (mRigidBodyMode || !mTile) return;
    const RoadRunner* runner = CommonObjects::runnerController();
    SceneObject* root = mCarRootGO.get();
    if (!runner || !root) return;
    // Negative while the runner is still short of the obstacle, rising towards zero as it comes
    // closer.
    const float x = transform().InverseTransformPoint(runner->railPosition()).x;
    if (isCollidedWithRunner) return;
    // The distance left until the car must have arrived. A runner at x = -ArrivalOffset - 10 gives
    // 10, and with speedModification 0.2 the car is put ApproachFactor * 12 ahead of the runner.
    // Its speed thus follows the runner's own.
    const float d = -ArrivalOffset - x;
    // Position and heading start from the last ones, because both movement methods may return
    // without writing them; the car then stays where it was.
    glm::vec3 point = mLastCarPosition;
    float heading = mRailAngle;
    if (d >= 0.0f) {
        ProcessCarMovemenUnbounded(ApproachFactor * d * (1.0f + speedModification), iDeltaTime, point, heading);
    } else {
        ProcessCarMovemenOnLastTile(iDeltaTime, point, heading);
    }
    mRailAngle = Mathf::LerpAngle(mRailAngle, heading, 12.0f * iDeltaTime);
    // The pitch follows the height lost since the last frame at 900 degrees per unit: a drop of
    // 0.01 aims at 9 degrees. At 60 frames a second a tenth of the gap is closed per frame.
    mTestAngle = Mathf::LerpAngle(mTestAngle, (mLastCarPosition.y - point.y) * 180.0f * 5.0f, 6.0f * iDeltaTime);
    Transform& car = root->transform();
    car.SetPosition(point);
    car.SetEulerAngles(glm::vec3(0.0f, mRailAngle, mTestAngle));
    car.Translate(glm::vec3(0.0f, 0.0f, sideStepOffset()));
    // Stores the point on the rail without the side step, which would otherwise add up whenever a
    // frame reuses the old position.
    mLastCarPosition = point;
    // Loudest at 1.2 on arrival, 0.84 at a distance of 2 and silent from about 6.7 on, in either
    // direction.
    if (mSoundLooperSource) mSoundLooperSource->SetVolume(Mathf::Clamp01(1.0f - std::fabs(d * 0.15f)) * 1.2f);
}

bool CarObstacle::BlocksLane(const Tile& iTile) const {
    const auto& lanes = iTile.obstacleConfiguration;
    // A lane missing from the configuration counts as free. Entry 0 is the left lane and entry 2
    // the right; the middle one is not consulted.
    const auto blocked = [&lanes](size_t iLane) { return iLane < lanes.size() && lanes[iLane] != Tile::ObstacleConfiguration::Free; };
    switch (lane()) {
        case Lane::Left: return blocked(0);
        case Lane::Right: return blocked(2);
        case Lane::Both: return blocked(0) || blocked(2);
    }
    return false;
}

// Finds the rail point iDistance ahead of the runner and holds the car back at obstacles in its
// lane. The caller must have checked that a runner exists. The outputs stay untouched when no
// road, tile or rail is found.
void CarObstacle::ProcessCarMovemenUnbounded(float iDistance, float iDeltaTime, glm::vec3& outPosition, float& outAngle) {
    const RoadRunner& runner = *CommonObjects::runnerController();
    const RoadBuilder* road = CommonObjects::pathController();
    if (!road) return;
    float distance = iDistance;
    if (runner.knockedOut()) {
        // Keeps coming from where the runner was, slowing to a stop.
        mMovementInerthia = Mathf::Lerp(mMovementInerthia, 0.0f, 2.0f * iDeltaTime);
        const float step = RollSpeed * iDeltaTime * mMovementInerthia;
        mLastSampleDistance -= step;
        distance = std::clamp(mLastSampleDistance - step, 0.0f, 100.0f);
    } else {
        // Remembered while the runner is on its feet, since the knocked-out branch goes on
        // measuring from this distance, tile and rail.
        mLastSampleDistance = iDistance;
        mLastRunnerActiveTile = runner.tileIndex();
        mLastRunnerActiveRail = runner.activeRail();
        mLastRunnerActiveRailLength = runner.tileLength();
    }
    Tile* tile = nullptr;
    BezierCurve* rail = nullptr;
    float length = 0.0f;
    int index = 0;
    bool outOfBounds = false;
    road->GetTileAtDistanceFrom(mLastRunnerActiveTile, mLastRunnerActiveRail, mLastRunnerActiveRailLength, distance, tile, rail, length,
                                index, outOfBounds);
    // Past the end of the built road there is nothing to stand on, so the car is hidden until the
    // road reaches it.
    SetRenderingEnabled(!outOfBounds);
    bool driving = true;
    for (int i = mTile->pathIndex; i <= index; ++i) {
        BezierCurve* blockingRail = nullptr;
        Tile* blocking = nullptr;
        if (road->GetTile(i, blockingRail, blocking) != RoadBuilder::TileRequestResult::Ok || !blocking) continue;
        if (blocking->type() == Tile::TileType::Clean || blocking->obstacleConfiguration.empty() || !BlocksLane(*blocking)) continue;
        // Waits in front of the obstacles that close its lane.
        SetRenderingEnabled(true);
        tile = blocking;
        rail = blockingRail;
        // Lowering index also lowers the loop's bound, so the search ends here and the first
        // blocking tile after the obstacle's own wins.
        index = i;
        // With the obstacles starting at 4 the stop is 3: a length of 5 is held at 3 with the
        // driving clip off, a length of 2 drives on. A start below 1 would make the stop negative,
        // hence the floor of 0 below.
        const float stop = blocking->obstacleStartPoint - 1.0f;
        driving = length < stop;
        length = std::max(0.0f, std::min(length, stop));
    }
    SetAnimateDriving(driving);
    if (!tile || !rail) return;
    outPosition = tile->TransformRail(*rail, length, outAngle);
    // The rail position and tile index are what ProcessCarMovemenOnLastTile continues from once
    // the distance falls below zero.
    mLastRailPosition = length;
    mLastTileIndex = index;
    mLastTile = tile;
}

// Lets the car coast to a halt after its arrival, independent of the runner. The tile is looked up
// again by index, and the car stays in place if the road no longer has it.
void CarObstacle::ProcessCarMovemenOnLastTile(float iDeltaTime, glm::vec3& outPosition, float& outAngle) {
    const RoadBuilder* road = CommonObjects::pathController();
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    if (!road || road->GetTile(mLastTileIndex, rail, tile) != RoadBuilder::TileRequestResult::Ok || !tile || !rail) return;
    mMovementInerthia = Mathf::Lerp(mMovementInerthia, 0.0f, 2.0f * iDeltaTime);
    // The inertia shrinks by a thirtieth per frame at 60 frames a second, so from full inertia the
    // whole roll comes to a little under half of RollSpeed. The clamp below stops the car at the
    // tile's start rather than carrying it onto the previous tile.
    mLastRailPosition -= RollSpeed * iDeltaTime * mMovementInerthia;
    outPosition = tile->TransformRail(*rail, std::clamp(mLastRailPosition, 0.0f, 100.0f), outAngle);
    SetRenderingEnabled(true);
}

void CarObstacle::ProcessCatchRunner() {
    if (isCollidedWithCatchRunner) return;
    CatchRunner* catchRunner = CommonObjects::catchRunner();
    const SceneObject* root = mCarRootGO.get();
    if (!catchRunner || !root) return;
    const glm::vec3 local = root->transform().InverseTransformPoint(catchRunner->railPosition());
    // Waits until the catch runner is within 0.8 sideways and past the trigger distance. For a
    // small car with trigger -2, an x of -2.5 waits and -1.5 reacts.
    if (std::fabs(local.z) > 0.8f || local.x <= catchRunnerTriggerDistance()) return;
    if (local.x < 1.0f) catchRunner->ProcessCarCollision(mType, lane());
    // Also set when x is 1 or more, where the catch runner is already past: that meeting is used
    // up without a reaction. ResetCar clears it for the next placement.
    isCollidedWithCatchRunner = true;
}

void CarObstacle::OnCollidedByRunner(CollisionRespounce iResponse, const Collision&) {
    // Freezes the car where it is, as PlaceCar returns once this is set, even when the hit does
    // not break it.
    isCollidedWithRunner = true;
    if (iResponse == CollisionRespounce::DestroyedCollider) AnimateObstacleBreaking();
}

void CarObstacle::AnimateObstacleBreaking() {
    // Switched off directly and not through SetEnabled, which would hide the root and with it the
    // wreck shown below.
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(false);
    AnimatedObstacleModel::SetPartActive(mAnimatedCarGO, false);
    if (FxManager* effects = CommonObjects::fxManager()) {
        effects->SpawnParticle(FxParticleWrapper::ParticleType::GlassDebris, transform().TransformPoint(glm::vec3(0.3f, 0.0f, 0.0f)),
                               transform().eulerAngles() + glm::vec3(-90.0f, -90.0f, 0.0f));
    }
    SoundSystem::PlayAudioClipGroup(BreakSoundGroup, CrushSoundGroupName(CrushSoundGroup::Car), 1.0f);
    if (mSoundLooperSource) mSoundLooperSource->SetEnabled(false);
    // No broken models exist for this type, so it simply vanishes behind the particles and the
    // sound.
    if (mType == CarType::Combine) return;
    const RoadRunner* runner = CommonObjects::runnerController();
    // A runner high enough above the car flattens it. That model is shown still, with neither a
    // crush clip nor flying debris.
    if (mBrokenPancakeCarGO && runner && runner->isJumping() && runner->jumpHeight() > FlattenJumpHeight) {
        AnimatedObstacleModel::SetPartActive(mBrokenPancakeCarGO, true);
        return;
    }
    if (!mBrokenAnimatedCarGO) return;
    AnimatedObstacleModel::SetPartActive(mBrokenAnimatedCarGO, true);
    if (Animation* clips = mBrokenAnimator.get()) {
        const std::string& name = CrushClips(laneOverride == Lane::Left)[static_cast<size_t>(Random::Shared().Range(0, 3))];
        clips->Play(name);
        if (AnimationState* state = clips->GetState(name)) {
            const float speed = runner ? runner->speed() : RoadRunner::InitialSpeed;
            // Faster runs crush faster: 1.0 up to speed 5.5, 1.15 at 6.5 and 1.3 from 7.5 on.
            state->SetSpeed(1.0f + Mathf::Lerp(0.0f, 0.3f, std::clamp(speed - 5.5f, 0.0f, 2.0f) * 0.5f));
        }
    }
    mDebrisComponent->ProcessObstacleBreaking(ExplosionUpwardsModifier);
}

void CarObstacle::SetAnimateDriving(bool iAnimateDriving) {
    Animation* animation = mAnimator.get();
    // Asked for on every driven frame, so only a change reaches the animation and a running clip
    // is not started again.
    if (!animation || iAnimateDriving == mDrivingAnimationEnabled) return;
    mDrivingAnimationEnabled = iAnimateDriving;
    if (iAnimateDriving) {
        animation->Play();
    } else {
        animation->Stop();
    }
}

void CarObstacle::SetRenderingEnabled(bool iRenderingEnabled) {
    SkinnedMeshRenderer* renderer = mAnimatedRenderer.get();
    if (!renderer || iRenderingEnabled == mRenderingEnabled) return;
    mRenderingEnabled = iRenderingEnabled;
    renderer->SetEnabled(iRenderingEnabled);
    if (MeshRenderer* broken = mBrokenRenderer.get()) broken->SetEnabled(true);
}

// Hands the root over to physics and back. While the mode is on PlaceCar returns early, so the
// driving code does not overwrite what the body does.
void CarObstacle::SetRigidbodyMode(bool iRigidbodyMode) {
    if (iRigidbodyMode == mRigidBodyMode) return;
    mRigidBodyMode = iRigidbodyMode;
    SceneObject* root = mCarRootGO.get();
    if (!root) return;
    if (iRigidbodyMode) {
        mRigidBody = root->AddComponent<Rigidbody>();
        mRigidBody->SetMass(7.0f);
        mRigidBody->SetAngularDrag(0.7f);
        mRigidBody->SetDetectCollisions(false);
        mCarCollider = root->AddComponent<BoxCollider>();
        mCarCollider->SetCenter(glm::vec3(0.0f, 0.3f, 0.0f));
        mCarCollider->SetSize(glm::vec3(0.0f, 0.5f, 0.6f));
    } else {
        if (Rigidbody* body = mRigidBody.get()) body->Destroy();
        if (BoxCollider* box = mCarCollider.get()) box->Destroy();
        mRigidBody = nullptr;
        mCarCollider = nullptr;
    }
}

void CarObstacle::ProcessRigidbodyCollision() {
    // Does nothing unless SetRigidbodyMode has added a body first.
    Rigidbody* body = mRigidBody.get();
    const RoadRunner* runner = CommonObjects::runnerController();
    const SceneObject* root = mCarRootGO.get();
    if (!body || !runner || !root) return;
    const float behind = Random::Shared().Range(2.0f, 4.0f);
    // The blast is centred 2 to 4 units from the runner towards the car's negative x, the side
    // from which the runner approaches, so it throws the car away from the runner.
    const glm::vec3 centre = runner->railPosition() - root->transform().TransformDirection(glm::vec3(behind, 0.0f, 0.0f));
    body->AddExplosionImpulse(60.0f, centre, 30.0f, 1.0f);
}

void CarObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("laneOverride", laneOverride, {Lane::Left, Lane::Right, Lane::Both});
    ioVisitor.Field("railTimePosition", railTimePosition);
    ioVisitor.Field("speedModification", speedModification);
    ioVisitor.Field("mType", mType, {CarType::Small, CarType::Truck, CarType::Combine});
    ioVisitor.Field("mAnimatedRenderer", mAnimatedRenderer);
    ioVisitor.Field("mBrokenRenderer", mBrokenRenderer);
    // Handles into the models, so a copy of a live car points at its own.
    ioVisitor.Field("mCarRootGO", mCarRootGO);
    ioVisitor.Field("mAnimatedCarGO", mAnimatedCarGO);
    ioVisitor.Field("mBrokenAnimatedCarGO", mBrokenAnimatedCarGO);
    ioVisitor.Field("mBrokenPancakeCarGO", mBrokenPancakeCarGO);
    ioVisitor.Field("mDebrisRootGO", mDebrisRootGO);
}

void CarObstacle::Awake() {
    Obstacle::Awake();
    Registry& cars = Cars();
    cars.all.push_back(this);
    // Room for every known car, so SetEnabled can list one during play without allocating.
    cars.live.reserve(cars.all.size());
    // The box goes on the obstacle's own object, not on the moving root, and so stays on the tile
    // while the car drives up.
    if (!mCollider) mCollider = sceneObject().AddComponent<BoxCollider>();
}

void CarObstacle::Start() {
    if (Transform* parent = transform().parent()) {
        if (Ref<Tile> tile = parent->sceneObject().GetComponent<Tile>()) mTile = tile.get();
    }
    if (!mTile) Log::Error("CarObstacle: Unable to get parent tile which is required to function properly.");
    // A copy that brought its root along keeps it, and the models are not loaded twice.
    if (!mCarRootGO) LoadCar(mType);
    SetBounds(mType);
    // The car waits hidden until onPathPlacement shows it.
    SetEnabled(false);
}

}  // namespace grim
