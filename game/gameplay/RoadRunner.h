// The player's runner: follows the live road rail by rail, switches lanes, jumps, slides, turns,
// is knocked out and dies, and turns into the monster. Created at start-up with the scene camera;
// the menu state idles it and the run substates drive it each frame. Its physics body moves only
// vertically; the runner places it on the rail point every frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RunnerPresentation.h"
#include "game/gameplay/RunnerRailFollower.h"
#include "game/world/IRunnerFrame.h"
#include "game/world/RoadBuilder.h"

namespace grim {

class AvatarShadow;
class BezierCurve;
class CharacterAvatar;
class CollisionLogicComponent;
class CharacterData;
class FxShieldBoost;
class MonsterAvatar;
class RigidbodyController;
class SceneCamera;
class SessionConfig;
class SessionStats;
class Tile;
struct Collision;
struct CollisionResult;
struct ProcessCollisionRequest;
struct Touch;

class RoadRunner : public IRunnerFrame {
public:
    enum class BehaviourState { None = 0, MenuIdle = 1, Running = 2, Dead = 3, StateCount = 4 };
    // None shares 0 with Running; in a collision result 0 means no override.
    enum class RailMovementState { None = 0, Running = 0, Stopped = 1, ImpactInertiaBack = 2, ImpactInertiaFront = 3, StateCount = 4 };
    enum class GravityState { OnGround = 0, Jumping = 1, KnockOutFalling = 2 };
    // The one action waiting for the landing or for the slide to end.
    enum class MovementAction { None = 0, Jump = 1, Slide = 2, MonsterTransform = 3, TurnLeft = 4, TurnRight = 5 };
    // None and Center both mean the middle lane.
    enum class SideStepOverride { None = 0, Left = 1, Right = 2, Center = 3 };
    // Accelerometer: tilt steers the lane and swipes turn; Swipe: swipes choose the lane.
    enum class Controls { Accelerometer = 0, Swipe = 1 };

    // Lateral offset of the left (+) and right (-) lanes from the rail.
    static constexpr float RoadWidth = 0.43f;
    static constexpr float InitialSpeed = 5.5f;
    static constexpr float SlowStartSpeed = 0.2f;
    // A slow start gains this much speed per second until it reaches the initial speed.
    static constexpr float SlowStartAcceleration = 4.0f;
    static constexpr float KnockOutTimeBeforeDeath = 2.0f;
    // While impact inertia still carries the runner, death waits for it, but no longer than this.
    static constexpr float KnockOutTimeBeforeDeathMax = 6.0f;
    static constexpr float TurnProximitySqrDistanceMax = 16.0f;
    static constexpr float JumpVelocity = 5.85f;
    static constexpr float SlidingRepeatMinimumTime = 0.7f;
    static constexpr float SlidingTime = 0.8f;
    // A slide asked for this long after take-off pulls the body down at SlideDiveSpeed.
    static constexpr float SlideDiveDelay = 0.25f;
    static constexpr float SlideDiveSpeed = 5.0f;
    // A landing needs the vertical speed below this.
    static constexpr float LandingVelocityMax = 1.0f;
    static constexpr float ObstacleDestroyDistanceOnMutation = 35.0f;
    // The avatars worn when a name gives none.
    static constexpr const char* DefaultCharacterAvatar = "Drake";
    static constexpr const char* DefaultMonsterAvatar = "Mutant_01";

    explicit RoadRunner(SceneCamera& iSceneCamera);
    ~RoadRunner() override;
    RoadRunner(const RoadRunner&) = delete;
    RoadRunner& operator=(const RoadRunner&) = delete;

    BehaviourState behaviourState() const { return mBehaviourState; }
    // Runs the entry actions only when the state changes.
    void SetBehaviourState(BehaviourState iState);
    RoadBuilder* pathController() const { return mRail.pathController(); }
    void SetPathController(RoadBuilder* iPathController) { mRail.SetPathController(iPathController); }
    MonsterComponent& monsterComponent() const { return *mMonsterComponent; }
    RigidbodyController* rigidbody() const;

    // Names of the character and the monster avatars, taken from the profile at construction;
    // setting one writes it to the profile. An empty name gives Drake, a name that is no monster
    // gives Mutant_01.
    const std::string& characterAvatar() const { return mCharacterAvatarName; }
    void SetCharacterAvatar(const std::string& iName);
    const std::string& monsterAvatar() const { return mMonsterAvatarName; }
    void SetMonsterAvatar(const std::string& iName);
    // A literal name must not pick the bool switch below.
    void SetMonsterAvatar(const char* iName) { SetMonsterAvatar(std::string(iName)); }
    // The monster component's avatar switch: on wears the monster and its body proportions.
    void SetMonsterAvatar(bool iMonsterMode);
    // The avatar in use (the character's, or the monster's in monster mode) and the monster's.
    CharacterAvatar* avatar() const { return mAvatar; }
    MonsterAvatar* monster() const { return mMonsterAvatar.get(); }
    CharacterAvatar* characterAvatarModel() const { return mCharacterAvatar.get(); }
    // Hides the previous avatar in use, shows this one and places it at once.
    void SetActiveAvatar(CharacterAvatar* iAvatar);
    AvatarShadow* shadow() const { return mPresentation.shadow(); }
    bool inTileShadow() const { return mPresentation.inTileShadow(); }
    float inTileShadowValue() const { return mPresentation.inTileShadowValue(); }
    float targetAvatarScale() const { return mPresentation.targetAvatarScale(); }
    bool blendingMenuPosition() const { return mPresentation.blendingMenuPosition(); }
    FxShieldBoost* shieldActiveFx() const { return mPresentation.shieldFx(); }
    const RunnerPresentation& presentation() const { return mPresentation; }

