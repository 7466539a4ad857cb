/*
 * Drives the runner through a session: progress along the rail, lane offset, jumps and slides,
 * turns, knock-out and death, and the swap between character and monster avatar. Update moves the
 * rail point, then the lateral offset, then checks for landing, and PlaceBody joins the results
 * into the body's position before the avatar is placed. Input mostly sets states, queued actions
 * or a body velocity that these steps read later. Contacts come from the rigid body, pass through
 * the collision rules as a snapshot of the runner, and their result is written into the same
 * states. A new run or a resurrection must call Reset first, then enter Running, then request a
 * rail.
 */
#include "game/gameplay/RoadRunner.h"

#include <cmath>
#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Orientation.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/CurveConfig.h"
#include "game/world/Database.h"
#include "game/framework/GameConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/CollisionLogicComponent.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/MonsterAvatar.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RigidbodyController.h"
#include "game/gameplay/RunnerPresentation.h"
#include "game/gameplay/RunnerRailFollower.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/BezierCurve.h"
#include "game/world/InstructionBroadcastTrigger.h"
#include "game/world/MenuEnvironment.h"
#include "game/world/MenuSetData.h"
#include "game/world/Tile.h"

namespace grim {

namespace {

using RailTurn = RoadBuilder::RailTurn;
using TileRequestResult = RoadBuilder::TileRequestResult;

constexpr const char* SideStepCurveLocation = "Configs/RunnerSideStepMovementCurve";
constexpr const char* SlideSpeedCurveLocation = "Configs/RunnerSlideSpeedIncreaseCruve";
constexpr const char* SpeedIncreaseCurveLocation = "Configs/RunnerSpeedIncreaseConfig";
// Sound groups and voice subgroups, made once so playing one allocates nothing.
const std::string TurnSound = "CharacterFX_Turn";
const std::string JumpStartVoice = "Jump_Start";
const std::string MonsterJumpStartSound = "MonsterFX_Jump_Start";
const std::string JumpStartSound = "CharacterFX_Jump_Start";
const std::string SlideSound = "CharacterFX_Slide";
const std::string JumpEndVoice = "Jump_End";
const std::string MonsterJumpEndSound = "MonsterFX_Jump_End";
const std::string JumpEndSound = "CharacterFX_Jump_End";
const std::string MonsterFallSound = "MonsterFX_Fall";
const std::string DeathVoice = "Death";
const std::string DeathFallVoice = "Death_Fall";
const std::string HitSound = "CharacterFX_Hit";
// Lane changes: the per-frame step is frame time x 60 x factor x the side-step curve.
constexpr float SideStepFramesPerSecond = 60.0f;
// A frame of 1/60 s times 60 is 1, so at that rate a swipe moves 1.3 times the curve's value per
// frame and a tilt exactly the curve's value.
constexpr float SwipeSideStepFactor = 1.3f;
constexpr float TiltSideStepFactor = 1.0f;
// Loss of push per second: a forward push of 2.5 is used up after about 0.5 s and carries the
// runner roughly 0.6 along the rail.
constexpr float InertiaDecayForward = 5.0f;
constexpr float InertiaDecayBackward = 8.0f;
constexpr float InertiaStop = 0.02f;
// A frame time long enough for the avatar's height to snap to the body's.
constexpr float SnapFrameTime = 10.0f;
// Collision results: a Stopped result still carries the runner forward this fast; the throws up.
constexpr float StoppedImpactInertia = 2.5f;
constexpr float MonsterFallNegationVelocity = 5.0f;
constexpr float BarrierJumpVelocity = 3.0f;
constexpr float ObstacleBounceVelocity = 1.5f;
// A fall this soon after a landing takes the speed the body had before it.
constexpr float RecentLandingTime = 0.1f;

// Gives an empty name both without a profile and for an unset field; SetCharacterAvatar turns that
// into the default avatar.
std::string ProfileName(const std::optional<std::string> PlayerProfile::*iField) {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile && (profile->*iField) ? *(profile->*iField) : std::string();
}

// Without a profile the name is simply not stored; the avatar in use changes all the same.
void WriteProfileName(std::optional<std::string> PlayerProfile::*iField, const std::string& iName) {
    if (PlayerProfile* profile = ProfileManager::profile()) profile->*iField = iName;
}

const char* TurnName(RailTurn iTurn) {
    switch (iTurn) {
        case RailTurn::None: return "None";
        case RailTurn::Left: return "Left";
        case RailTurn::Right: return "Right";
        case RailTurn::Any: return "Any";
    }
    // The switch has no default, so a compiler can warn about an enumerator without a case; only a
    // value outside the enumeration gets here.
    return "?";
}

const char* ActionName(RoadRunner::MovementAction iAction) {
    switch (iAction) {
        case RoadRunner::MovementAction::None: return "None";
        case RoadRunner::MovementAction::Jump: return "Jump";
        case RoadRunner::MovementAction::Slide: return "Slide";
        case RoadRunner::MovementAction::MonsterTransform: return "MonsterTransform";
        case RoadRunner::MovementAction::TurnLeft: return "TurnLeft";
        case RoadRunner::MovementAction::TurnRight: return "TurnRight";
    }
    return "?";
}

// The avatar's lateral axis at a heading: local +z, towards the left lane.
glm::vec3 LateralAxis(float iHeading) { return Orientation::FromEuler({0.0f, iHeading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f); }

// The square is enough to compare distances and saves the root. Limits compared with it must be
// squared as well, as TurnProximitySqrDistanceMax is.
float SquaredDistance(const glm::vec3& iA, const glm::vec3& iB) {
    const glm::vec3 d = iA - iB;
    return glm::dot(d, d);
}

}  // namespace

// The callbacks given to the monster component, the rail and the rigid body capture this, so the
// runner has to stay at one address while they exist. The avatars are set up before the rigid body
// is created, hence the null checks on mRigidbody in methods that can run that early.
RoadRunner::RoadRunner(SceneCamera& iSceneCamera)
    : mMonsterComponent(std::make_unique<MonsterComponent>(*this, [this](bool iMonsterMode) { SetMonsterAvatar(iMonsterMode); })),
      mCollisionLogicComponent(std::make_unique<CollisionLogicComponent>(*this)),
      mSceneCamera(iSceneCamera),
      mRail([this] { OnTileChanged(); }),
      mPresentation(*this, iSceneCamera) {
    SetCharacterAvatar(ProfileName(&PlayerProfile::activeCharacterAvatar));
    SetMonsterAvatar(ProfileName(&PlayerProfile::activeMonsterAvatar));
    // Both start hidden, the character's in use: it shows once the runner stands in the menu or runs.
    if (mCharacterAvatar) mCharacterAvatar->SetEnable(false);
    if (mMonsterAvatar) mMonsterAvatar->SetEnable(false);
    mRigidbody = RigidbodyController::Create([this](const Collision& iCollision) { ProcessCollision(iCollision); });
    mRigidbodyObject = OwnedSceneObject(mRigidbody->sceneObject().ref());
    mPresentation.Build();
    mMonsterModeChange = mMonsterComponent->OnMonsterModeChange.Add([this](bool iMonsterMode) { OnMonsterModeChange(iMonsterMode); });

    if (std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(SideStepCurveLocation)) {
        mSideStepSmoothCurve = std::move(*curve);
    } else {
        // At a remaining distance of 0.5 this curve gives 0.05, so a swipe moves 0.065 in a frame
        // of 1/60 s; at distance 0 it gives no movement.
        mSideStepSmoothCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.5f, 0.05f}});
        Log::Error("NewRoadRunner: Unable to load Sidestep config at Configs/RunnerSideStepMovementCurve. Creating default curve instead.");
    }
    // A missing slide curve gets no replacement: UpdateRailMovementRunning then leaves the slide
    // factor at 1.
    mSlideSpeedIncreaseCurve = CurveConfig::LoadCurveConfig(SlideSpeedCurveLocation);
    if (mSlideSpeedIncreaseCurve) mSlideSpeedIncreaseCurveMaxTime = mSlideSpeedIncreaseCurve->lastKeyTime();
    if (std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(SpeedIncreaseCurveLocation)) {
        mSpeedIncreaseConfig = std::move(*curve);
    } else {
        // Turns then add no speed.
        mSpeedIncreaseConfig = AnimationCurve::FromPoints({{0.0f, 0.0f}, {5.0f, 0.0f}});
        Log::Error("NewRoadRunner: Unable to load Speed Increase config at Configs/RunnerSpeedIncreaseConfig. Creating default curve instead.");
    }
}

