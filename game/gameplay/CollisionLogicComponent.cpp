/*
 * Turns a runner's collision into a CollisionResult that describes how the runner, the avatar and
 * the obstacle should react; nothing is applied here. ProcessCollision settles the knocked-out,
 * monster, harmless and slip cases, then hands over to GenericRule. That one checks the runner's
 * protections before asking SpecificScenario for a rule tied to the obstacle's type, and falls
 * back on the impact kind. Most rules end in KnockOut, which overwrites the same four fields on
 * every call, so what a rule sets after it wins. An empty optional means the collision has no
 * effect.
 */
#include "game/gameplay/CollisionLogicComponent.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/ColliderObstacle.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/gameplay/SynchronizedObstacle.h"
#include "game/gameplay/TriggeredObstacle.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/IRunnerFrame.h"

namespace grim {

namespace {

using Impact = Obstacle::ImpactType;
using Response = Obstacle::CollisionRespounce;
using Movement = RoadRunner::RailMovementState;
using Dead = CharacterAvatar::DeadAnimationType;
using Direction = CollisionLogicComponent::CollisionDirection;

const char* ImpactName(Impact iImpact) {
    switch (iImpact) {
        case Impact::Barrier: return "Barrier";
        case Impact::Wall: return "Wall";
        case Impact::Fall: return "Fall";
        case Impact::Slip: return "Slip";
        case Impact::Slide: return "Slide";
        case Impact::Harmless: return "Harmless";
        case Impact::LeftRailBump: return "LeftRailBump";
        case Impact::RightRailBump: return "RightRailBump";
        case Impact::RoadEnd: return "RoadEnd";
        case Impact::TypeCount: return "TypeCount";
        case Impact::None: return "None";
    }
    return "Unknown";
}

// Names the obstacle and leaves the other fields at their defaults, so a rule writes only what it
// changes.
CollisionResult ResultFor(Obstacle& iObstacle) {
    CollisionResult result;
    result.obstacle = &iObstacle;
    return result;
}

}  // namespace

// The order of the checks is the priority of the rules: a knocked-out runner comes before monster
// mode, and monster mode before the harmless and slip exits. A monster therefore punches harmless
// and slippery obstacles too.
std::optional<CollisionResult> CollisionLogicComponent::ProcessCollision(const ProcessCollisionRequest& iRequest) const {
    if (!iRequest.collision) return std::nullopt;
    const Collision& collision = *iRequest.collision;
    SceneObject* collided = collision.sceneObject.get();
    // The obstacle is looked up on the very object that was hit. If there is none, the log gives
    // that object's name and its parent's.
    Obstacle* obstacle = collided ? collided->GetComponent<Obstacle>().get() : nullptr;
    if (!obstacle) {
        std::string name = collided ? collided->name() : std::string("null");
        const Transform* parent = collided ? collided->transform().parent() : nullptr;
        Log::Error("Runner: Unexpected obstacle collision. Unable to get obstacle data from " + name + " " +
                   (parent ? parent->sceneObject().name() : std::string("null")));
        return std::nullopt;
    }
    const Impact impact = obstacle->impact();
    if (iRequest.runnerIsKnockedOut) {
        // A runner already down reacts only to a hole, whose collisions are switched off so that
        // the fall can go on. There is no second knock-out.
        if (impact != Impact::Fall) return std::nullopt;
        CollisionResult result = ResultFor(*obstacle);
        result.obstacleResponse = Response::DisableCollisions;
        return result;
    }
    if (iRequest.runnerInMonsterMode) return MonsterRule(*obstacle, iRequest);
    if (impact == Impact::Harmless) return std::nullopt;
    if (impact == Impact::Slip) {
        // Slipping only plays an animation: no obstacle is recorded and KnockOut is not called.
        // Returning before GenericRule also means that it uses up neither shield nor protection
        // charge.
        CollisionResult result;
        result.animateAvatar = Dead::Slip;
        return result;
    }
    return GenericRule(*obstacle, iRequest);
}

// Handled like running into a wall, plus a monster reset. The request is ignored, so shield,
// charge and immortality do not help here.
CollisionResult CollisionLogicComponent::ProcessEndOfTileCollision(const ProcessCollisionRequest&) const {
    CollisionResult result;
    KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, result);
    result.resetMonster = true;
    return result;
}

