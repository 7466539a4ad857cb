// What the runner tells the collision rules about itself when it touches an obstacle or reaches the
// end of a junction rail that it did not turn from. Filled by the runner for each collision.
#pragma once

namespace grim {

struct Collision;

struct ProcessCollisionRequest {
    // The contact, valid during the call; null for the end of a rail.
    const Collision* collision = nullptr;
    bool runnerInMonsterMode = false;
    bool runnerIsKnockedOut = false;
    bool runnerHasShieldBoost = false;
    bool debugImmortality = false;
    bool runnerIsSliding = false;
    // Gravity state Jumping.
    bool runnerIsJumping = false;
    // The runner landed less than 0.1 s ago; no rule reads it.
    bool runnerHasBeenJumpingBeforeCollision = false;
    // Body height above the rail.
    float runnerJumpHeight = 0.0f;
    // Lateral offset: left lane +0.43, right lane -0.43.
    float runnerSidestep = 0.0f;
    // Distance run along the active rail.
    float runnerTileLength = 0.0f;
    bool runnerHasObstacleProtectionCharge = false;
    bool monsterCanFloatOverFallObstacles = false;
};

}  // namespace grim