RoadRunner::~RoadRunner() = default;

RigidbodyController* RoadRunner::rigidbody() const { return mRigidbody.get(); }

float RoadRunner::gameTime() const { return Engine::Current().time().time(); }

// --- Avatars ---

void RoadRunner::SetCharacterAvatar(const std::string& iName) {
    // The name already in use is a no-op, while an empty name goes on and selects the default,
    // building it again even if it is the current one.
    if (!iName.empty() && iName == mCharacterAvatarName) return;
    mCharacterAvatarName = iName.empty() ? DefaultCharacterAvatar : iName;
    // When no avatar can be built the previous one stays, and mCharacterData below goes on
    // describing it.
    if (std::unique_ptr<CharacterAvatar> built = Database::Characters().GetAvatar(mCharacterAvatarName)) {
        // Cleared before the old avatar is destroyed by the assignment; otherwise SetActiveAvatar
        // would call SetEnable on a deleted object.
        if (mAvatar == mCharacterAvatar.get()) mAvatar = nullptr;
        mCharacterAvatar = std::move(built);
        mCharacterAvatar->SetEnable(false);
    }
    // Taken anew after a replacement because the pointer comes from the avatar itself. With no
    // avatar at all, the database entry serves for the menu position and the voice group.
    mCharacterData = mCharacterAvatar ? &mCharacterAvatar->data() : Database::Characters().GetCharacterData(mCharacterAvatarName);
    WriteProfileName(&PlayerProfile::activeCharacterAvatar, mCharacterAvatarName);
    SetActiveAvatar(mCharacterAvatar.get());
}

// Replaces the monster form by name. A name without data, or one that belongs to another type,
// gives way to DefaultMonsterAvatar, and the name finally chosen is the one the profile stores.
// What is on screen changes only if the monster is the avatar in use.
void RoadRunner::SetMonsterAvatar(const std::string& iName) {
    if (!iName.empty() && iName == mMonsterAvatarName) return;
    // Only a monster can be the monster form.
    const CharacterData* data = Database::Characters().GetCharacterData(iName);
    const bool monster = data && data->type == CharacterData::CharacterType::Mutant;
    mMonsterAvatarName = monster ? iName : DefaultMonsterAvatar;
    std::unique_ptr<CharacterAvatar> built = Database::Characters().GetAvatar(mMonsterAvatarName);
    // An avatar of another class is not taken over: it is destroyed with built at the end of the
    // method, and the former monster stays.
    if (dynamic_cast<MonsterAvatar*>(built.get())) {
        // The first test matters when nothing is in use and no monster exists yet: two null
        // pointers would compare equal and the new monster would be shown at once.
        const bool inUse = mAvatar && mAvatar == mMonsterAvatar.get();
        if (inUse) mAvatar = nullptr;
        // The dynamic_cast above has proved the class, so a static_cast is enough; release hands
        // the ownership over to mMonsterAvatar.
        mMonsterAvatar.reset(static_cast<MonsterAvatar*>(built.release()));
        // Shown only in monster mode.
        if (inUse) {
            SetActiveAvatar(mMonsterAvatar.get());
        } else {
            mMonsterAvatar->SetEnable(false);
        }
    }
    WriteProfileName(&PlayerProfile::activeMonsterAvatar, mMonsterAvatarName);
}

// Swaps the visible form and the capsule's proportions together, so that contacts fit the avatar
// on screen. The monster component calls it through the callback it got in the constructor.
void RoadRunner::SetMonsterAvatar(bool iMonsterMode) {
    SetActiveAvatar(iMonsterMode ? mMonsterAvatar.get() : mCharacterAvatar.get());
    if (mRigidbody) mRigidbody->SetMonsterMode(iMonsterMode);
}

// Hides the former avatar and brings the new one up to the runner's present state: animation,
// scale for menu or road, run speed and place. The speed is handed over here because SetSpeed
// passes on changes only. A null avatar is allowed and leaves the runner without one, which is why
// mAvatar is tested throughout.
void RoadRunner::SetActiveAvatar(CharacterAvatar* iAvatar) {
    if (mAvatar) mAvatar->SetEnable(false);
    mAvatar = iAvatar;
    if (!mAvatar) return;
    mAvatar->SetEnable(true);
    mAvatar->ResetAnimationStates();
    if (mBehaviourState == BehaviourState::MenuIdle) {
        mAvatar->SetScale(mAvatar->data().menuScale);
    } else if (mBehaviourState == BehaviourState::Running) {
        mAvatar->AnimateRun(true);
        mAvatar->SetScale(mAvatar->data().runScale);
    }
    mAvatar->SetRunSpeed(mSpeed);
    mPresentation.PlaceAvatar(SnapFrameTime);
}

// Without an avatar the scale is 1, so the presentation still gets a usable target.
float RoadRunner::avatarRunScale() const { return mAvatar ? mAvatar->data().runScale : 1.0f; }

// --- Behaviour states ---

void RoadRunner::SetBehaviourState(BehaviourState iState) {
    // Only a real change enters a state here. StartRun and RessurectionReset call
    // EnterBehaviourState directly, so that Running is set up again even when it is the current
    // state.
    if (iState == mBehaviourState) return;
    EnterBehaviourState(iState);
}