// Classifies the first contact's normal in the runner's frame; further contacts are ignored. A
// normal of (-1, 0, 0) means Front, (1, 0, 0) Back, and (0.2, 0.1, -0.9) Right.
CollisionLogicComponent::CollisionDirection CollisionLogicComponent::GetCollisionDirection(const Collision& iCollision) const {
    if (iCollision.contacts.empty()) return Direction::None;
    const ContactPoint& contact = iCollision.contacts.front();
    // The frame has no scale, so a direction is the difference of two transformed points.
    const glm::vec3 local = mRunner.InverseTransformPoint(contact.point + contact.normal) - mRunner.InverseTransformPoint(contact.point);
    // Height is tested first, so a slanted normal such as (-0.6, 0.7, 0) counts as Top, not Front.
    // The absolute value lets a downward normal count as Top as well.
    if (std::abs(local.y) > 0.6f) return Direction::Top;
    if (local.x < -0.5f) return Direction::Front;
    if (local.x > 0.5f) return Direction::Back;
    // What remains is sideways; a z of exactly 0 falls to Left.
    if (local.z >= 0.0f) return Direction::Left;
    return Direction::Right;
}

// A monster smashes everything except holes. Over a hole it either floats, which leaves the runner
// up, or falls by the same rule as an ordinary runner.
std::optional<CollisionResult> CollisionLogicComponent::MonsterRule(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest) const {
    CollisionResult result = ResultFor(iObstacle);
    if (iObstacle.impact() != Impact::Fall) {
        result.animateMonsterPunch = true;
        result.obstacleResponse = Response::DestroyedCollider;
    } else if (iRequest.monsterCanFloatOverFallObstacles) {
        result.animateMonsterFallNegation = true;
    } else {
        FallResult(iObstacle, iRequest, result);
    }
    return result;
}

// Runs from cheapest escape to full consequence: immortality, sliding under, shield, protection
// charge, tutorial, and only then the rules that knock the runner out. Moving a step changes which
// protection gets spent.
std::optional<CollisionResult> CollisionLogicComponent::GenericRule(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest) const {
    if (iRequest.debugImmortality) return std::nullopt;
    const Impact impact = iObstacle.impact();
    // These kinds have no generic outcome, so they are logged and dropped before any protection
    // can be spent on them.
    if (impact == Impact::LeftRailBump || impact == Impact::RightRailBump || impact == Impact::RoadEnd) {
        Log::Error(std::string("Collision Logic: Unable to solve collision of type ") + ImpactName(impact) + " as generic collision.");
        return std::nullopt;
    }
    if (impact == Impact::Slide && iRequest.runnerIsSliding) return std::nullopt;
    CollisionResult result = ResultFor(iObstacle);
    // Holes get past both shield and charge. The shield is looked at first, so a runner holding
    // both loses only the shield and keeps the charge.
    if (impact != Impact::Fall && iRequest.runnerHasShieldBoost) {
        result.disableShieldBoost = true;
        result.obstacleResponse = Response::DestroyedCollider;
        return result;
    }
    if (impact != Impact::Fall && iRequest.runnerHasObstacleProtectionCharge) {
        result.removeObstacleProtectionCharge = true;
        result.obstacleResponse = Response::DestroyedCollider;
        return result;
    }
    const TutorialController* tutorial = CommonObjects::tutorialController();
    // Bypasses KnockOut on purpose of the result's shape: only the knock-out and the instant death
    // are set, with no animation, movement or obstacle response chosen.
    if (tutorial && tutorial->resurrectionOverride() == TutorialController::ResurrectionOverride::InstantBlink) {
        result.knockOutRunner = true;
        result.forceInstantDeath = true;
        return result;
    }
    // True means the result is complete. False means that it was not touched, so the impact rules
    // below start from a fresh one.
    if (SpecificScenario(iObstacle, iRequest, result)) return result;
    switch (impact) {
        case Impact::Barrier: BarrierResult(iRequest, result); return result;
        case Impact::Wall: WallResult(result); return result;
        case Impact::Fall: FallResult(iObstacle, iRequest, result); return result;
        case Impact::Slide: SlideResult(iRequest, result); return result;
        default: break;
    }
    Log::Error(std::string("Collision Logic: Unable to solve collision of type ") + ImpactName(impact));
    return std::nullopt;
}

