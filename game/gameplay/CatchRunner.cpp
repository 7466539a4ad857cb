/*
 * Moves the chased character along the road ahead of the runner and lays the pick-ups he passes.
 * While he runs or flies from a punch, his place follows from one number, distanceFromRunner: the
 * status code changes it, and the road is sampled that far beyond the runner's own rail point.
 * Entering a tile picks a lane and may queue a jump or slide, which fires once he reaches its rail
 * length. Each Update settles rail position, side step and jump height before the avatar is
 * placed, and shadow and scale come last. Events from the road and from monster mode can also
 * hide, place or wake him between updates.
 */
#include "game/gameplay/CatchRunner.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/CurveConfig.h"
#include "game/world/Database.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/AvatarShadow.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/CharacterDatabase.h"
#include "game/player/ShopManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/BezierCurve.h"
#include "game/world/MenuEnvironment.h"
#include "game/world/MenuSetData.h"
#include "game/world/Tile.h"

namespace grim {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// Made once, so playing them allocates nothing.
const std::string ShoutSound = "CoinSpawnerShout_0";
const std::string CapturedSound = "CatchCapturedByMonster";

// Takes the number of a side-step position or of a pick-up's lane, so both must count 0 for left
// and 2 for right. Any other number gives the middle.
float LaneOffsetOf(int iLane) {
    switch (iLane) {
        case 0: return CatchRunner::LaneOffset;
        case 2: return -CatchRunner::LaneOffset;
        default: return 0.0f;
    }
}

// A curve that cannot be loaded becomes a default-constructed one, so the members are usable
// without a check.
AnimationCurve LoadCurve(const char* iLocation) {
    std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(iLocation);
    return curve ? *curve : AnimationCurve();
}

bool HasMilestone(const Tile& iTile) { return FindInstruction(iTile.instructions, Instruction::Type::MileStonePickup) != nullptr; }

}  // namespace

CatchRunner::CatchRunner(RoadBuilder& iPathController, RoadRunner& iRunnerController, PickUpManager& iPickupManager)
    : mPathController(iPathController),
      mRunnerController(iRunnerController),
      mPickUpManager(iPickupManager),
      mJumpingAnimationCurve(LoadCurve(JumpConfigLocation)),
      mPunchJumpingAnimationCurve(LoadCurve(PunchJumpConfigLocation)),
      MenuRunPositionBlendAnimation(LoadCurve(MenuRunPositionBlendLocation)) {
    // The three handlers capture this and must not outlive the object, so the subscriptions are
    // kept as members.
    mPathHeadCutedSubscription = mPathController.PathHeadCuted.Add([this](RoadBuilder::RailTurn) { OnPathHeadCuted(); });
    mTileBuildedSubscription = mPathController.TileBuilded.Add(
        [this](Tile* iTile, BezierCurve* iRail, const PickupSpawnArray&, int iIndex) { OnTileBuilded(iTile, iRail, iIndex); });
    mMonsterModeSubscription =
        mRunnerController.monsterComponent().OnMonsterModeChange.Add([this](bool iMonsterMode) { OnMonsterModeChange(iMonsterMode); });
    // The avatar arrives as its base type. Ownership passes to mAvatar only after the cast
    // succeeds, and release comes before reset so that there are never two owners. An avatar of
    // another type is destroyed and mAvatar stays null, which is why its uses are guarded.
    std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar(AvatarName);
    if (auto* catchAvatar = dynamic_cast<CatchAvatar*>(avatar.get())) {
        avatar.release();
        mAvatar.reset(catchAvatar);
    } else if (avatar) {
        avatar->Destroy();
    }
    mShadow = AvatarShadow::Create();
    if (mShadow) mShadowObject = OwnedSceneObject(mShadow->sceneObject().ref());
}

CatchRunner::~CatchRunner() {
    if (mAvatar) mAvatar->Destroy();
}

// Without a model this falls back to the position PlaceAvatar works out by itself, so distances
// and pick-up animations still have a point to use.
glm::vec3 CatchRunner::avatarPosition() const { return mAvatar ? mAvatar->transform().position() : mAvatarPosition; }

float CatchRunner::gameTime() const { return Engine::Current().time().timeSinceLevelLoad(); }

bool CatchRunner::runnerHasRail() const { return mRunnerController.activeRail() != nullptr; }

// Setting the current status again does nothing, so the entry effects run only on a real change.
void CatchRunner::SetStatus(Status iStatus) {
    if (iStatus == mStatus) return;
    // Stored before the entry code runs: on hiding, that code lays pick-ups through SpawnPickUp,
    // which must already see Hidden to place them without animation.
    mStatus = iStatus;
    EnterStatus(iStatus);
}

