// The player's runner: follows the live road rail by rail, switches lanes, jumps, slides, turns,
// is knocked out and dies, and turns into the monster. Created at start-up with the scene camera;
// the menu state idles it and the run substates drive it each frame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/CallbackList.h"
#include "game/framework/InterpretedAction.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/world/IRunnerFrame.h"

namespace grim {

class RoadBuilder;
class SceneCamera;
class SessionConfig;
class SessionStats;
struct Touch;

// [placeholder] the runner does not move, collide or show an avatar yet
class RoadRunner : public IRunnerFrame {
public:
    enum class BehaviourState { None = 0, MenuIdle = 1, Running = 2, Dead = 3, StateCount = 4 };
    // None shares 0 with Running; in a collision result 0 means no override.
    enum class RailMovementState { None = 0, Running = 0, Stopped = 1, ImpactInertiaBack = 2, ImpactInertiaFront = 3, StateCount = 4 };
    // None and Center both mean the middle lane.
    enum class SideStepOverride { None = 0, Left = 1, Right = 2, Center = 3 };
    // Accelerometer: tilt steers the lane and swipes turn; Swipe: swipes choose the lane.
    enum class Controls { Accelerometer = 0, Swipe = 1 };
    // The avatars worn when a name gives none.
    static constexpr const char* DefaultCharacterAvatar = "Drake";
    static constexpr const char* DefaultMonsterAvatar = "Mutant_01";

    explicit RoadRunner(SceneCamera& iSceneCamera);
    ~RoadRunner() override;
    RoadRunner(const RoadRunner&) = delete;
    RoadRunner& operator=(const RoadRunner&) = delete;

    BehaviourState behaviourState() const { return mBehaviourState; }
    void SetBehaviourState(BehaviourState iState);
    RoadBuilder* pathController() const { return mPathController; }
    void SetPathController(RoadBuilder* iPathController) { mPathController = iPathController; }
    MonsterComponent& monsterComponent() const { return *mMonsterComponent; }

    // Names of the character and the monster avatars, taken from the profile at construction;
    // setting one writes it to the profile. An empty name gives Drake, a name that is no monster
    // gives Mutant_01.
    const std::string& characterAvatar() const { return mCharacterAvatarName; }
    void SetCharacterAvatar(const std::string& iName);
    const std::string& monsterAvatar() const { return mMonsterAvatarName; }
    void SetMonsterAvatar(const std::string& iName);

    void StartRun(const std::shared_ptr<SessionStats>& iSessionStats, const std::shared_ptr<SessionConfig>& iSessionConfig,
                  bool iSlowStart, bool iBlendMenuPositionStart);
    void RessurectionReset();
    void Update(float iDeltaTime);
    // The tutorial's immediate death.
    void Kill();

    void ProcessTouchInput(const Touch& iTouch);
    void ProcessMovementActionInput(InterpretedAction iMovementAction);
    // The tilt value, stored unless knocked out.
    void ProcessSideStepMovementInput(float iUnscaledValue);

    // The avatar stands at the origin, facing +x, until the runner moves.
    glm::vec3 avatarPosition() const override { return glm::vec3(0.0f); }
    glm::vec3 InverseTransformPoint(const glm::vec3& iWorldPoint) const override { return iWorldPoint; }

    bool knockedOut() const { return false; }
    bool isInMonsterMode() const { return mMonsterComponent->isInMonsterMode(); }
    bool isJumping() const { return false; }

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
    RoadBuilder* mPathController = nullptr;
    std::unique_ptr<MonsterComponent> mMonsterComponent;
    BehaviourState mBehaviourState = BehaviourState::None;
    bool mDebugAutoTurn = false;
    bool mDebugUnkillable = false;
    std::string mCharacterAvatarName;
    std::string mMonsterAvatarName;
};

}  // namespace grim