// Picks a rule by obstacle class and then by the type within it. The static casts rely on
// genericType naming the object's real class, so a new obstacle class must not reuse another's
// value.
bool CollisionLogicComponent::SpecificScenario(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest,
                                               CollisionResult& ioResult) const {
    switch (iObstacle.genericType()) {
        case Obstacle::ObstacleType::Static: {
            using Type = StaticObstacle::ObstacleType;
            switch (static_cast<const StaticObstacle&>(iObstacle).type()) {
                case Type::MineUnderpass: MineUnderpassResult(iRequest, ioResult); return true;
                case Type::SidePipes:
                // With both flags false, a hit from the front or the top trips the runner
                // forwards.
                case Type::SandMound: ComplexBarrier(iObstacle, iRequest, false, false, ioResult); return true;
                case Type::Rock:
                case Type::FaceRock1:
                // With both flags true, a front hit throws the runner back, while a landing on top
                // only bounces.
                case Type::FaceRock2: ComplexBarrier(iObstacle, iRequest, true, true, ioResult); return true;
                case Type::WoodenWall: WoodenWallResult(iRequest, ioResult); return true;
                default: return false;
            }
        }
        case Obstacle::ObstacleType::Synchronized: {
            using Type = SynchronizedObstacle::ObstacleType;
            const auto& trap = static_cast<const SynchronizedObstacle&>(iObstacle);
            switch (trap.type()) {
                case Type::SwingAxe: SwingResult(iRequest, trap.axeSwingDirection, false, ioResult); return true;
                case Type::SwingLog: SwingResult(iRequest, trap.axeSwingDirection, true, ioResult); return true;
                case Type::SatansWheel: SatansWheelResult(iRequest, ioResult); return true;
                default: return false;
            }
        }
        case Obstacle::ObstacleType::CarObstacle: {
            const CarObstacle::CarType type = static_cast<const CarObstacle&>(iObstacle).type();
            // Other cars, such as Combine, have no rule of their own and are judged by their
            // impact kind.
            if (type != CarObstacle::CarType::Small && type != CarObstacle::CarType::Truck) return false;
            CarResult(iObstacle, type, iRequest, ioResult);
            return true;
        }
        case Obstacle::ObstacleType::TriggeredObstacle: {
            using Type = TriggeredObstacle::ObstacleType;
            switch (static_cast<const TriggeredObstacle&>(iObstacle).type()) {
                case Type::SRTrap: SRTrapResult(ioResult); return true;
                case Type::Press: PressResult(iRequest, ioResult); return true;
                case Type::Thorns: ThornsResult(ioResult); return true;
                default: return false;
            }
        }
        default: return false;
    }
}

// The side that was hit decides the outcome. Contact from the top or the back leaves the runner up
// and makes the obstacle react instead; without a contact point the runner is still knocked out,
// but with no movement override.
void CollisionLogicComponent::CarResult(Obstacle& iObstacle, CarObstacle::CarType iType, const ProcessCollisionRequest& iRequest,
                                        CollisionResult& ioResult) const {
    switch (GetCollisionDirection(*iRequest.collision)) {
        case Direction::None:
            Log::Error("Unable to get collision direction for CarObstacle " + iObstacle.sceneObject().name());
            KnockOut(Movement::None, Dead::FallBack, ioResult);
            return;
        case Direction::Front:
            if (!iRequest.runnerIsJumping) {
                KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult);
                return;
            }
            ioResult.animateBarrierJump = true;
            // Too low to clear the bonnet: thrown back; higher: over the roof.
            if (iRequest.runnerJumpHeight < (iType == CarObstacle::CarType::Small ? 0.3f : 0.6f)) {
                KnockOut(Movement::ImpactInertiaBack, Dead::SaltoBack, ioResult);
            } else {
                KnockOut(Movement::ImpactInertiaFront, Dead::SaltoFront, ioResult);
            }
            return;
        case Direction::Left: KnockOut(Movement::ImpactInertiaFront, Dead::TwistLeft, ioResult); return;
        case Direction::Right: KnockOut(Movement::ImpactInertiaFront, Dead::TwistRight, ioResult); return;
        case Direction::Top:
        case Direction::Back:
            ioResult.animateObstacleBounce = true;
            ioResult.obstacleResponse = Response::KnockedOut;
            return;
    }
}