void CatchRunner::EnterStatus(Status iStatus) {
    switch (iStatus) {
        case Status::Running:
            mTurnIntension = RoadBuilder::RailTurn::None;
            // Entering Running overwrites the distance, so a caller that wants another one must
            // set it after SetStatus, as StartRun, UpdateWaitingState and OnMonsterModeChange do.
            distanceFromRunner = InitialDistanceFromRunner;
            if (mAvatar) {
                mAvatar->SetEnable(true);
                mAvatar->AnimateRun(false);
            }
            mTargetAvatarScale = RunAvatarScale;
            break;
        case Status::Hidden:
            if (mAvatar) mAvatar->SetEnable(false);
            mJumpValue = 0.0f;
            // Once hidden he no longer walks over the pick-ups, so those up to the path head are
            // laid now; OnTileBuilded takes care of tiles added later.
            DropAllUpTo(mPathController.pathHeadIndex());
            mTargetAvatarScale = RunAvatarScale;
            break;
        case Status::Waiting:
            if (mAvatar) {
                mAvatar->SetEnable(true);
                mAvatar->AnimateRest();
            }
            mTargetAvatarScale = RunAvatarScale;
            break;
        case Status::MenuIdle: {
            const MenuEnvironment* menu = CommonObjects::menuEnvironment();
            const MenuSetData* setData = menu ? menu->menuSetData() : nullptr;
            if (mAvatar) {
                mAvatar->SetEnable(true);
                mAvatar->ResetAnimationStates();
                if (setData) mAvatar->SetScale(setData->CatchCharacterScale);
                mAvatar->ResetAnimationStates();
                mAvatar->SetAwakePose();
            }
            mSideStepPosition = 0.0f;
            mSideStepAngleModifier = 0.0f;
            break;
        }
        case Status::PunchFlying:
            mTargetAvatarScale = RunAvatarScale;
            if (mAvatar) mAvatar->AnimatePunchFly();
            mPunchJumpAnimation = 0.0f;
            break;
        case Status::RunnerMocking:
            mTargetAvatarScale = RunAvatarScale;
            if (mAvatar) mAvatar->AnimateMocking();
            break;
    }
}

void CatchRunner::AnimateMenuIdle() { SetStatus(Status::MenuIdle); }

// Writes mStatus directly, so the entry code of Hidden does not run and no pick-ups are laid.
// StartRun depends on this value: its SetStatus(Running) then counts as a change even if he was
// running before.
void CatchRunner::Reset() {
    mQueuedActions.clear();
    mJumpValue = 0.0f;
    mJumpingAnimationActive = false;
    mStatus = Status::Hidden;
    mTurnIntension = RoadBuilder::RailTurn::None;
    // Tile 0 is not caught up: its pick-ups drop only while he is on it.
    mLastSpawnProcessedTile = 1;
    mLastSpawnRequestedTile = 0;
    // With no active tile, the first one he meets counts as new in MoveOnRail and gets its lane
    // and actions.
    mActiveTile = nullptr;
    mWaitingTile = nullptr;
    mWaitingRail = nullptr;
    mPendingMilestone.reset();
    if (mAvatar) mAvatar->ResetAnimationStates();
}

// With blending he keeps the initial distance and PlaceAvatar leads him over from his menu place;
// without it he starts 1.5 ahead of the runner.
void CatchRunner::StartRun(const std::shared_ptr<SessionStats>& iSessionStats, bool iBlendMenuPositionStart) {
    Reset();
    mSessionStats = iSessionStats;
    SetStatus(Status::Running);
    if (iBlendMenuPositionStart) {
        mBlendRailPositionWithMenuPosition = true;
        mBlendRailPositionWithMenuPositionTime = 0.0f;
    } else {
        distanceFromRunner = 1.5f;
    }
}

void CatchRunner::Update(float iDeltaTime) {
    UpdateRailMovement(iDeltaTime);
    UpdateSideStep(iDeltaTime);
    UpdateJumpAnimation(iDeltaTime);
    PlaceAvatar(iDeltaTime);
    UpdateShadow();
    UpdateTileShadow(iDeltaTime);
    UpdateScale(iDeltaTime);
}

void CatchRunner::UpdateRailMovement(float iDeltaTime) {
    // The side is drawn once and kept until Running is entered again or Reset clears it, so he
    // does not waver while the turn is pending. OnTileChanged reads it to choose his lane on a
    // turn tile.
    if (mPathController.turnPending && mTurnIntension == RoadBuilder::RailTurn::None) {
        const bool left = mPathController.leftTurnAvalible;
        const bool right = mPathController.rightTurnAvalible;
        if (left && right) {
            mTurnIntension = Random::Shared().Range(0, 2) == 0 ? RoadBuilder::RailTurn::Left : RoadBuilder::RailTurn::Right;
        } else if (left) {
            mTurnIntension = RoadBuilder::RailTurn::Left;
        } else if (right) {
            mTurnIntension = RoadBuilder::RailTurn::Right;
        } else {
            Log::Info("Road runner: Unable to decide autoturn");
        }
    }
    switch (mStatus) {
        case Status::Running: UpdateRunningState(iDeltaTime); break;
        case Status::Waiting: UpdateWaitingState(iDeltaTime); break;
        case Status::MenuIdle: UpdateMenuIdleState(); break;
        case Status::PunchFlying: UpdatePunchFlyingState(iDeltaTime); break;
        case Status::RunnerMocking: UpdateMockingState(iDeltaTime); break;
        case Status::Hidden: break;
    }
}