    void StartRun(const std::shared_ptr<SessionStats>& iSessionStats, const std::shared_ptr<SessionConfig>& iSessionConfig,
                  bool iSlowStart, bool iBlendMenuPositionStart);
    // After the road was rebuilt: back on the first rail, halfway along its tile.
    void RessurectionReset();
    void Reset(bool iResurrection);
    // One step with the scaled frame time.
    void Update(float iDeltaTime);
    // The tutorial's immediate death.
    void Kill();

    void ProcessTouchInput(const Touch& iTouch);
    // A value outside the enumeration throws ArgumentOutOfRangeError naming "iMovementAction".
    void ProcessMovementActionInput(InterpretedAction iMovementAction);
    // The tilt value (-1..1, +1 towards the left lane), stored unless knocked out.
    void ProcessSideStepMovementInput(float iUnscaledValue);
    // The swipe lane rule: the opposite side from an outer lane gives the middle.
    void ProcessSwipe(SideStepOverride iSideStep);
    void Jump();
    void Slide();
    // The tilt-control turn request: accepted for an available side within reach of its turn.
    bool TryTurn(RoadBuilder::RailTurn iTurn);
    void TransformInToMonster();
    void OnCoinPickup(int iValue);
    void InitializeShieldBoost();
    // The runner's state for the collision rules; iCollision is null at the end of a rail.
    ProcessCollisionRequest GenerateCollisionRequest(const Collision* iCollision) const;
    // What the rules decided, applied to the runner in the rules' order.
    void ApplyCollisionResult(const CollisionResult& iResult);

    bool isInMonsterMode() const { return mMonsterComponent->isInMonsterMode(); }
    float tileLength() const { return mRail.tileLength(); }
    int tileIndex() const { return mRail.tileIndex(); }
    Tile* activeTile() const { return mRail.activeTile(); }
    BezierCurve* activeRail() const { return mRail.activeRail(); }
    const glm::vec3& railPosition() const { return mRail.railPosition(); }
    // The smoothed heading in degrees.
    float railAngle() const { return mRail.railAngle(); }
    const RunnerRailFollower& railFollower() const { return mRail; }
    float sideStepPosition() const { return mSideStepPosition; }
    SideStepOverride swipeSideStepOverride() const { return mSwipeSideStepOverride; }
    // Kept with a lane taken from a collision result; nothing runs it.
    const std::function<void()>& sideStepOverrideFinalizationAction() const { return mSideStepOverrideFinalizationAction; }
    // Nothing makes the runner bounce in this game; kept for the collision records.
    bool bouncing() const { return mBouncing; }
    RoadBuilder::RailTurn turnIntension() const { return mTurnIntension; }
    RailMovementState railMovementState() const { return mRailMovementState; }
    GravityState gravityState() const { return mGravityState; }
    MovementAction queuedMovementAction() const { return mQueuedMovementAction; }
    float impactInertia() const { return mImpactInertia; }
    float timeSinceKnockedOut() const { return mTimeSinceKnockedOut; }
    bool knockedOut() const { return mKnockedOut; }
    bool isJumping() const { return mGravityState == GravityState::Jumping; }
    bool isSliding() const { return mSliding; }
    // Game times of the last jump and slide starts.
    float jumpStartTime() const { return mJumpStartTime; }
    float slideStartTime() const { return mSlideStartTime; }
    bool isShieldBoostEnabled() const { return mShieldBoostActive; }
    // The shield's timer over its duration at the run's shield level; 0 without a shield.
    float shieldBoostProgression() const;
    // Body height above the rail point.
    float jumpHeight() const;
    const std::shared_ptr<SessionStats>& sessionStats() const { return mActiveSessionStats; }
    const std::shared_ptr<SessionConfig>& sessionConfig() const { return mActiveSessionConfig; }
    float speed() const { return mSpeed; }
    // Changes below 0.001 are ignored, so the avatar's run speed and the footstep pitch are not
    // rewritten every frame.
    void SetSpeed(float iSpeed);
    float footstepsPitch() const { return mPresentation.footstepsPitch(); }
    int obstacleProtectionCharge() const { return mObstacleProtectionCharge; }
    bool hasAutoTurn() const;
    Controls controlType() const;