// On the ground the runner simply stops. The direction matters only in a jump: from the top the
// runner tumbles on, from elsewhere it is thrown back.
void CollisionLogicComponent::PressResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) const {
    if (iRequest.runnerIsJumping && GetCollisionDirection(*iRequest.collision) == Direction::Top) {
        KnockOut(Movement::ImpactInertiaFront, Dead::SaltoFront, ioResult);
    } else if (iRequest.runnerIsJumping) {
        KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult);
    } else {
        KnockOut(Movement::Stopped, Dead::FallBack, ioResult);
    }
    // Has to follow the branches, since each KnockOut sets the response to KnockedOut and the
    // press should show none.
    ioResult.obstacleResponse = Response::None;
}

// Only a hit from the top carries the runner forwards; every other direction, including an unknown
// one, throws it back.
void CollisionLogicComponent::SatansWheelResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) const {
    if (GetCollisionDirection(*iRequest.collision) == Direction::Top) {
        KnockOut(Movement::ImpactInertiaFront, Dead::SaltoFront, ioResult);
    } else {
        KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult);
    }
}

void CollisionLogicComponent::SwingResult(const ProcessCollisionRequest& iRequest, bool iSwingDirection, bool iBackWhenRunning,
                                          CollisionResult& ioResult) {
    SlideResult(iRequest, ioResult);
    if (iRequest.runnerIsJumping) {
        KnockOut(Movement::ImpactInertiaBack, Dead::SaltoBack, ioResult);
    } else {
        // On the ground the swing direction chooses the side of the twist, and iBackWhenRunning
        // the movement: the log passes true and throws the runner back, the axe passes false and
        // carries it on. Neither flag matters in a jump.
        KnockOut(iBackWhenRunning ? Movement::ImpactInertiaBack : Movement::ImpactInertiaFront,
                 iSwingDirection ? Dead::TwistRight : Dead::TwistLeft, ioResult);
    }
}

void CollisionLogicComponent::SRTrapResult(CollisionResult& ioResult) {
    KnockOut(Movement::Stopped, Dead::TripFallFront, ioResult);
    // Replaces the KnockedOut response that KnockOut has just written, so it must stay below that
    // call. ThornsResult depends on the same order.
    ioResult.obstacleResponse = Response::DisableCollisions;
    ioResult.centerRunnerSidestep = true;
}

void CollisionLogicComponent::ThornsResult(CollisionResult& ioResult) {
    KnockOut(Movement::Stopped, Dead::TripFallFront, ioResult);
    ioResult.animateBarrierJump = true;
    ioResult.obstacleResponse = Response::DisableCollisions;
}

// One rule for solid shapes that can be met from several sides. iFrontFallback chooses between
// falling back and tripping forwards on a front hit; iSafeJump makes a landing on top a bounce
// without a knock-out. Side and back hits ignore both flags.
void CollisionLogicComponent::ComplexBarrier(Obstacle& iObstacle, const ProcessCollisionRequest& iRequest, bool iFrontFallback,
                                             bool iSafeJump, CollisionResult& ioResult) const {
    switch (GetCollisionDirection(*iRequest.collision)) {
        case Direction::None:
            Log::Error("Unable to get collision direction for ComplexBarrier " + iObstacle.sceneObject().name());
            KnockOut(Movement::None, Dead::FallBack, ioResult);
            return;
        case Direction::Front:
            if (iFrontFallback) {
                KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult);
            } else {
                KnockOut(Movement::ImpactInertiaFront, Dead::TripFallFront, ioResult);
            }
            return;
        case Direction::Left:
        // Back shares the left twist, having no animation of its own here.
        case Direction::Back: KnockOut(Movement::ImpactInertiaFront, Dead::TwistLeft, ioResult); return;
        case Direction::Right: KnockOut(Movement::ImpactInertiaFront, Dead::TwistRight, ioResult); return;
        case Direction::Top:
            if (iSafeJump) {
                ioResult.animateObstacleBounce = true;
                ioResult.obstacleResponse = Response::KnockedOut;
            } else {
                KnockOut(Movement::ImpactInertiaFront, Dead::TripFallFront, ioResult);
            }
            return;
    }
}