// Applies the effects of a state even if it is already the current one, and drops a turn chosen in
// the former state. MenuIdle calls Reset itself, while Running expects its caller to have done so.
// StateCount is no state and throws.
void RoadRunner::EnterBehaviourState(BehaviourState iState) {
    mBehaviourState = iState;
    mTurnIntension = RailTurn::None;
    switch (iState) {
        case BehaviourState::Running:
            mKnockedOut = false;
            mTimeSinceKnockedOut = 0.0f;
            mRailMovementState = RailMovementState::Running;
            SetSpeed(InitialSpeed);
            if (mAvatar) {
                mAvatar->SetEnable(true);
                mAvatar->SetMaterialMode(CharacterAvatar::MaterialMode::Default);
                mAvatar->AnimateRun(false);
            }
            mPresentation.SetTargetAvatarScale(avatarRunScale());
            break;
        case BehaviourState::MenuIdle:
            mPresentation.DisableFootsteps();
            Reset(false);
            mKnockedOut = false;
            mTimeSinceKnockedOut = 0.0f;
            mRailMovementState = RailMovementState::Stopped;
            if (mAvatar) {
                mAvatar->SetEnable(true);
                mAvatar->ResetAnimationStates();
                mAvatar->SetAwakePose();
                mAvatar->SetScale(mAvatar->data().menuScale);
            }
            break;
        case BehaviourState::Dead:
            mPresentation.DisableFootsteps();
            mPresentation.SetTargetAvatarScale(avatarRunScale());
            mRailMovementState = RailMovementState::Stopped;
            // Raised after the state and the rail movement are set, so a handler that reads them
            // finds a dead and stopped runner.
            runnerDied.Raise();
            break;
        case BehaviourState::None:
            mPresentation.DisableFootsteps();
            mPresentation.SetTargetAvatarScale(avatarRunScale());
            break;
        case BehaviourState::StateCount: throw ArgumentOutOfRangeError("iState");
    }
}

// Clears what one road leaves behind: queued action, lane override, jump, slide, knock-out,
// protection charges and shield. iResurrection matters only to the monster component. The speed
// and the next rail are not set here; StartRun and RessurectionReset see to them afterwards.
void RoadRunner::Reset(bool iResurrection) {
    mRail.Reset();
    mQueuedMovementAction = MovementAction::None;
    if (mRigidbody) {
        // A swept move to the origin would raise contacts along the way, so the body is
        // teleported. Its velocity is cleared so that a fall does not go on at the new place.
        mRigidbody->Teleport(glm::vec3(0.0f));
        mRigidbody->SetVelocity(glm::vec3(0.0f));
    }
    mPresentation.ResetPlacement(mAvatar);
    mSwipeSideStepOverride = SideStepOverride::None;
    mSideStepOverrideHold = 0.0f;
    mMonsterComponent->Reset(iResurrection);
    mGravityState = GravityState::OnGround;
    mTurnIntension = RailTurn::None;
    mSliding = false;
    mKnockedOut = false;
    if (mAvatar) mAvatar->ResetAnimationStates();
    mObstacleProtectionCharge = 0;
    // A shield ends with its road: the run's cleaning takes its effect away with the pick-ups.
    if (mShieldBoostActive || mPresentation.shieldFx()) EndShieldBoost(false);
    mShieldBoostTimer = 0.0f;
}

// Starts a run on a fresh road. Reset clears the last run, entering Running sets speed and rail
// movement, and the first rail is requested before the end of the method reads a rail position
// from it.
void RoadRunner::StartRun(const std::shared_ptr<SessionStats>& iSessionStats, const std::shared_ptr<SessionConfig>& iSessionConfig,
                          bool iSlowStart, bool iBlendMenuPositionStart) {
    Reset(false);
    EnterBehaviourState(BehaviourState::Running);
    mRail.RequestNextRail(0.0f);
    // Has to follow EnterBehaviourState, which sets InitialSpeed. UpdateRailMovementRunning then
    // raises the speed by SlowStartAcceleration per second until InitialSpeed is reached.
    if (iSlowStart) SetSpeed(SlowStartSpeed);
    mActiveSessionStats = iSessionStats;
    mMonsterComponent->Start(iSessionStats);
    mActiveSessionConfig = iSessionConfig;
    mMonsterComponent->OnStartRun(iSessionConfig);
    if (mAvatar) mAvatar->AnimateStartRun();
    if (iBlendMenuPositionStart) {
        mPresentation.StartMenuBlend();
    }
    using Ability = DefaultStats::Ability;
    // The stronger ability is tested first, so a session that has both gets 3 charges; the two are
    // not added up. Without a session config there are none.
    if (mActiveSessionConfig && mActiveSessionConfig->GetHasAbility(Ability::ProtectionFromThreeObstacles)) {
        mObstacleProtectionCharge = 3;
    } else if (mActiveSessionConfig && mActiveSessionConfig->GetHasAbility(Ability::ProtectionFromTwoObstacles)) {
        mObstacleProtectionCharge = 2;
    } else {
        mObstacleProtectionCharge = 0;
    }
    // The rail point and the heading are settled before the first Update, so the body can be
    // teleported to the start of the road instead of being swept there from the origin.
    mRail.MoveRailPoint(0.0f);
    mRail.SnapAngle();
    if (mRigidbody) mRigidbody->Teleport(mRail.railPosition());
}

// Puts the runner back on the road after a death. Statistics and session config stay those given
// to StartRun, while the protection charges remain at the 0 that Reset leaves.
void RoadRunner::RessurectionReset() {
    Reset(true);
    EnterBehaviourState(BehaviourState::Running);
    mRail.RequestNextRail(0.0f);
    if (mRail.activeTile()) {
        mSceneCamera.SwitchFog(mRail.activeTile()->Set, false);
        // The runner resumes in the middle of the tile: on one of length 10 it stands at 5.
        mRail.SetTileLength(mRail.activeTile()->length() * 0.5f);
    }
    // The rebuilt road is far from where the body was: placed there without sweeping contacts.
    mRail.MoveRailPoint(0.0f);
    mRail.SnapAngle();
    if (mRigidbody) mRigidbody->Teleport(mRail.railPosition());
    mPresentation.SnapHeight(mRail.railPosition().y);
    if (mAvatar) mAvatar->AnimateRun(true);
}

// Ends the run at once, without the wait that UpdateBehaviour gives a knocked-out runner. A runner
// already dead does not enter Dead again, so runnerDied is not raised twice for one death.
void RoadRunner::Kill() {
    mKnockedOut = true;
    if (mAvatar) mAvatar->AnimateDead(CharacterAvatar::DeadAnimationType::Fall);
    if (mBehaviourState != BehaviourState::Dead) EnterBehaviourState(BehaviourState::Dead);
}

// --- Per-frame step ---

void RoadRunner::Update(float iDeltaTime) {
    // Comes first because it may enter Dead, which stops the rail movement: a runner that dies in
    // this frame no longer advances in it.
    UpdateBehaviour(iDeltaTime);
    UpdateRailMovement(iDeltaTime);
    UpdateSideStep(iDeltaTime);
    // Needs the rail point of this frame, as landing is judged against the rail's height there.
    // PlaceBody follows because a landing found here decides whether the height comes from the
    // rail or from physics.
    UpdateGravity();
    PlaceBody();
    UpdateSlide();
    mPresentation.UpdateAvatarScale(iDeltaTime);
    mMonsterComponent->Update(iDeltaTime);
    UpdateShieldBoost(iDeltaTime);
    // Placed after the body and after the monster component's step, which may have changed the
    // avatar in use.
    mPresentation.PlaceAvatar(iDeltaTime);
    mPresentation.UpdateShadows(iDeltaTime);
}