// The pointers are cleared first, so a lookup that finds nothing returns false; length and index
// count only when the result is true. Callers check runnerHasRail beforehand, because the runner's
// active rail is passed on as it is.
bool CatchRunner::SampleAhead(Tile*& outTile, BezierCurve*& outRail, float& outLength, int& outIndex, bool& outOutOfBounds) const {
    outTile = nullptr;
    outRail = nullptr;
    mPathController.GetTileAtDistanceFrom(mRunnerController.tileIndex(), mRunnerController.activeRail(), mRunnerController.tileLength(),
                                          distanceFromRunner, outTile, outRail, outLength, outIndex, outOutOfBounds);
    return outTile && outRail;
}

void CatchRunner::UpdateRunningState(float iDeltaTime) {
    if (!runnerHasRail()) return;
    float rate = SeparationSpeed;
    if (mRunnerController.isInMonsterMode()) {
        // In monster mode he is drawn towards a target distance, more gently within one unit of
        // it. A gap of -0.4 gives -0.4 times SeparationSpeed, a gap of -3 the full
        // -SeparationSpeed. The runner's speed-up is then subtracted on top, which lets the runner
        // gain on him.
        const float gap = TargetDistanceWhenInMonsterMode - distanceFromRunner;
        const float sign = gap > 0.0f ? 1.0f : -1.0f;
        const float magnitude = gap == 0.0f ? 1.0f : std::min(std::abs(gap), 1.0f);
        rate = sign * SeparationSpeed * magnitude - MaxMonsterCatchUpSpeed * mRunnerController.monsterComponent().speedUpEffect();
    }
    // A knocked-out runner overrides both rates above. Mocking waits until a jump has ended,
    // because PlaceAvatar stops moving him in that status and he would hang in the air.
    if (mRunnerController.knockedOut()) {
        rate = 2.75f;
        if (!mJumpingAnimationActive && distanceFromRunner > MinDistanceFromRunner && distanceFromRunner <= MaxDistanceForMockingState &&
            mStatus != Status::RunnerMocking) {
            SetStatus(Status::RunnerMocking);
        }
    }
    distanceFromRunner += rate * iDeltaTime;
    // Runner speed 6 gives 4.8, while 3 is raised to 4 and 10 is held at 6.
    if (mAvatar) mAvatar->SetRunSpeed(Mathf::Clamp(mRunnerController.speed() * 0.8f, 4.0f, 6.0f));
    if (const TutorialController* tutorial = CommonObjects::tutorialController(); tutorial && tutorial->catchSeparationOverride()) {
        // Replaces the distance just computed, so the rate has no effect while the tutorial holds
        // him; the minimum below still applies.
        distanceFromRunner = tutorial->catchSeparationOverrideDistance();
    }
    distanceFromRunner = std::max(distanceFromRunner, MinDistanceFromRunner);

    Tile* tile = nullptr;
    BezierCurve* rail = nullptr;
    float length = 0.0f;
    int index = 0;
    bool outOfBounds = false;
    if (!SampleAhead(tile, rail, length, index, outOfBounds)) return;
    // Must come first: entering a tile here may queue the action that ProcessQueuedActions looks
    // for, and SpawnPickUp measures from the rail position set here.
    MoveOnRail(*tile, *rail, length, iDeltaTime);
    ProcessQueuedActions(length, index);
    ProcessPickUpSpawns(length, index);
    if (mAvatar) mAvatar->SetRenderingEnable(!outOfBounds);

    if (mPendingMilestone && mPendingMilestone->tile == tile && mPendingMilestone->railLength <= length) {
        // The wait starts before the pick-ups are laid. The waiting state lays none itself, so the
        // rest of this tile has to be dropped now.
        if (mActiveTile) StartWaiting(*mActiveTile, length, mActiveTile->pathIndex);
        DropAllUpTo(index);
        mPendingMilestone.reset();
    } else if (distanceFromRunner >= HideDistance) {
        Hide();
    } else if (mStatus == Status::Running && mRunnerController.isInMonsterMode() && distanceFromRunner < CaptureDistance) {
        // The condition tests the status again because the knocked-out branch may have switched to
        // mocking earlier in this same call.
        Capture();
    }
}

// Pins him to one length on the tile's main rail; UpdateWaitingState holds him there until the
// runner comes close.
void CatchRunner::StartWaiting(Tile& iTile, float iLength, int iPathIndex) {
    mWaitingTile = &iTile;
    mWaitingRail = iTile.mainRail.get();
    mWaitingIndex = iPathIndex;
    mWaitingTileLength = iLength;
    SetStatus(Status::Waiting);
}

