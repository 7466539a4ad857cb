// The collision rules: ordered code over the runner's state, the obstacle's impact, its generic
// type and subtype and the contact's direction, deciding whether the runner passes, breaks the
// obstacle, bounces, is knocked out or dies. One per runner, created by it; keeps no state.
#pragma once

#include <optional>

#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/CollisionResult.h"
#include "game/gameplay/ProcessCollisionRequest.h"

namespace grim {

class IRunnerFrame;
struct Collision;

class CollisionLogicComponent {
public:
    using ProcessCollisionRequest = grim::ProcessCollisionRequest;
    enum class CollisionDirection { None = 0, Front = 1, Left = 2, Right = 3, Top = 4, Back = 5 };

    // iRunner's frame turns contact normals into the runner's local space.
    explicit CollisionLogicComponent(const IRunnerFrame& iRunner) : mRunner(iRunner) {}

    // None: the runner passes unharmed.
    std::optional<CollisionResult> ProcessCollision(const ProcessCollisionRequest& iRequest) const;
    // The end of a junction rail that the runner did not turn from.
    CollisionResult ProcessEndOfTileCollision(const ProcessCollisionRequest& iRequest) const;
    // From the first contact's normal in the runner's local space (x along the rail, z lateral with
    // the left lane positive); None without contacts.
    CollisionDirection GetCollisionDirection(const Collision& iCollision) const;

private:
    std::optional<CollisionResult> MonsterRule(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest) const;
    std::optional<CollisionResult> GenericRule(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest) const;
    // The scenario of the obstacle's generic type and subtype, whatever its impact; false for none.
    bool SpecificScenario(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) const;
    void ComplexBarrier(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest, bool iFrontFallback, bool iSafeJump,
                        CollisionResult& ioResult) const;

    void CarResult(Obstacle& iObstacle, CarObstacle::CarType iType, const ProcessCollisionRequest& iRequest,
                   CollisionResult& ioResult) const;
    void PressResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) const;
    void SatansWheelResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) const;

    static void BarrierResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult);
    static void WallResult(CollisionResult& ioResult);
    static void FallResult(const Obstacle& iObstacle, const ProcessCollisionRequest& iRequest, CollisionResult& ioResult);
    static void SlideResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult);
    static void MineUnderpassResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult);
    static void WoodenWallResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult);
    // The swing axe and log: iBackWhenRunning throws a runner on the ground back (the log).
    static void SwingResult(const ProcessCollisionRequest& iRequest, bool iSwingDirection, bool iBackWhenRunning,
                            CollisionResult& ioResult);
    static void SRTrapResult(CollisionResult& ioResult);
    static void ThornsResult(CollisionResult& ioResult);
    // Sets the knock-out, the response KnockedOut, the inertia and the animation.
    static void KnockOut(RoadRunner::RailMovementState iInertia, CharacterAvatar::DeadAnimationType iAnimation,
                         CollisionResult& ioResult);

    const IRunnerFrame& mRunner;
};

}  // namespace grim