void RoadRunner::UpdateBehaviour(float iDeltaTime) {
    switch (mBehaviourState) {
        case BehaviourState::MenuIdle: UpdateBehaviourMenuIdle(); break;
        case BehaviourState::Running:
            if (mKnockedOut) {
                mTimeSinceKnockedOut += iDeltaTime;
                // A runner that an impact still carries along the rail is given until
                // KnockOutTimeBeforeDeathMax; one that has come to rest dies after
                // KnockOutTimeBeforeDeath.
                const bool carried = mRailMovementState == RailMovementState::ImpactInertiaBack ||
                                     mRailMovementState == RailMovementState::ImpactInertiaFront;
                if (mTimeSinceKnockedOut > KnockOutTimeBeforeDeath && (!carried || mTimeSinceKnockedOut > KnockOutTimeBeforeDeathMax)) {
                    EnterBehaviourState(BehaviourState::Dead);
                    // Skips the footsteps, which entering Dead has just switched off.
                    return;
                }
            }
            mPresentation.UpdateFootsteps();
            break;
        case BehaviourState::Dead: break;
        // None can be entered but not updated: Update throws here, before anything has moved.
        case BehaviourState::None:
        case BehaviourState::StateCount: throw ArgumentOutOfRangeError("mBehaviourState");
    }
}

// Runs in each frame of the menu, so the runner follows a menu set that appears or changes later.
// The tile is left first: with one still active, the Stopped branch of UpdateRailMovement would
// move the rail point again after StandAt.
void RoadRunner::UpdateBehaviourMenuIdle() {
    mRail.LeaveTile();
    const MenuEnvironment* environment = CommonObjects::menuEnvironment();
    if (const MenuSetData* set = environment ? environment->menuSetData() : nullptr) {
        mSideStepPosition = 0.0f;
        mRail.StandAt(MenuPose(), set->PlayerCharacterRotation);
    } else {
        Log::Error("RoadRuner: UpdateBehaviourMenuIdle unable to het MenuSetData to apply character position!");
    }
    if (mAvatar) mAvatar->SetMaterialMode(CharacterAvatar::MaterialMode::LightSourced);
}

// The menu set's location plus the character's own adjustment. A missing set counts as the origin
// and missing character data as no adjustment.
glm::vec3 RoadRunner::MenuPose() const {
    const MenuEnvironment* environment = CommonObjects::menuEnvironment();
    const MenuSetData* set = environment ? environment->menuSetData() : nullptr;
    const glm::vec3 location = set ? set->PlayerCharacterLocation : glm::vec3(0.0f);
    return mCharacterData ? location + mCharacterData->menuPositionAdjustment : location;
}

void RoadRunner::UpdateRailMovement(float iDeltaTime) {
    // The side is chosen before the movement, so a turn can be taken in the same frame.
    UpdateAutoTurn();
    switch (mRailMovementState) {
        case RailMovementState::Running: UpdateRailMovementRunning(iDeltaTime); break;
        case RailMovementState::Stopped:
            // Nothing advances here, but the rail point is kept up to date as long as a tile is
            // active.
            if (mRail.activeTile()) mRail.MoveRailPoint(iDeltaTime);
            break;
        case RailMovementState::ImpactInertiaBack:
        case RailMovementState::ImpactInertiaFront: UpdateRailMovementInertia(iDeltaTime); break;
        case RailMovementState::StateCount: throw ArgumentOutOfRangeError("mRailMovementState");
    }
}

// Advances along the rail, moves on to the next rail when the end is passed, then decides whether
// a pending turn is due. The step is speed x slide factor x monster multiplier x frame time: speed
// 5, factor 1.2, multiplier 1 and 0.02 s give 0.12.
void RoadRunner::UpdateRailMovementRunning(float iDeltaTime) {
    float slideFactor = 1.0f;
    if (mSlideSpeedIncreaseCurve) {
        const float sinceSlide = gameTime() - mSlideStartTime;
        // The curve holds the share added to the speed: a value of 0.2 makes the factor 1.2. After
        // the curve's last key the factor is 1 again.
        if (sinceSlide <= mSlideSpeedIncreaseCurveMaxTime) slideFactor = 1.0f + mSlideSpeedIncreaseCurve->Evaluate(sinceSlide);
    }
    const float step = mSpeed * slideFactor * mMonsterComponent->speedMultiplier() * iDeltaTime;
    mRail.Advance(step);
    // Uses the frame time after the step was computed, so the higher speed counts from the next
    // frame on.
    if (mSpeed < InitialSpeed) SetSpeed(mSpeed + SlowStartAcceleration * iDeltaTime);
    RecordDistance(step);

    if (mRail.activeRail() && mRail.excessLength() > 0.0f) {
        // What the step ran past the rail's end is carried into the next rail, so no distance is
        // lost at the joint: a step of 0.12 with 0.05 left passes on 0.07.
        const TileRequestResult result = mRail.RequestNextRail(mRail.excessLength());
        if (result == TileRequestResult::TurnPendingBlock) {
            // The road waits for a turn here. Without auto-turn and a chosen side, the rail's end
            // is treated as a collision, and the return skips the rest of the movement.
            if (!(hasAutoTurn() && mTurnIntension != RailTurn::None)) {
                ProcessEndOfTileCollision();
                return;
            }
            // A lane that chose no turn would leave the runner standing at the rail's end: the
            // auto-turn side is taken there instead.
            TakeTurn(mTurnIntension);
        }
    }
    mRail.MoveRailPoint(iDeltaTime);

    if (!mRail.pathController() || !mRail.pathController()->turnPending) return;
    RailTurn turn = RailTurn::None;
    // With tilt control the side is the one stored by TryTurn or UpdateAutoTurn. With swipes the
    // lane held at the junction decides: a runner in the left lane turns left if that side is
    // open. If nothing fits, the monster still picks an open side, while the character runs on to
    // the rail's end, which is handled above.
    if (controlType() == Controls::Accelerometer) {
        if (step > 0.0f && mTurnIntension != RailTurn::None) turn = mTurnIntension;
    } else if (mSwipeSideStepOverride == SideStepOverride::Left && mRail.pathController()->leftTurnAvalible) {
        turn = RailTurn::Left;
    } else if (mSwipeSideStepOverride == SideStepOverride::Right && mRail.pathController()->rightTurnAvalible) {
        turn = RailTurn::Right;
    } else if (isInMonsterMode()) {
        turn = mRail.pathController()->leftTurnAvalible ? RailTurn::Left : RailTurn::Right;
    }
    if (turn == RailTurn::None) return;
    const glm::vec3& target = turn == RailTurn::Left ? mRail.pathController()->leftTurnPosition : mRail.pathController()->rightTurnPosition;
    // The turn is taken at the closest approach: when the next step would move away from it.
    const glm::vec3 ahead = mRail.railPosition() + Orientation::HeadingDirection(mRail.rawRailAngle()) * step;
    // With a step of 0.3 and the target 0.1 ahead, the squares are 0.01 now and 0.04 after the
    // step, so the turn is taken. With the target 0.2 ahead they are 0.04 and 0.01, and the runner
    // goes one step further.
    if (SquaredDistance(mRail.railPosition(), target) < SquaredDistance(ahead, target)) TakeTurn(turn);
}