void CatchRunner::UpdateWaitingState(float iDeltaTime) {
    if (mWaitingTile && mWaitingRail) MoveOnRail(*mWaitingTile, *mWaitingRail, mWaitingTileLength, iDeltaTime);
    // Measured in a straight line between the two rail points, since distanceFromRunner is not
    // updated while he waits. It is therefore stale when he sets off, and is set to 2 below.
    if (glm::length(mRailPosition - mRunnerController.railPosition()) >= WaitingBreakDistance) return;
    SoundSystem::PlayAudioClipGroup(ShoutSound, 0.2f);
    SetStatus(Status::Running);
    distanceFromRunner = 2.0f;
}

void CatchRunner::UpdateMenuIdleState() {
    // Forgetting the tile makes the first one of the next run count as new and keeps tile shadows
    // off him in the menu.
    mActiveTile = nullptr;
    const MenuEnvironment* menu = CommonObjects::menuEnvironment();
    const MenuSetData* setData = menu ? menu->menuSetData() : nullptr;
    if (!setData) {
        Log::Info("CatchRunner: UpdateMenuIdleState unable to het MenuSetData to apply character position!");
        return;
    }
    mSideStepPosition = 0.0f;
    // The menu place is fed in as if it were a rail point and rail angle, so PlaceAvatar needs no
    // menu case of its own.
    mRailPosition = setData->CatchCharacterLocation;
    mRailAngle = setData->CatchCharacterRotation;
}

// Carries him off at ten times the usual separation speed until he is far enough to hide. Queued
// jumps and slides are not processed here, and the height comes from the punch curve, read by
// seconds since the punch. Pick-ups are still laid on the way.
void CatchRunner::UpdatePunchFlyingState(float iDeltaTime) {
    if (!runnerHasRail()) return;
    distanceFromRunner = std::max(distanceFromRunner + SeparationSpeed * 10.0f * iDeltaTime, MinDistanceFromRunner);
    Tile* tile = nullptr;
    BezierCurve* rail = nullptr;
    float length = 0.0f;
    int index = 0;
    bool outOfBounds = false;
    if (SampleAhead(tile, rail, length, index, outOfBounds)) {
        MoveOnRail(*tile, *rail, length, iDeltaTime);
        ProcessPickUpSpawns(length, index);
        if (mAvatar) mAvatar->SetRenderingEnable(!outOfBounds);
    }
    mPunchJumpAnimation += iDeltaTime;
    mJumpValue = mPunchJumpingAnimationCurve.Evaluate(mPunchJumpAnimation);
    if (distanceFromRunner >= HideDistance) Hide();
}

void CatchRunner::UpdateMockingState(float iDeltaTime) {
    if (!mAvatar) return;
    const glm::vec3 runner = mRunnerController.avatarPosition();
    const glm::vec3 own = avatarPosition();
    // The model looks along +x at yaw 0, hence the 90 degrees taken off: a runner straight along
    // +x gives 90 - 90 = 0, one along +z gives 0 - 90 = -90.
    const float target = std::atan2(runner.x - own.x, runner.z - own.z) * Mathf::Rad2Deg - 90.0f;
    Transform& root = mAvatar->transform();
    const float yaw = Mathf::LerpAngle(root.eulerAngles().y, target, 12.0f * 0.3f * iDeltaTime);
    root.SetEulerAngles({0.0f, yaw, 0.0f});
}

// The position jumps to the rail point at once, while the angle is eased: at 60 updates a second
// it closes a fifth of the difference each time, and with a zero time step it stays as it was.
// OnTileChanged runs only when the tile differs from the last one.
void CatchRunner::MoveOnRail(Tile& iTile, const BezierCurve& iRail, float iLength, float iDeltaTime) {
    float angle = 0.0f;
    mRailPosition = iTile.TransformRail(iRail, iLength, angle);
    mRailAngle = Mathf::LerpAngle(mRailAngle, angle, 12.0f * iDeltaTime);
    if (&iTile == mActiveTile) return;
    mActiveTile = &iTile;
    mActiveTileIsRoadSet = iTile.Set.find("QV Road") != std::string::npos;
    OnTileChanged(iTile);
}

