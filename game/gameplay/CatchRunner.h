// The chased character who runs ahead of the runner on the same rails and drops the planned pick-ups
// as he passes them, dodges obstacles and cars, waits at milestones, mocks a knocked-out runner,
// hides when far ahead and can be caught by the monster. One of the world's single objects; the menu
// state idles him and the run state starts and steps him.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/CarObstacle.h"
#include "game/world/RingQueue.h"
#include "game/world/RoadBuilder.h"

namespace grim {

class AvatarShadow;
class BezierCurve;
class CatchAvatar;
class PickUpManager;
class RoadRunner;
class SessionStats;
class Tile;

class CatchRunner {
public:
    enum class Status { Running = 0, Hidden = 1, Waiting = 2, MenuIdle = 3, PunchFlying = 4, RunnerMocking = 5 };
    // The same indices as the tile lanes and the pick-up lanes.
    enum class SideStepPosition { Left = 0, Middle = 1, Right = 2 };

    class QueuedAction {
    public:
        enum class MovementAction { Jump = 0, Slide = 1 };
        MovementAction action = MovementAction::Jump;
        int tileIndex = 0;
        float railLength = 0.0f;
    };
    class PendingMilestoneStop {
    public:
        float railLength = 0.0f;
        Tile* tile = nullptr;
    };
    using CapturedByMonsterHandler = CallbackList<>::Callback;

    static constexpr float RunAvatarScale = 0.93f;
    static constexpr float WaitingBreakDistance = 2.0f;
    static constexpr float InitialDistanceFromRunner = 0.7f;
    static constexpr float MinDistanceFromRunner = 0.4f;
    static constexpr float MaxDistanceForMockingState = 9.0f;
    static constexpr float SeparationSpeed = 0.75f;
    static constexpr float TargetDistanceWhenInMonsterMode = 8.0f;
    static constexpr float MaxMonsterCatchUpSpeed = 2.5f;
    static constexpr float SideStepSpeed = 1.3f;
    static constexpr float HideDistance = 17.0f;
    static constexpr float SideStepAnglePower = 30.0f;
    static constexpr float SpawnDistanceOffset = 0.55f;
    // Squared.
    static constexpr float DistanceAtWitchSpawnAnimates = 1.5f;
    static constexpr float ObstacleDistanceJumpOffset = -1.0f;
    static constexpr float CaptureDistance = 0.45f;
    static constexpr float LaneOffset = 0.43f;
    static constexpr const char* JumpConfigLocation = "Configs/CoinSpawnerJumpCurve";
    static constexpr const char* PunchJumpConfigLocation = "Configs/CoinSpawnerPunchJumpCurve";
    static constexpr const char* MenuRunPositionBlendLocation = "Configs/VezoMenuRunPositionBlend";
    static constexpr const char* AvatarName = "Vezo_Base";

    CatchRunner(RoadBuilder& iPathController, RoadRunner& iRunnerController, PickUpManager& iPickupManager);
    ~CatchRunner();
    CatchRunner(const CatchRunner&) = delete;
    CatchRunner& operator=(const CatchRunner&) = delete;

    const glm::vec3& railPosition() const { return mRailPosition; }
    // Where his model's root stands (also without a model).
    glm::vec3 avatarPosition() const;
    CatchAvatar* avatar() const { return mAvatar.get(); }
    Tile* activeTile() const { return mActiveTile; }

    Status status() const { return mStatus; }
    // A change runs the new status's entry actions.
    void SetStatus(Status iStatus);
    void AnimateMenuIdle();
    void StartRun(const std::shared_ptr<SessionStats>& iSessionStats, bool iBlendMenuPositionStart);
    void Reset();
    void Update(float iDeltaTime);
    // A car ahead reached him; ignored while hidden or flying.
    void ProcessCarCollision(CarObstacle::CarType iCarType, CarObstacle::Lane iCarLane);

    // Raised when the monster catches him.
    CallbackList<> OnCapturedByMonsterEvent;
    // Separation along the road from the runner.
    float distanceFromRunner = InitialDistanceFromRunner;