// A sliding runner bounces back off the barrier, and any other goes over it. The draw only varies
// the animation: 0 gives the somersault, other values the trip, with the same forward movement.
void CollisionLogicComponent::BarrierResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) {
    if (iRequest.runnerIsSliding) {
        KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult);
        return;
    }
    ioResult.animateBarrierJump = true;
    KnockOut(Movement::ImpactInertiaFront, Random::Shared().Range(0, 5) == 0 ? Dead::SaltoFront : Dead::TripFallFront, ioResult);
}

// Takes no request, because jumping or sliding makes no difference against a wall.
void CollisionLogicComponent::WallResult(CollisionResult& ioResult) { KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult); }

// Shared by MonsterRule and GenericRule. The runner keeps its forward movement into the hole
// unless a ColliderObstacle sets a limit and the runner is past it: with a limit of 3, a tile
// length of 4 stops it, while 3 or less carries it on. A limit of 0.01 or below switches the check
// off.
void CollisionLogicComponent::FallResult(const Obstacle& iObstacle, const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) {
    Movement inertia = Movement::ImpactInertiaFront;
    if (const ColliderObstacle* collider = iObstacle.As<ColliderObstacle>()) {
        const float limit = collider->maxTileLengthAllowedInertia;
        if (limit > 0.01f && limit < iRequest.runnerTileLength) inertia = Movement::Stopped;
    }
    KnockOut(inertia, Dead::Fall, ioResult);
    ioResult.enableKnockOutFalling = true;
}

// Tells only jumping from not jumping. For Slide impacts GenericRule has already let a sliding
// runner through.
void CollisionLogicComponent::SlideResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) {
    if (iRequest.runnerIsJumping) {
        KnockOut(Movement::ImpactInertiaBack, Dead::SaltoBack, ioResult);
    } else {
        KnockOut(Movement::ImpactInertiaFront, Dead::FallBack, ioResult);
    }
}

void CollisionLogicComponent::MineUnderpassResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) {
    SlideResult(iRequest, ioResult);
    // A jump higher than 1 replaces the result that SlideResult has just written, so the runner
    // goes over instead of being thrown back. This must stay the second call.
    if (iRequest.runnerIsJumping && iRequest.runnerJumpHeight > 1.0f) KnockOut(Movement::ImpactInertiaFront, Dead::SaltoFront, ioResult);
}

void CollisionLogicComponent::WoodenWallResult(const ProcessCollisionRequest& iRequest, CollisionResult& ioResult) {
    // The sidestep decides, not the contact direction: at 0.05, or any negative value, the runner
    // twists past and moves on; at 0.1 or more it is thrown back.
    if (iRequest.runnerSidestep < 0.1f) {
        KnockOut(Movement::ImpactInertiaFront, Dead::TwistRight, ioResult);
    } else {
        KnockOut(Movement::ImpactInertiaBack, Dead::FallBack, ioResult);
    }
}

// Writes all four fields each time, so a second call fully replaces the first. Other flags, such
// as animateBarrierJump, are left alone and may be set before or after; a different
// obstacleResponse must be set after.
void CollisionLogicComponent::KnockOut(RoadRunner::RailMovementState iInertia, CharacterAvatar::DeadAnimationType iAnimation,
                                       CollisionResult& ioResult) {
    ioResult.knockOutRunner = true;
    ioResult.obstacleResponse = Response::KnockedOut;
    ioResult.movementStateOverride = iInertia;
    ioResult.animateAvatar = iAnimation;
}

}  // namespace grim
