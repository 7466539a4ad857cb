#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/world/Tile.h"
#include "tests/scenario/InProcessGame.h"

namespace grim {
namespace {

// The whole game at the menu: the pool's tiles carry the pack's obstacles and the runner stands
// on the menu scene.
class DebrisComponentTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mGame.StepUntilMenu()); }

    // A pooled static obstacle of the type, its tile placed at an index of its own so that the
    // obstacle stands level with the runner: the explosion centre is then held at its nearest.
    StaticObstacle* PlacedObstacle(StaticObstacle::ObstacleType iType) {
        for (Obstacle* obstacle : Obstacle::activeObstacles()) {
            auto* found = obstacle->As<StaticObstacle>();
            if (!found || found->type() != iType || !found->mTile || found->mTile->active) continue;
            const glm::vec3 offset = found->transform().position() - found->mTile->position();
            const glm::vec3 runner = CommonObjects::runnerController()->avatarPosition();
            found->mTile->SetPosition(glm::vec3(runner.x, runner.y + 1.0f, runner.z) - glm::vec3(offset.x, 0.0f, offset.z));
            found->mTile->onPathPlacement(90);
            return found;
        }
        return nullptr;
    }

    test::InProcessGame mGame{""};
};

TEST_F(DebrisComponentTest, PiecesFlyFromBehindTheObstacleOnTheRunnersSideAndComeBackAtPlacement) {
    StaticObstacle* box = PlacedObstacle(StaticObstacle::ObstacleType::SideBox);
    ASSERT_NE(box, nullptr);
    const std::vector<Ref<SceneObject>>& pieces = box->debris().dynamicDebrisParts();
    ASSERT_EQ(pieces.size(), 4u);
    std::vector<glm::vec3> rest;
    for (const Ref<SceneObject>& piece : pieces) {
        EXPECT_FALSE(piece->activeSelf());
        rest.push_back(piece->transform().localPosition());
    }

    box->AnimateObstacleBreaking();
    EXPECT_FALSE(box->mainPart()->activeSelf());
    EXPECT_TRUE(box->debrisPart()->activeSelf());
    // The centre, in the obstacle's frame: the runner's point with x held 1.5 to 4 behind the origin,
    // z within 0.3 of the runner's, lowered by the type's modifier (1 for boxes).
    const Transform& frame = box->transform();
    const glm::vec3 runner = frame.InverseTransformPoint(CommonObjects::runnerController()->avatarPosition());
    const float centreX = std::clamp(runner.x, -4.0f, -1.5f);
    const float centreY = runner.y - box->explosionUpwardsModifier();
    for (const Ref<SceneObject>& piece : pieces) {
        SCOPED_TRACE(piece->name());
        EXPECT_TRUE(piece->activeSelf());
        const Ref<Rigidbody> body = piece->GetComponent<Rigidbody>();
        const glm::vec3 velocity = frame.InverseTransformDirection(body->velocity());
        ASSERT_GT(velocity.x, 0.0f) << "away from the runner's side";
        // Followed back to the centre's x, the flight comes from the lowered centre.
        const glm::vec3 at = frame.InverseTransformPoint(body->position());
        const float back = (at.x - centreX) / velocity.x;
        EXPECT_NEAR(at.y - velocity.y * back, centreY, 1e-3f);
        EXPECT_LE(std::fabs(at.z - velocity.z * back - runner.z), 0.3f + 1e-3f);
        // Force 60 to 89 at full strength, less with the distance over the radius of 12.
        const float distance = glm::length(at - glm::vec3(centreX, runner.y, at.z - velocity.z * back));
        const float impulse = glm::length(velocity) * body->mass();
        EXPECT_GE(impulse, 60.0f * (1.0f - (distance + 0.3f) / 12.0f) - 1e-2f);
        EXPECT_LE(impulse, 89.0f * (1.0f - (distance - 0.3f) / 12.0f) + 1e-2f);
    }

    // The road holds them: once below its surface a piece is lifted onto it and slides on.
    const float floor = box->mTile->position().y + DebrisComponent::FloorHeight;
    for (int frame = 0; frame < 240; ++frame) {
        mGame.Step();
        // As the road does for its placed tiles.
        box->mTile->TileUpdate(1.0f / 60.0f);
    }
    for (const Ref<SceneObject>& piece : pieces) {
        const Ref<Rigidbody> body = piece->GetComponent<Rigidbody>();
        EXPECT_GE(body->position().y, floor) << piece->name();
        EXPECT_TRUE(HasConstraints(body->constraints(), RigidbodyConstraints::FreezePositionY)) << piece->name();
    }

    box->mTile->onRelease();
    box->mTile->onPathPlacement(91);
    EXPECT_TRUE(box->mainPart()->activeSelf());
    EXPECT_FALSE(box->debrisPart()->activeSelf());
    EXPECT_FALSE(box->debris().updatesRigidbodyBounce());
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(pieces[i]->name());
        const Ref<Rigidbody> body = pieces[i]->GetComponent<Rigidbody>();
        EXPECT_FALSE(pieces[i]->activeSelf());
        EXPECT_EQ(pieces[i]->transform().localPosition(), rest[i]);
        EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
        EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_FALSE(body->detectCollisions());
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    }
}

TEST_F(DebrisComponentTest, BreakingTwiceBeforeAResetPushesThePiecesAgain) {
    StaticObstacle* rock = PlacedObstacle(StaticObstacle::ObstacleType::SideRocks);
    ASSERT_NE(rock, nullptr);
    rock->AnimateObstacleBreaking();
    const Ref<Rigidbody> body = rock->debris().dynamicDebrisParts().front()->GetComponent<Rigidbody>();
    const glm::vec3 first = body->velocity();
    rock->AnimateObstacleBreaking();
    EXPECT_GT(glm::length(body->velocity()), glm::length(first));
    EXPECT_TRUE(rock->enabled()) << "breaking leaves a static obstacle enabled";
}

}  // namespace
}  // namespace grim