void CatchRunner::OnTileChanged(Tile& iTile) {
    if (mStatus == Status::PunchFlying || iTile.type() == Tile::TileType::MenuEnviroment || iTile.isMenuEnviroment) {
        mTargetSideStepPosition = SideStepPosition::Middle;
        return;
    }
    if (iTile.type() == Tile::TileType::Turn) {
        mTargetSideStepPosition = mTurnIntension == RoadBuilder::RailTurn::Left ? SideStepPosition::Left : SideStepPosition::Right;
        return;
    }
    const BezierCurve* mainRail = iTile.mainRail.get();
    // A running character gets a stop to reach later, just past the middle of the rail: on a rail
    // of length 10 at 5.6. A hidden one is put there directly, at 5.7, and waits.
    if (HasMilestone(iTile) && distanceFromRunner > 3.0f && !mRunnerController.isInMonsterMode() && mainRail) {
        mTargetSideStepPosition = SideStepPosition::Middle;
        if (mStatus == Status::Hidden) {
            StartWaiting(iTile, mainRail->length() * 0.5f + 0.7f, iTile.pathIndex);
            float angle = 0.0f;
            // MoveOnRail has eased the angle and used another length, so both are set outright for
            // a character who appears here from nowhere.
            mRailPosition = iTile.TransformRail(*mainRail, mWaitingTileLength, angle);
            mRailAngle = angle;
            // Places him before the pick-ups are laid, because those near him are animated from
            // the avatar's position.
            PlaceAvatar(0.0f);
            DropAllUpTo(iTile.pathIndex);
        } else if (mStatus == Status::Running) {
            mPendingMilestone = PendingMilestoneStop{mainRail->length() * 0.5f + 0.6f, &iTile};
        }
    }
    if (iTile.type() == Tile::TileType::Obsticle) {
        SolveObstacleTile(iTile);
    } else if (Random::Shared().Range(0, 2) == 0) {
        // On a plain tile he returns to the middle about half the time and otherwise keeps his
        // lane.
        mTargetSideStepPosition = SideStepPosition::Middle;
    }
}

void CatchRunner::SolveObstacleTile(const Tile& iTile) {
    using Config = Tile::ObstacleConfiguration;
    // Lanes the tile does not describe count as free.
    auto config = [&](int iLane) {
        return static_cast<size_t>(iLane) < iTile.obstacleConfiguration.size() ? iTile.obstacleConfiguration[static_cast<size_t>(iLane)]
                                                                                : Config::Free;
    };
    // Leaving here is essential: with no passable lane the random draw below would never end.
    if (config(0) == Config::JumpBlocked && config(1) == Config::JumpBlocked && config(2) == Config::JumpBlocked) {
        Log::Info("Catch Runner: Unable to solve tile (" + iTile.tileName() + " " + std::to_string(iTile.pathIndex) + ") movement.");
        return;
    }
    // A lane that must be jumped over is used only if no lane is better. Fall, Free, JumpBlocked
    // leaves lane 1 alone, while Fall, JumpBlocked, Fall allows lanes 0 and 2. As three
    // JumpBlocked lanes are ruled out above, at least one lane always passes.
    bool allBlocked = true;
    for (int lane = 0; lane < 3; ++lane) allBlocked = allBlocked && (config(lane) == Config::Fall || config(lane) == Config::JumpBlocked);
    auto passable = [&](int iLane) { return config(iLane) != Config::JumpBlocked && (allBlocked || config(iLane) != Config::Fall); };
    int lane = Random::Shared().Range(0, 3);
    while (!passable(lane)) lane = Random::Shared().Range(0, 3);

    // The drawn lane gives way to the last recorded car. From the middle he goes to the side
    // opposite its lane if that is passable; from a side lane he stays put within two seconds of
    // the car, so that he does not swing back in front of it.
    const int current = static_cast<int>(mTargetSideStepPosition);
    if (mTargetSideStepPosition == SideStepPosition::Middle) {
        if (mCarLaneBlock == CarObstacle::Lane::Right && passable(0)) lane = 0;
        if (mCarLaneBlock == CarObstacle::Lane::Left && passable(2)) lane = 2;
    } else if (gameTime() - mCarLaneBlockTimestamp < 2.0f && passable(current)) {
        lane = current;
    }

    // This runs as he enters the tile, before he is at the obstacle, so the move is queued with
    // the rail length at which it is due.
    const float railLength = iTile.obstacleStartPoint + ObstacleDistanceJumpOffset;
    switch (config(lane)) {
        case Config::RunBlocked:
        case Config::Fall: mQueuedActions.push({QueuedAction::MovementAction::Jump, iTile.pathIndex, railLength}); break;
        case Config::Slide: mQueuedActions.push({QueuedAction::MovementAction::Slide, iTile.pathIndex, railLength}); break;
        default: break;
    }
    mTargetSideStepPosition = static_cast<SideStepPosition>(lane);
}

// Looks only at the front entry and performs at most one move per call, so entries must be queued
// in path order. An entry whose tile he has already left is dropped without being played.
void CatchRunner::ProcessQueuedActions(float iLength, int iPathIndex) {
    if (mQueuedActions.empty()) return;
    const QueuedAction& action = mQueuedActions.front();
    if (action.tileIndex < iPathIndex) {
        mQueuedActions.pop();
        return;
    }
    if (action.tileIndex != iPathIndex || iLength < action.railLength) return;
    const QueuedAction::MovementAction movement = mQueuedActions.pop().action;
    if (movement == QueuedAction::MovementAction::Jump) {
        Jump();
    } else {
        Slide();
    }
}