    // Where the avatar in use stands (its root), and its local frame: x along the rail, z lateral
    // with the left lane positive.
    glm::vec3 avatarPosition() const override { return mPresentation.avatarPosition(); }
    float avatarAngle() const { return mPresentation.avatarAngle(); }
    // Where the menu scene stands the character: its set's spot with the character's adjustment.
    glm::vec3 MenuPose() const;
    glm::vec3 InverseTransformPoint(const glm::vec3& iWorldPoint) const override;
    glm::vec3 InverseTransformDirection(const glm::vec3& iWorldDirection) const;

    bool debugAutoTurn() const { return mDebugAutoTurn; }
    void SetDebugAutoTurn(bool iDebugAutoTurn) { mDebugAutoTurn = iDebugAutoTurn; }
    bool debugUnkillable() const { return mDebugUnkillable; }
    void SetDebugUnkillable(bool iDebugUnkillable) { mDebugUnkillable = iDebugUnkillable; }

    // Raised on entering Dead.
    CallbackList<> runnerDied;
    // Raised with the trigger id on entering a tile that carries one.
    CallbackList<int> broadcastTrigger;
    // Raised when a collision destroyed an obstacle.
    CallbackList<> obstacleDestroyed;

private:
    void EnterBehaviourState(BehaviourState iState);
    void UpdateBehaviour(float iDeltaTime);
    void UpdateBehaviourMenuIdle();
    void UpdateRailMovement(float iDeltaTime);
    void UpdateRailMovementRunning(float iDeltaTime);
    void UpdateRailMovementInertia(float iDeltaTime);
    void UpdateAutoTurn();
    void TakeTurn(RoadBuilder::RailTurn iTurn);
    void OnTileChanged();
    void RecordDistance(float iStep);

    void UpdateSideStep(float iDeltaTime);
    void UpdateGravity();
    void OnLanding();
    void ExecuteQueuedAction(bool& outActionRan);
    void PlaceBody();
    void UpdateSlide();
    void StartSlide();

    void UpdateShieldBoost(float iDeltaTime);
    void EndShieldBoost(bool iBreak);
    float avatarRunScale() const;

    // The body's contact: the collision rules decide what it does to the runner.
    void ProcessCollision(const Collision& iCollision);
    // The runner ran into the end of a junction rail it did not turn from.
    void ProcessEndOfTileCollision();
    void OnMonsterModeChange(bool iMonsterMode);
    float gameTime() const;

    std::unique_ptr<MonsterComponent> mMonsterComponent;
    std::unique_ptr<CollisionLogicComponent> mCollisionLogicComponent;
    SceneCamera& mSceneCamera;
    RunnerRailFollower mRail;
    RunnerPresentation mPresentation;
    Ref<RigidbodyController> mRigidbody;
    OwnedSceneObject mRigidbodyObject;
    CallbackList<const Collision&>::Subscription mCollisionSubscription;
    std::shared_ptr<SessionStats> mActiveSessionStats;
    std::shared_ptr<SessionConfig> mActiveSessionConfig;
    BehaviourState mBehaviourState = BehaviourState::None;
    RailMovementState mRailMovementState = RailMovementState::Stopped;
    GravityState mGravityState = GravityState::OnGround;
    RoadBuilder::RailTurn mTurnIntension = RoadBuilder::RailTurn::None;
    float mSpeed = 0.0f;
    SideStepOverride mSwipeSideStepOverride = SideStepOverride::None;
    float mSideStepOverrideHold = 0.0f;
    std::function<void()> mSideStepOverrideFinalizationAction;
    float mSideStepAccelerometerInput = 0.0f;
    float mSideStepPosition = 0.0f;
    AnimationCurve mSideStepSmoothCurve;
    std::optional<AnimationCurve> mSlideSpeedIncreaseCurve;
    AnimationCurve mSpeedIncreaseConfig;
    glm::vec3 mRigidbodyVelocityBeforeLanding{0.0f};
    float mLastLandingTime = 0.0f;
    bool mKnockedOut = false;
    float mImpactInertia = 0.0f;
    float mTimeSinceKnockedOut = 0.0f;
    MovementAction mQueuedMovementAction = MovementAction::None;
    bool mSliding = false;
    float mSlideStartTime = 0.0f;
    float mSlideSpeedIncreaseCurveMaxTime = 0.0f;
    float mJumpStartTime = 0.0f;
    bool mDebugAutoTurn = false;
    bool mDebugUnkillable = false;
    bool mShieldBoostActive = false;
    float mShieldBoostTimer = 0.0f;
    std::string mCharacterAvatarName;
    std::string mMonsterAvatarName;
    // The character's data (its voice), looked up when the name changes.
    const CharacterData* mCharacterData = nullptr;
    int mObstacleProtectionCharge = 0;
    bool mBouncing = false;
    std::unique_ptr<MonsterAvatar> mMonsterAvatar;
    std::unique_ptr<CharacterAvatar> mCharacterAvatar;
    CharacterAvatar* mAvatar = nullptr;
    CallbackList<bool>::Subscription mMonsterModeChange;
};

}  // namespace grim