// Carries the runner along the rail after an impact, forwards or backwards, with a push that
// shrinks every frame until it falls below InertiaStop and the movement becomes Stopped.
void RoadRunner::UpdateRailMovementInertia(float iDeltaTime) {
    const bool front = mRailMovementState == RailMovementState::ImpactInertiaFront;
    mRail.Advance((front ? mImpactInertia : -mImpactInertia) * iDeltaTime);
    mImpactInertia -= (mImpactInertia > 0.0f ? InertiaDecayForward : InertiaDecayBackward) * iDeltaTime;
    mRail.MoveRailPoint(iDeltaTime);
    if (mRail.activeRail() && mRail.excessLength() > 0.0f) {
        // No side is chosen during an impact, so a rail that ends at a pending turn stops the
        // runner there.
        if (mRail.RequestNextRail(mRail.excessLength()) == TileRequestResult::TurnPendingBlock) {
            mRailMovementState = RailMovementState::Stopped;
        }
        return;
    }
    if (mImpactInertia < InertiaStop) {
        mRailMovementState = RailMovementState::Stopped;
    } else if (mRail.tileLength() < 0.0f && mRail.RequestPreviousRail(mRail.tileLength()) != TileRequestResult::Ok) {
        mRailMovementState = RailMovementState::Stopped;
    }
}

// Picks a side for a monster or a session with auto-turn. The choice is kept in mTurnIntension and
// not made again while it is set, so at a junction open to both sides the random pick does not
// change from frame to frame.
void RoadRunner::UpdateAutoTurn() {
    if (!(isInMonsterMode() || hasAutoTurn())) return;
    if (!mRail.pathController() || !mRail.pathController()->turnPending || mTurnIntension != RailTurn::None) return;
    const bool left = mRail.pathController()->leftTurnAvalible;
    const bool right = mRail.pathController()->rightTurnAvalible;
    if (left && right) {
        mTurnIntension = Random::Shared().Range(0, 2) == 0 ? RailTurn::Left : RailTurn::Right;
    } else if (left) {
        mTurnIntension = RailTurn::Left;
    } else if (right) {
        mTurnIntension = RailTurn::Right;
    } else {
        Log::Error("Road runner: Unable to decide autoturn");
    }
}

// Commits the turn and clears the chosen side, so the next junction starts undecided. Turning also
// speeds up the run: the curve gives the gain for the present speed, so a value of 0.2 at speed 6
// leads to 6.2.
void RoadRunner::TakeTurn(RailTurn iTurn) {
    mRail.RequestTurnRail(iTurn);
    mTurnIntension = RailTurn::None;
    SetSpeed(mSpeed + mSpeedIncreaseConfig.Evaluate(mSpeed));
    SoundSystem::PlayAudioClipGroup(TurnSound, 0.2f);
}

// Only notes the wish, and returns whether it was accepted; UpdateRailMovementRunning takes the
// turn later, at the closest approach. A request for a closed side, or one made too far from the
// turn point, is refused and not remembered, so the player has to ask again.
bool RoadRunner::TryTurn(RailTurn iTurn) {
    if (iTurn != RailTurn::Left && iTurn != RailTurn::Right) {
        Log::Error(std::string("TryTurn: unexpected turn request ") + TurnName(iTurn));
        return false;
    }
    if (!mRail.pathController()) return false;
    const bool left = iTurn == RailTurn::Left;
    if (!(left ? mRail.pathController()->leftTurnAvalible : mRail.pathController()->rightTurnAvalible)) return false;
    const glm::vec3& target = left ? mRail.pathController()->leftTurnPosition : mRail.pathController()->rightTurnPosition;
    if (SquaredDistance(mRail.railPosition(), target) > TurnProximitySqrDistanceMax) return false;
    mTurnIntension = iTurn;
    return true;
}

// --- Following the path ---

void RoadRunner::OnTileChanged() {
    // Runs from the rail's callback and needs the new tile to be active by then. The camera dive
    // is set for each tile, so it ends with the first tile that is no transition.
    const bool transition = mRail.activeTile()->type() == Tile::TileType::Transition;
    mSceneCamera.SetEnableCameraDive(transition);
    if (transition && mRail.pathController()) mSceneCamera.SwitchFog(mRail.pathController()->nextPendingTileset, true);
    if (const Instruction* trigger = FindInstruction(mRail.activeTile()->instructions, Instruction::Type::BroadcastTrigger)) {
        // The Type that FindInstruction matched is what makes this downcast valid.
        broadcastTrigger.Raise(static_cast<const InstructionBroadcastTrigger*>(trigger)->triggerId);
    }
}

// Books the whole step of a frame, including the part carried into the next rail, and marks it as
// boosted while the score boost runs. Nothing is recorded during the tutorial or before a session
// has statistics. Distance covered by impact inertia does not pass through here.
void RoadRunner::RecordDistance(float iStep) {
    if (!mActiveSessionStats) return;
    const TutorialController* tutorial = CommonObjects::tutorialController();
    if (tutorial && tutorial->enabled()) return;
    const PickUpManager* pickups = CommonObjects::pickupManager();
    const bool boosted = pickups && pickups->scoreBoostEnabled();
    mActiveSessionStats->Record(SessionStats::RecordTarget::Distance, iStep,
                                boosted ? SessionStats::RecordType::ScoreBoosted : SessionStats::RecordType::Normal);
}

// --- Lanes, jumps, slides ---

void RoadRunner::ProcessTouchInput(const Touch& iTouch) { mMonsterComponent->ProcessTouchInput(iTouch); }

// Routes an interpreted gesture. Under swipe control a turn gesture changes the lane, and the lane
// later picks the turn; under tilt control it asks for the turn directly.
void RoadRunner::ProcessMovementActionInput(InterpretedAction iMovementAction) {
    // Rejects values outside the known set, even for a knocked-out runner. The second switch
    // cannot do so, since its default quietly ignores the actions that need nothing.
    switch (iMovementAction) {
        case InterpretedAction::None:
        case InterpretedAction::Jump:
        case InterpretedAction::Slide:
        case InterpretedAction::TurnLeft:
        case InterpretedAction::TurnRight:
        case InterpretedAction::MutantTrtansform:
        case InterpretedAction::Debug_Suicide: break;
        default: throw ArgumentOutOfRangeError("iMovementAction");
    }
    if (mKnockedOut) return;
    const bool swipe = controlType() == Controls::Swipe;
    switch (iMovementAction) {
        case InterpretedAction::Jump: Jump(); break;
        case InterpretedAction::Slide: Slide(); break;
        case InterpretedAction::TurnLeft:
            if (swipe) {
                ProcessSwipe(SideStepOverride::Left);
            } else {
                TryTurn(RailTurn::Left);
            }
            break;
        case InterpretedAction::TurnRight:
            if (swipe) {
                ProcessSwipe(SideStepOverride::Right);
            } else {
                TryTurn(RailTurn::Right);
            }
            break;
        case InterpretedAction::MutantTrtansform: mMonsterComponent->IncrementCharge(MonsterComponent::ChargeIncrementType::Tap); break;
        case InterpretedAction::Debug_Suicide:
            if (ApplicationUtils::isDebugBuild()) Kill();
            break;
        default: break;
    }
}