// A jump asked for in the second half of another one mirrors the time: at 0.8 it goes on from 0.2,
// so on a curve symmetrical about 0.5 he rises again from the same height. Otherwise the jump
// starts from the beginning.
void CatchRunner::Jump() {
    if (mJumpingAnimationActive && mJumpingAnimationTime > 0.5f) {
        mJumpingAnimationTime = 1.0f - mJumpingAnimationTime;
    } else {
        mJumpingAnimationActive = true;
        mJumpingAnimationTime = 0.0f;
    }
    if (mAvatar) mAvatar->AnimateJump();
}

void CatchRunner::Slide() {
    if (mAvatar) mAvatar->AnimateSlide();
}

void CatchRunner::UpdateSideStep(float iDeltaTime) {
    if (mStatus == Status::MenuIdle || mStatus == Status::RunnerMocking) return;
    const float target = LaneOffsetOf(static_cast<int>(mTargetSideStepPosition));
    const float gap = std::abs(target - mSideStepPosition);
    float step = SideStepSpeed * iDeltaTime * (mActiveTileIsRoadSet ? 1.5f : 1.0f);
    // Limits the step to what is left, so a long frame cannot carry him past the lane.
    step = std::min(step, gap);
    // Gaps up to 0.04 are left as they are, which keeps him from trembling around the target.
    // While he moves he leans into the step, and once there he straightens at twice the easing
    // rate.
    if (gap > 0.04f) {
        const bool growing = target > mSideStepPosition;
        mSideStepPosition += growing ? step : -step;
        mSideStepAngleModifier =
            Mathf::Lerp(mSideStepAngleModifier, growing ? -SideStepAnglePower : SideStepAnglePower, 12.0f * iDeltaTime / 2.0f);
    } else {
        mSideStepAngleModifier = Mathf::Lerp(mSideStepAngleModifier, 0.0f, 12.0f * iDeltaTime);
    }
}

void CatchRunner::UpdateJumpAnimation(float iDeltaTime) {
    // During a punch flight mJumpValue belongs to UpdatePunchFlyingState and must not be
    // overwritten here.
    if (!mJumpingAnimationActive || mStatus == Status::PunchFlying) return;
    // The curve is read from 0 to 1, so at this rate a jump lasts two thirds of a second.
    mJumpingAnimationTime += 1.5f * iDeltaTime;
    mJumpValue = mJumpingAnimationCurve.Evaluate(mJumpingAnimationTime);
    if (mJumpingAnimationTime < 1.0f) return;
    mJumpValue = 0.0f;
    mJumpingAnimationActive = false;
    if (mStatus != Status::RunnerMocking && mAvatar) mAvatar->AnimateRun(false);
}

void CatchRunner::PlaceAvatar(float iDeltaTime) {
    if (mStatus == Status::RunnerMocking) return;
    glm::vec3 point = mRailPosition + glm::vec3(0.0f, mJumpValue, 0.0f);
    if (mBlendRailPositionWithMenuPosition) {
        // The time runs on even without menu data, so the blend ends after one second in either
        // case.
        mBlendRailPositionWithMenuPositionTime += iDeltaTime;
        const MenuEnvironment* menu = CommonObjects::menuEnvironment();
        if (const MenuSetData* setData = menu ? menu->menuSetData() : nullptr) {
            point = Mathf::Lerp(setData->CatchCharacterLocation, point,
                                MenuRunPositionBlendAnimation.Evaluate(mBlendRailPositionWithMenuPositionTime));
        }
        if (mBlendRailPositionWithMenuPositionTime > 1.0f) mBlendRailPositionWithMenuPosition = false;
    }
    // Shifted along his own z axis (the left lane is +z) as he still stands, then turned.
    const float radians = mPlacedYaw * Mathf::Deg2Rad;
    // The same shift as the one given to the model below, worked out without it: yaw 0 moves him
    // along +z, yaw 90 along +x. The two must stay alike, since avatarPosition may return either.
    mAvatarPosition = point + glm::vec3(std::sin(radians), 0.0f, std::cos(radians)) * mSideStepPosition;
    mPlacedYaw = mRailAngle + mSideStepAngleModifier;
    if (!mAvatar) return;
    Transform& root = mAvatar->transform();
    root.SetPosition(point);
    root.SetPosition(point + root.TransformDirection({0.0f, 0.0f, 1.0f}) * mSideStepPosition);
    root.SetEulerAngles({0.0f, mPlacedYaw, 0.0f});
}

