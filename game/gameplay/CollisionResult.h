// What the collision rules decide for one collision: what the runner does (inertia, animation,
// knock-out, death, bounce, shield and protection use) and what the obstacle is told. The runner
// applies it to itself.
#pragma once

#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

struct CollisionResult {
    // A lane to take; no rule sets it.
    RoadRunner::SideStepOverride sideStepOverride = RoadRunner::SideStepOverride::None;
    // None: no change; Stopped: a short forward inertia; the impact inertias: inertia at the speed.
    RoadRunner::RailMovementState movementStateOverride = RoadRunner::RailMovementState::None;
    CharacterAvatar::DeadAnimationType animateAvatar = CharacterAvatar::DeadAnimationType::None;
    // The obstacle hit, valid during the collision; null for the slip and end-of-rail results.
    Obstacle* obstacle = nullptr;
    // None: the obstacle is not told.
    Obstacle::CollisionRespounce obstacleResponse = Obstacle::CollisionRespounce::None;
    bool knockOutRunner = false;
    bool disableShieldBoost = false;
    bool animateBarrierJump = false;
    bool enableKnockOutFalling = false;
    bool forceInstantDeath = false;
    bool animateObstacleBounce = false;
    // No rule sets it and nothing reads it.
    bool knockOutBouncing = false;
    bool centerRunnerSidestep = false;
    // Leaves monster mode, keeping the potion.
    bool resetMonster = false;
    // No rule changes it.
    float inertialMultiplier = 1.0f;
    bool animateMonsterPunch = false;
    bool removeObstacleProtectionCharge = false;
    bool animateMonsterFallNegation = false;
};

}  // namespace grim