void RoadRunner::ProcessSideStepMovementInput(float iUnscaledValue) {
    // A knock-out keeps the last tilt value, so later readings no longer steer the runner.
    if (!mKnockedOut) mSideStepAccelerometerInput = iUnscaledValue;
}

// A swipe away from an outer lane stops in the middle: from Left, a swipe to the right gives
// Center and the next one Right. A second swipe to the same side keeps the lane.
void RoadRunner::ProcessSwipe(SideStepOverride iSideStep) {
    if ((iSideStep == SideStepOverride::Left && mSwipeSideStepOverride == SideStepOverride::Right) ||
        (iSideStep == SideStepOverride::Right && mSwipeSideStepOverride == SideStepOverride::Left)) {
        mSwipeSideStepOverride = SideStepOverride::Center;
    } else {
        mSwipeSideStepOverride = iSideStep;
    }
}

// Moves the lateral offset towards its target, where positive is left. The step is read from the
// curve by the distance still to go and scaled by the frame time, so the pace does not hang on the
// frame rate.
void RoadRunner::UpdateSideStep(float iDeltaTime) {
    if (mBehaviourState == BehaviourState::MenuIdle) {
        mSideStepPosition = 0.0f;
        return;
    }
    // A knocked-out runner stays at its lateral place unless the centre is wanted, as after a
    // collision result with centerRunnerSidestep.
    if (mKnockedOut && mSwipeSideStepOverride != SideStepOverride::Center) return;
    float target = 0.0f;
    float factor = TiltSideStepFactor;
    if (controlType() == Controls::Swipe) {
        factor = SwipeSideStepFactor;
        if (mSwipeSideStepOverride == SideStepOverride::Left) target = RoadWidth;
        if (mSwipeSideStepOverride == SideStepOverride::Right) target = -RoadWidth;
    } else {
        // An input of 0.5 aims at half of RoadWidth to the left, and -1 at the right lane.
        target = mSideStepAccelerometerInput * RoadWidth;
    }
    const float remaining = target - mSideStepPosition;
    // Not clamped at the target: the curve makes the last steps small.
    const float move = iDeltaTime * SideStepFramesPerSecond * factor * mSideStepSmoothCurve.Evaluate(std::fabs(remaining));
    mSideStepPosition += remaining >= 0.0f ? move : -move;
}

// Starts a jump from the ground, which also ends a slide. In the air the wish goes into the single
// queue slot and runs on landing; a slide asked for later replaces it.
void RoadRunner::Jump() {
    if (mKnockedOut || mGravityState == GravityState::KnockOutFalling) return;
    if (mGravityState == GravityState::Jumping) {
        mQueuedMovementAction = MovementAction::Jump;
        return;
    }
    mGravityState = GravityState::Jumping;
    mQueuedMovementAction = MovementAction::None;
    // Once the game has run for a while, time 0 counts as long past: the slide's speed gain ends,
    // and a slide wanted on landing need not wait for SlidingRepeatMinimumTime.
    mSlideStartTime = 0.0f;
    mSliding = false;
    // Set once; gravity does the rest. UpdateGravity leaves this velocity alone because the state
    // is already Jumping.
    if (mRigidbody) mRigidbody->SetVelocity({0.0f, JumpVelocity, 0.0f});
    mJumpStartTime = gameTime();
    if (mAvatar) mAvatar->AnimateJump();
    const bool monster = isInMonsterMode();
    if (!monster && mCharacterData) SoundSystem::PlayAudioCharacterGroup(mCharacterData->soundGroup, JumpStartVoice, 1.0f);
    SoundSystem::PlayAudioClipGroup(monster ? MonsterJumpStartSound : JumpStartSound, 0.25f);
}

// On the ground a slide starts, or is queued if the last one began too recently. In the air it is
// queued for landing and, once the jump is older than SlideDiveDelay, the body is also sent down
// at SlideDiveSpeed so that the landing comes sooner.
void RoadRunner::Slide() {
    if (mGravityState == GravityState::Jumping) {
        if (gameTime() - mJumpStartTime > SlideDiveDelay && mRigidbody) mRigidbody->SetVelocity({0.0f, -SlideDiveSpeed, 0.0f});
        mQueuedMovementAction = MovementAction::Slide;
        return;
    }
    if (mGravityState == GravityState::KnockOutFalling) return;
    if (gameTime() - mSlideStartTime > SlidingRepeatMinimumTime) {
        StartSlide();
    } else {
        mQueuedMovementAction = MovementAction::Slide;
    }
}

// Also used while a slide is still running: the new start time then lengthens it by a full
// SlidingTime and starts the speed curve over.
void RoadRunner::StartSlide() {
    mSliding = true;
    mSlideStartTime = gameTime();
    SoundSystem::PlayAudioClipGroup(SlideSound, 0.1f);
    if (mAvatar) mAvatar->AnimateSlide();
}

void RoadRunner::UpdateSlide() {
    if (!mSliding) return;
    const float elapsed = gameTime() - mSlideStartTime;
    // The queue is still looked at after the slide has ended in this frame, so a long frame that
    // passes both limits does not lose a queued slide.
    if (elapsed >= SlidingTime) mSliding = false;
    if (elapsed > SlidingRepeatMinimumTime && mQueuedMovementAction == MovementAction::Slide) {
        mQueuedMovementAction = MovementAction::None;
        StartSlide();
    }
}

// Finds the landing by height rather than by a ground contact: the body is at or below the rail
// and its vertical velocity is under LandingVelocityMax. The velocity test keeps the start of a
// jump, still at rail height but rising fast, from counting as a landing.
void RoadRunner::UpdateGravity() {
    if (!mRigidbody) return;
    if (mGravityState == GravityState::Jumping) {
        const glm::vec3 body = mRigidbody->position();
        if (body.y <= mRail.railPosition().y && mRigidbody->velocity().y < LandingVelocityMax) {
            // Must be set before OnLanding: a queued Jump or Slide run there would still find
            // Jumping and only queue itself again.
            mGravityState = GravityState::OnGround;
            OnLanding();
        }
    }
    // On the ground the rail gives the height, so the speed that gravity builds up is removed each
    // frame. A queued jump has set Jumping again during OnLanding and therefore keeps its
    // velocity.
    if (mGravityState == GravityState::OnGround) mRigidbody->SetVelocity(glm::vec3(0.0f));
}

void RoadRunner::OnLanding() {
    // Saved before a queued jump or UpdateGravity overwrites it; ApplyCollisionResult reuses it
    // for a fall that begins right after the landing.
    mRigidbodyVelocityBeforeLanding = mRigidbody->velocity();
    // Taken from timeSinceLevelLoad, not from gameTime, so RecentLandingTime has to be checked
    // against the same clock.
    mLastLandingTime = Engine::Current().time().timeSinceLevelLoad();
    bool actionRan = false;
    ExecuteQueuedAction(actionRan);
    const bool monster = isInMonsterMode();
    // A queued action brings its own animation, so the run animation and the landing voice belong
    // to a plain landing only.
    if (!actionRan && !mKnockedOut) {
        if (mAvatar) {
            mAvatar->AnimateRun(false);
            mAvatar->SetRunSpeed(mSpeed);
        }
        if (!monster && mCharacterData) SoundSystem::PlayAudioCharacterGroup(mCharacterData->soundGroup, JumpEndVoice, 1.0f);
    }
    if (!mKnockedOut) SoundSystem::PlayAudioClipGroup(monster ? MonsterJumpEndSound : JumpEndSound, 1.0f);
}