// The shadow stays at rail height, raised by 0.02, while its alpha follows the avatar's height
// above the rail. While he is hidden that height is fixed at 20 and the shadow is not moved.
void CatchRunner::UpdateShadow() {
    if (!mAvatar || !mShadow) return;
    if (mStatus == Status::Hidden) {
        mShadow->UpdateShadowAlpha(20.0f);
        return;
    }
    const glm::vec3 avatar = avatarPosition();
    mShadow->SetPosition({avatar.x, mRailPosition.y + 0.02f, avatar.z});
    mShadow->UpdateShadowAlpha(avatar.y - mRailPosition.y + 0.1f);
}

void CatchRunner::UpdateTileShadow(float iDeltaTime) {
    if (!mAvatar) return;
    mInTileShadowValue = Mathf::Lerp(mInTileShadowValue, mInTileShadow ? 1.0f : 0.0f, 10.0f * iDeltaTime);
    mAvatar->ApplyShadow(mInTileShadowValue);
    // Sampled after the value was applied, so a change of shadow begins to show on the next call.
    mInTileShadow = mActiveTile && mActiveTile->PositionIsAffectedByShadow(avatarPosition());
}

void CatchRunner::UpdateScale(float iDeltaTime) {
    if (!mAvatar || mStatus == Status::MenuIdle) return;
    const float scale = mAvatar->scale();
    // Scale only grows, by 0.1 a second: from 0.8 to a target of 1 takes two seconds. A larger
    // avatar is left as it is.
    if (mTargetAvatarScale > scale) mAvatar->SetScale(std::min(scale + 0.1f * iDeltaTime, mTargetAvatarScale));
}

void CatchRunner::Capture() {
    SetStatus(Status::PunchFlying);
    SoundSystem::PlayAudioClipGroup(CapturedSound, 1.0f);
    // Kept in a slot of their own, so the callback holds no copy and the capture allocates nothing.
    const size_t slot = mNextCaptureReward;
    // The slots are used in a ring, so a reward still pending keeps its entry until the ring comes
    // round to it.
    mNextCaptureReward = (mNextCaptureReward + 1) % mCaptureRewards.size();
    CaptureReward& captured = mCaptureRewards[slot];
    // Set and loop are noted at the moment of capture, because the active tile may be another one
    // when the callback runs. The name must be stored first, as the loop count is looked up with
    // it.
    captured.setName = mActiveTile ? mActiveTile->Set : std::string();
    captured.setLoop = mPathController.GetSetLoopCount(captured.setName);
    auto reward = [this, slot]() { ShopManager::RewardVezoCapture(mCaptureRewards[slot].setName, mCaptureRewards[slot].setLoop); };
    if (FxManager* effects = CommonObjects::fxManager()) {
        effects->Spawn(FxBase::FxType::VezoBag, reward);
    } else {
        reward();
    }
    if (mSessionStats) ++mSessionStats->vezoCatch;
    OnCapturedByMonsterEvent.Raise();
}

void CatchRunner::Hide() { SetStatus(Status::Hidden); }

// First empties the tiles before iPathIndex that are not yet done, then lays those on the current
// tile that he has passed. The pair's nextSpawnIndex remembers how far each tile has come, so
// repeated calls lay nothing twice. An earlier tile that cannot be fetched is skipped for good.
void CatchRunner::ProcessPickUpSpawns(float iLength, int iPathIndex) {
    mLastSpawnRequestedTile = iPathIndex;
    for (; mLastSpawnProcessedTile < iPathIndex; ++mLastSpawnProcessedTile) {
        QueueTilePath::TileRailPair* pair = nullptr;
        if (mPathController.GetTilePair(mLastSpawnProcessedTile, pair) != RoadBuilder::TileRequestResult::Ok || !pair) continue;
        if (!pair->pickupSpawns || !pair->tile || !pair->rail) continue;
        std::vector<PickupSpawn>& spawns = *pair->pickupSpawns;
        for (; pair->nextSpawnIndex < static_cast<int>(spawns.size()); ++pair->nextSpawnIndex) {
            SpawnPickUp(spawns[static_cast<size_t>(pair->nextSpawnIndex)], *pair->tile, *pair->rail);
        }
    }
    QueueTilePath::TileRailPair* pair = nullptr;
    if (mPathController.GetTilePair(iPathIndex, pair) != RoadBuilder::TileRequestResult::Ok || !pair) return;
    if (!pair->pickupSpawns || !pair->tile || !pair->rail) return;
    std::vector<PickupSpawn>& spawns = *pair->pickupSpawns;
    // Stops at the first pick-up not yet due, so the list must be sorted by path length. With an
    // offset of 1 and him at length 6, those below 5 are laid.
    while (pair->nextSpawnIndex < static_cast<int>(spawns.size()) &&
           spawns[static_cast<size_t>(pair->nextSpawnIndex)].pathLength < iLength - SpawnDistanceOffset) {
        SpawnPickUp(spawns[static_cast<size_t>(pair->nextSpawnIndex)], *pair->tile, *pair->rail);
        ++pair->nextSpawnIndex;
    }
}