    SideStepPosition targetSideStepPosition() const { return mTargetSideStepPosition; }
    float sideStepPosition() const { return mSideStepPosition; }
    float jumpValue() const { return mJumpValue; }
    bool jumpingAnimationActive() const { return mJumpingAnimationActive; }
    float jumpingAnimationTime() const { return mJumpingAnimationTime; }
    size_t queuedActionCount() const { return mQueuedActions.size(); }
    const std::optional<PendingMilestoneStop>& pendingMilestone() const { return mPendingMilestone; }
    int lastSpawnProcessedTile() const { return mLastSpawnProcessedTile; }

private:
    void EnterStatus(Status iStatus);
    void UpdateRailMovement(float iDeltaTime);
    void UpdateRunningState(float iDeltaTime);
    void UpdateWaitingState(float iDeltaTime);
    void UpdateMenuIdleState();
    void UpdatePunchFlyingState(float iDeltaTime);
    void UpdateMockingState(float iDeltaTime);
    // The tile, rail, length and index at the separation ahead of the runner; false without a tile.
    bool SampleAhead(Tile*& outTile, BezierCurve*& outRail, float& outLength, int& outIndex, bool& outOutOfBounds) const;
    void MoveOnRail(Tile& iTile, const BezierCurve& iRail, float iLength, float iDeltaTime);
    void OnTileChanged(Tile& iTile);
    void SolveObstacleTile(const Tile& iTile);
    void StartWaiting(Tile& iTile, float iLength, int iPathIndex);
    void Capture();
    void ProcessQueuedActions(float iLength, int iPathIndex);
    void Jump();
    void Slide();
    void UpdateSideStep(float iDeltaTime);
    void UpdateJumpAnimation(float iDeltaTime);
    void PlaceAvatar(float iDeltaTime);
    void UpdateShadow();
    void UpdateTileShadow(float iDeltaTime);
    void UpdateScale(float iDeltaTime);
    // Drops what earlier tiles still hold and what tile iPathIndex holds before iLength.
    void ProcessPickUpSpawns(float iLength, int iPathIndex);
    void DropAllUpTo(int iPathIndex);
    void SpawnPickUp(PickupSpawn& ioSpawn, const Tile& iTile, const BezierCurve& iRail);
    void OnTileBuilded(Tile* iTile, BezierCurve* iRail, int iPathIndex);
    void OnPathHeadCuted();
    void OnMonsterModeChange(bool iMonsterMode);
    void Hide();
    bool runnerHasRail() const;
    float gameTime() const;

    RoadBuilder& mPathController;
    RoadRunner& mRunnerController;
    PickUpManager& mPickUpManager;
    std::unique_ptr<CatchAvatar> mAvatar;
    OwnedSceneObject mShadowObject;
    Ref<AvatarShadow> mShadow;
    AnimationCurve mJumpingAnimationCurve;
    AnimationCurve mPunchJumpingAnimationCurve;
    AnimationCurve MenuRunPositionBlendAnimation;
    std::shared_ptr<SessionStats> mSessionStats;
    CallbackList<RoadBuilder::RailTurn>::Subscription mPathHeadCutedSubscription;
    CallbackList<Tile*, BezierCurve*, PickupSpawnArray, int>::Subscription mTileBuildedSubscription;
    CallbackList<bool>::Subscription mMonsterModeSubscription;

    Status mStatus = Status::Hidden;
    RoadBuilder::RailTurn mTurnIntension = RoadBuilder::RailTurn::None;
    glm::vec3 mRailPosition{0.0f};
    float mRailAngle = 0.0f;
    glm::vec3 mAvatarPosition{0.0f};
    // The heading he was last turned to, for his placement without a model.
    float mPlacedYaw = 0.0f;
    Tile* mActiveTile = nullptr;
    // Road tiles let him step aside faster; read once per tile.
    bool mActiveTileIsRoadSet = false;
    Tile* mWaitingTile = nullptr;
    BezierCurve* mWaitingRail = nullptr;
    int mWaitingIndex = 0;
    float mWaitingTileLength = 0.0f;
    float mSideStepPosition = 0.0f;
    float mSideStepAngleModifier = 0.0f;
    SideStepPosition mTargetSideStepPosition = SideStepPosition::Middle;
    bool mJumpingAnimationActive = false;
    float mJumpingAnimationTime = 0.0f;
    float mJumpValue = 0.0f;
    float mPunchJumpAnimation = 0.0f;
    RingQueue<QueuedAction> mQueuedActions{4};
    bool mInTileShadow = false;
    float mInTileShadowValue = 0.0f;
    int mLastSpawnProcessedTile = -1;
    int mLastSpawnRequestedTile = 0;
    float mCarLaneBlockTimestamp = 0.0f;
    CarObstacle::Lane mCarLaneBlock = CarObstacle::Lane::Left;
    bool mBlendRailPositionWithMenuPosition = false;
    float mBlendRailPositionWithMenuPositionTime = 0.0f;
    float mTargetAvatarScale = RunAvatarScale;
    std::optional<PendingMilestoneStop> mPendingMilestone;
    // The capture rewards whose bags may still be flying.
    struct CaptureReward {
        std::string setName;
        int setLoop = 0;
    };
    std::array<CaptureReward, 4> mCaptureRewards;
    size_t mNextCaptureReward = 0;
};

}  // namespace grim