void RoadRunner::ExecuteQueuedAction(bool& outActionRan) {
    const MovementAction action = mQueuedMovementAction;
    // Emptied before the action runs, because Jump and Slide may fill the slot again.
    mQueuedMovementAction = MovementAction::None;
    outActionRan = false;
    switch (action) {
        case MovementAction::Jump:
            Jump();
            outActionRan = true;
            break;
        case MovementAction::Slide:
            Slide();
            outActionRan = true;
            break;
        case MovementAction::TurnLeft:
        case MovementAction::TurnRight:
            Log::Error(std::string("ExecuteQueuedAction: Queued action is set to ") + ActionName(action) +
                       ". Only Jump and Slide are supported actions.");
            break;
        default: break;
    }
}

// Joins the parts of the position: x and z from the rail, the height from physics in the air and
// from the rail on the ground, and the side step along the lateral axis of the rail's heading.
void RoadRunner::PlaceBody() {
    if (!mRigidbody) return;
    glm::vec3 position = mRail.railPosition();
    if (mGravityState != GravityState::OnGround) position.y = mRigidbody->position().y;
    mRigidbody->transform().SetEulerAngles({0.0f, mRail.railAngle(), 0.0f});
    position += LateralAxis(mRail.railAngle()) * mSideStepPosition;
    // In the menu the body may come from far away and must not touch anything on the way. On the
    // road the swept move is wanted, since it finds obstacles that lie between the places of two
    // frames.
    if (mBehaviourState == BehaviourState::MenuIdle) {
        mRigidbody->Teleport(position);
    } else {
        mRigidbody->SetPosition(position);
    }
}

// A body at height 1.3 over a rail at 1.0 gives 0.3. The rail's own height is taken out, so slopes
// do not count as jumping.
float RoadRunner::jumpHeight() const { return mRigidbody ? mRigidbody->position().y - mRail.railPosition().y : 0.0f; }

void RoadRunner::SetSpeed(float iSpeed) {
    if (std::fabs(iSpeed - mSpeed) < 0.001f) return;
    mSpeed = iSpeed;
    if (mAvatar) mAvatar->SetRunSpeed(mSpeed);
    mPresentation.OnSpeedChanged(mSpeed);
}

bool RoadRunner::hasAutoTurn() const {
    return mDebugAutoTurn || (mActiveSessionConfig && mActiveSessionConfig->GetHasAbility(DefaultStats::Ability::AutoTurn));
}

// Read from the profile at each call, so a changed option works at once, even during a run.
// Without a profile the runner is steered by tilt.
RoadRunner::Controls RoadRunner::controlType() const {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile && profile->controlOption ? Controls::Swipe : Controls::Accelerometer;
}

// Expresses a world point relative to the avatar: its position is subtracted, then its heading
// undone. Scale plays no part.
glm::vec3 RoadRunner::InverseTransformPoint(const glm::vec3& iWorldPoint) const {
    return InverseTransformDirection(iWorldPoint - mPresentation.avatarPosition());
}

glm::vec3 RoadRunner::InverseTransformDirection(const glm::vec3& iWorldDirection) const {
    return glm::inverse(Orientation::FromEuler({0.0f, mPresentation.avatarAngle(), 0.0f})) * iWorldDirection;
}

// --- Presentation ---

void RoadRunner::InitializeShieldBoost() {
    // A shield picked up while one is active starts the full duration again.
    mShieldBoostActive = true;
    mShieldBoostTimer = 0.0f;
    mPresentation.ShowShield();
}

// The used share of the shield's time, 0 without a shield: 5 s of a 20 s boost give 0.25. Without
// a session config the duration of level 0 applies.
float RoadRunner::shieldBoostProgression() const {
    if (!mShieldBoostActive) return 0.0f;
    const int level = mActiveSessionConfig ? mActiveSessionConfig->shieldBoostLevel : 0;
    return mShieldBoostTimer / GameConfig::GetBoostDuration(level);
}

void RoadRunner::UpdateShieldBoost(float iDeltaTime) {
    if (!mShieldBoostActive) return;
    mShieldBoostTimer += iDeltaTime;
    // The monster form only hides the shield; its time runs on.
    mPresentation.SetShieldHidden(isInMonsterMode());
    if (shieldBoostProgression() >= 1.0f) EndShieldBoost(false);
}

// iBreak is true when a collision used the shield up, and false when its time ran out or Reset
// took it away.
void RoadRunner::EndShieldBoost(bool iBreak) {
    mShieldBoostActive = false;
    mPresentation.EndShield(iBreak);
}

// --- Collisions and monster mode ---

void RoadRunner::ProcessCollision(const Collision& iCollision) {
    // The rules judge a snapshot of the runner taken at this contact. No result means that neither
    // the runner nor the obstacle is changed.
    const std::optional<CollisionResult> result = mCollisionLogicComponent->ProcessCollision(GenerateCollisionRequest(&iCollision));
    if (!result) return;
    if (result->obstacle && result->obstacleResponse != Obstacle::CollisionRespounce::None) {
        result->obstacle->OnCollidedByRunner(result->obstacleResponse, iCollision);
        if (result->obstacleResponse == Obstacle::CollisionRespounce::DestroyedCollider) obstacleDestroyed.Raise();
    }
    ApplyCollisionResult(*result);
}

// A missed turn has no contact, so the request carries a null collision and no obstacle has to be
// told before the result is applied.
void RoadRunner::ProcessEndOfTileCollision() {
    ApplyCollisionResult(mCollisionLogicComponent->ProcessEndOfTileCollision(GenerateCollisionRequest(nullptr)));
}

// Stores the pointer to the contact, not a copy, so the request must not be kept beyond the call
// that handles the contact.
ProcessCollisionRequest RoadRunner::GenerateCollisionRequest(const Collision* iCollision) const {
    ProcessCollisionRequest request;
    request.collision = iCollision;
    request.runnerInMonsterMode = isInMonsterMode();
    request.runnerIsKnockedOut = mKnockedOut;
    request.runnerHasShieldBoost = mShieldBoostActive;
    request.debugImmortality = mDebugUnkillable;
    request.runnerIsSliding = mSliding;
    request.runnerIsJumping = isJumping();
    request.runnerHasBeenJumpingBeforeCollision = Engine::Current().time().timeSinceLevelLoad() - mLastLandingTime < RecentLandingTime;
    request.runnerJumpHeight = jumpHeight();
    request.runnerSidestep = mSideStepPosition;
    request.runnerTileLength = mRail.tileLength();
    request.runnerHasObstacleProtectionCharge = mObstacleProtectionCharge > 0;
    request.monsterCanFloatOverFallObstacles =
        mActiveSessionConfig && mActiveSessionConfig->GetHasAbility(DefaultStats::Ability::FloatsOverFallObstacles);
    return request;
}