// An infinite length puts every finite path length behind him, so the named tile is emptied as
// well.
void CatchRunner::DropAllUpTo(int iPathIndex) { ProcessPickUpSpawns(Infinity, iPathIndex); }

void CatchRunner::SpawnPickUp(PickupSpawn& ioSpawn, const Tile& iTile, const BezierCurve& iRail) {
    float angle = 0.0f;
    glm::vec3 point = iTile.TransformRail(iRail, ioSpawn.pathLength, angle);
    ioSpawn.railAngle = angle;
    const float radians = angle * Mathf::Deg2Rad;
    // A negative path length lies before the start of the rail, so the point is moved back along
    // the rail's direction: at angle 0, a length of -0.5 shifts it by -0.5 in x.
    if (ioSpawn.pathLength < 0.0f) point += glm::vec3(std::cos(-radians), 0.0f, std::sin(-radians)) * ioSpawn.pathLength;
    const float side = LaneOffsetOf(static_cast<int>(ioSpawn.lane)) + ioSpawn.xOffset;
    // Gives the same sideways axis as PlaceAvatar, +z at angle 0, so pick-ups and character agree
    // on the lanes.
    const float sideRadians = (90.0f - angle) * Mathf::Deg2Rad;
    point += glm::vec3(std::cos(sideRadians), 0.0f, std::sin(sideRadians)) * side;
    const glm::vec3 target = point + glm::vec3(0.0f, ioSpawn.yPosition, 0.0f);
    const glm::vec3 gap = point - mRailPosition;
    // The gap is squared, so the constant is a squared distance too: 9 would reach 3 units. Nearby
    // pick-ups fly out from just above him, except in a punch flight, where they start at their
    // own target.
    if (mStatus != Status::Hidden && glm::dot(gap, gap) < DistanceAtWitchSpawnAnimates) {
        if (mStatus == Status::PunchFlying) {
            mPickUpManager.SpawnWithAnimation(ioSpawn, target, target, true);
        } else {
            mPickUpManager.SpawnWithAnimation(ioSpawn, target, avatarPosition() + glm::vec3(0.0f, 0.3f, 0.0f), false);
        }
    } else {
        mPickUpManager.Spawn(ioSpawn, target);
    }
}

void CatchRunner::OnTileBuilded(Tile* iTile, BezierCurve* iRail, int iPathIndex) {
    if (iTile && iRail && HasMilestone(*iTile) && !mRunnerController.isInMonsterMode()) {
        // Goes through OnTileChanged, which sets a hidden character waiting on this tile if its
        // conditions hold.
        MoveOnRail(*iTile, *iRail, iRail->length() * 0.5f + 0.6f, 0.0f);
    } else if (mStatus == Status::Hidden) {
        // Nobody walks the road while he is hidden, so pick-ups are laid as soon as their tile is
        // built.
        DropAllUpTo(iPathIndex);
    }
}

void CatchRunner::OnPathHeadCuted() { Hide(); }

void CatchRunner::OnMonsterModeChange(bool iMonsterMode) {
    if (!iMonsterMode || mStatus != Status::Hidden) return;
    SetStatus(Status::Running);
    distanceFromRunner = 16.5f;
    // No time passes in these two calls; they only find his place 16.5 ahead and put the avatar
    // there, so he does not appear at his old position first.
    UpdateRailMovement(0.0f);
    PlaceAvatar(0.0f);
}

// Chooses how he avoids a car. He slides in the middle for a Combine, jumps a Small car that
// blocks him, and otherwise takes the side away from it: a Truck in the right lane sends him left,
// and so does one that fills both lanes.
void CatchRunner::ProcessCarCollision(CarObstacle::CarType iCarType, CarObstacle::Lane iCarLane) {
    if (mStatus == Status::Hidden || mStatus == Status::PunchFlying) return;
    if (iCarType == CarObstacle::CarType::Combine) {
        mTargetSideStepPosition = SideStepPosition::Middle;
        Slide();
        return;
    }
    const bool blocked = iCarLane == CarObstacle::Lane::Both || mTargetSideStepPosition == SideStepPosition::Middle ||
                         (mTargetSideStepPosition == SideStepPosition::Left && iCarLane == CarObstacle::Lane::Left) ||
                         (mTargetSideStepPosition == SideStepPosition::Right && iCarLane == CarObstacle::Lane::Right);
    // Recorded even if he only jumps, because SolveObstacleTile uses the time and lane to keep him
    // clear of the car on the next obstacle tile.
    mCarLaneBlockTimestamp = gameTime();
    mCarLaneBlock = iCarLane;
    if (iCarType == CarObstacle::CarType::Small && blocked) {
        Jump();
        return;
    }
    mTargetSideStepPosition = iCarLane == CarObstacle::Lane::Left ? SideStepPosition::Right : SideStepPosition::Left;
}

}  // namespace grim