// Carries out what the rules decided: records, monster and shield first, then rail movement,
// height, lane, and last knock-out and death. The fields are tested one by one, so several can act
// on one contact. Where more than one sets the vertical velocity or the lane, the later one wins.
void RoadRunner::ApplyCollisionResult(const CollisionResult& iResult) {
    using Response = Obstacle::CollisionRespounce;
    const bool destroyed = iResult.obstacleResponse == Response::DestroyedCollider;
    const bool onCar = iResult.obstacle && iResult.obstacle->genericType() == Obstacle::ObstacleType::CarObstacle;
    FxManager* effects = CommonObjects::fxManager();
    if (destroyed && mActiveSessionStats) {
        mActiveSessionStats->Record(SessionStats::RecordTarget::DestroyedObstacles, 1.0f, SessionStats::RecordType::Normal);
        if (onCar) mActiveSessionStats->Record(SessionStats::RecordTarget::DestroyedCars, 1.0f, SessionStats::RecordType::Normal);
    }
    // Comes early, so the later questions about monster mode see the state after this reset.
    if (iResult.resetMonster) mMonsterComponent->Reset(true);
    if (iResult.disableShieldBoost) {
        EndShieldBoost(true);
        if (destroyed && effects) effects->Spawn(FxBase::FxType::ShieldExplosionWave);
    }
    if (iResult.removeObstacleProtectionCharge) {
        --mObstacleProtectionCharge;
        if (destroyed && effects) effects->Spawn(FxBase::FxType::ShieldExplosionWave);
    }
    switch (iResult.movementStateOverride) {
        // A Stopped result does not halt the runner on the spot: it gets a fixed forward push, and
        // UpdateRailMovementInertia sets Stopped when that is spent. The two inertia results scale
        // with speed instead: speed 6 and multiplier 0.5 give a push of 3.
        case RailMovementState::Stopped:
            mRailMovementState = RailMovementState::ImpactInertiaFront;
            mImpactInertia = StoppedImpactInertia * iResult.inertialMultiplier;
            break;
        case RailMovementState::ImpactInertiaBack:
        case RailMovementState::ImpactInertiaFront:
            mRailMovementState = iResult.movementStateOverride;
            mImpactInertia = mSpeed * iResult.inertialMultiplier;
            break;
        // Any other value, Running included, keeps the present movement.
        default: break;
    }
    if (iResult.animateAvatar != CharacterAvatar::DeadAnimationType::None && mAvatar) mAvatar->AnimateDead(iResult.animateAvatar);
    if (iResult.animateMonsterFallNegation) {
        // The throw needs the state Jumping: on the ground UpdateGravity would clear the velocity
        // at once, and only from Jumping is the next landing found.
        mGravityState = GravityState::Jumping;
        if (mRigidbody) mRigidbody->SetVelocity({0.0f, MonsterFallNegationVelocity, 0.0f});
        if (effects) effects->Spawn(FxBase::FxType::ShieldExplosionWave);
    }
    if (iResult.animateBarrierJump) {
        mGravityState = GravityState::Jumping;
        // Throws the runner up at 3 plus a random part of up to 1.
        if (mRigidbody) mRigidbody->SetVelocity({0.0f, BarrierJumpVelocity + Random::Shared().Range(0.0f, 1.0f), 0.0f});
    }
    if (iResult.enableKnockOutFalling) {
        // UpdateGravity looks for no landing in this state, so the body can sink below the rail,
        // and Jump and Slide refuse to act.
        mGravityState = GravityState::KnockOutFalling;
        if (mRigidbody) {
            // The landing has set the velocity to zero, so a fall within 0.1 s of it takes up 60%
            // of the saved one: -4 becomes -2.4.
            if (Engine::Current().time().timeSinceLevelLoad() - mLastLandingTime < RecentLandingTime) {
                mRigidbody->SetVelocity(mRigidbodyVelocityBeforeLanding * 0.6f);
            }
            glm::vec3 velocity = mRigidbody->velocity();
            // A body still on its way up is turned downwards at 1 so that the fall starts now; x
            // and z keep their values.
            if (velocity.y > 0.0f) mRigidbody->SetVelocity({velocity.x, -1.0f, velocity.z});
        }
    }
    // Only a runner in the air bounces. The state stays Jumping, so the landing after the bounce
    // is found as usual.
    if (iResult.animateObstacleBounce && mGravityState == GravityState::Jumping) {
        if (mRigidbody) mRigidbody->SetVelocity({0.0f, ObstacleBounceVelocity, 0.0f});
        SoundSystem::PlayAudioClipGroup(SlideSound, 0.1f);
        if (mAvatar) mAvatar->AnimateJump();
        if (onCar && mActiveSessionStats) {
            mActiveSessionStats->Record(SessionStats::RecordTarget::BounceOffCar, 1.0f, SessionStats::RecordType::Normal);
        }
        SoundSystem::PlayAudioClipGroup(JumpEndSound, 1.0f);
    }
    if (iResult.animateMonsterPunch && isInMonsterMode() && mAvatar) mAvatar->AnimateMonsterPunch();
    if (iResult.sideStepOverride != SideStepOverride::None) {
        mSwipeSideStepOverride = iResult.sideStepOverride;
        mSideStepOverrideFinalizationAction = [this] {
            if (mAvatar) mAvatar->AnimateSlip();
        };
    }
    // Follows the override above, so the centre wins when a result asks for both. It also lets a
    // knocked-out runner go on moving sideways in UpdateSideStep.
    if (iResult.centerRunnerSidestep) mSwipeSideStepOverride = SideStepOverride::Center;
    if (iResult.knockOutRunner) {
        mSceneCamera.AnimateCameraShake(1.0f);
        mSceneCamera.SetState(SceneCamera::State::KnockedOut);
        // The run does not end here: UpdateBehaviour counts the time from now on and enters Dead
        // later, while input is ignored.
        mKnockedOut = true;
        if (isInMonsterMode()) {
            SoundSystem::PlayAudioClipGroup(MonsterFallSound, 1.0f);
        } else if (mCharacterData && iResult.animateAvatar == CharacterAvatar::DeadAnimationType::Fall) {
            SoundSystem::PlayAudioCharacterGroup(mCharacterData->soundGroup, DeathFallVoice, 1.0f);
        } else {
            if (mCharacterData) SoundSystem::PlayAudioCharacterGroup(mCharacterData->soundGroup, DeathVoice, 1.0f);
            SoundSystem::PlayAudioClipGroup(HitSound, 1.0f);
        }
    }
    // Skips the wait after a knock-out. The test keeps runnerDied from being raised again for a
    // runner already dead.
    if (iResult.forceInstantDeath && mBehaviourState != BehaviourState::Dead) EnterBehaviourState(BehaviourState::Dead);
}

// Acts only when the mode ends, on obstacles within ObstacleDestroyDistanceOnMutation of the rail
// point.
void RoadRunner::OnMonsterModeChange(bool iMonsterMode) {
    // The monster leaves no obstacle standing around the runner.
    if (!iMonsterMode) Obstacle::DestroyObstaclesInProximity(mRail.railPosition(), ObstacleDestroyDistanceOnMutation);
}

void RoadRunner::TransformInToMonster() { mMonsterComponent->TryTransformInToMonster(); }

void RoadRunner::OnCoinPickup(int iValue) { mMonsterComponent->OnCoinPickup(iValue); }

}  // namespace grim
