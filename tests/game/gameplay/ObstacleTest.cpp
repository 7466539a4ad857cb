/*
 * Places obstacles in a live scene and checks how they load, break, take materials and baked
 * coordinates, and register themselves. Make builds an inert source and instantiates it, so the
 * tests meet obstacles as copies with their type and impact already set. Meshes are shared between
 * obstacles of a type, and the attempt to write baked coordinates into them is remembered per type
 * and game context, so the order of calls and the choice of types matter here. The last test needs
 * no scene and checks a small array wrapper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/ColliderObstacle.h"
#include "game/gameplay/DebrisComponent.h"
#include "game/gameplay/StaticObstacle.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using Type = StaticObstacle::ObstacleType;
using Impact = Obstacle::ImpactType;

// The aliases below give the tests separate suite names while they share this one fixture.
class ObstacleFixture : public test::WorldFixture {
protected:
    // A live obstacle copied from an inert source, as tiles copy theirs.
    template <typename T>
    T& Make(const glm::vec3& iPosition, Impact iImpact, Type iType = Type::SideBox, const glm::vec3& iSize = {0.3f, 0.35f, 0.4f}) {
        // The source is local and goes away on return; only the copy stays in the scene. Type and
        // impact are set on the source, because changing the type of a live obstacle logs an
        // error.
        SceneObject source("Obstacle");
        source.AddComponent<BoxCollider>()->SetSize(iSize);
        T& obstacle = *source.AddComponent<T>();
        obstacle.impactOverride = iImpact;
        // Only static obstacles have a type, so for the others the argument has no effect.
        if constexpr (std::is_same_v<T, StaticObstacle>) obstacle.SetType(iType);
        Ref<SceneObject> placed = mEngine.scene().Instantiate(source);
        placed->transform().SetPosition(iPosition);
        // The reference points to a component of an object in the scene and is good only as long
        // as that object exists.
        return *placed->template GetComponent<T>();
    }
};
using ObstacleTest = ObstacleFixture;
using StaticObstacleTest = ObstacleFixture;
using ColliderObstacleTest = ObstacleFixture;

TEST_F(StaticObstacleTest, EachTypeLoadsItsModelWithAMainPartAStaticDebrisPartAndLoosePieces) {
    // Runs over the numeric values below TypeCount, so a type added before it is tested without a
    // change here. TypeCount itself is no type and must be refused.
    for (int value = 0; value < static_cast<int>(Type::TypeCount); ++value) {
        const auto type = static_cast<Type>(value);
        SCOPED_TRACE(StaticObstacle::ModelName(type));
        LogCapture log;
        StaticObstacle& obstacle = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, type);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "no error of any text";
        ASSERT_TRUE(obstacle.model());
        EXPECT_EQ(obstacle.model()->name(), std::string("Obstacle_Static_") + StaticObstacle::ModelName(type));
        ASSERT_TRUE(obstacle.mainPart());
        ASSERT_TRUE(obstacle.debrisPart());
        EXPECT_FALSE(obstacle.debris().dynamicDebrisParts().empty());
        EXPECT_TRUE(obstacle.mesh());
        EXPECT_NE(obstacle.obstacleRenderer(), nullptr);
    }
    EXPECT_THROW(StaticObstacle::ModelName(Type::TypeCount), ArgumentOutOfRangeError);
}

TEST_F(StaticObstacleTest, ChangingTheTypeInPlayIsLoggedAndReplacesTheModel) {
    StaticObstacle& obstacle = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::SideBox);
    // Held to show that the old model is destroyed: the reference turns false at once, without an
    // engine step.
    const Ref<SceneObject> old = obstacle.model();
    LogCapture log;
    obstacle.SetType(Type::Rock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Changing active obstacle types while in play. This should not happen."));
    EXPECT_FALSE(old);
    ASSERT_TRUE(obstacle.model());
    EXPECT_EQ(obstacle.model()->name(), "Obstacle_Static_Rock");
    EXPECT_EQ(obstacle.crushSoundGroup(), Obstacle::CrushSoundGroup::Stone);
    EXPECT_FLOAT_EQ(obstacle.explosionUpwardsModifier(), 0.1f);
    EXPECT_THROW(obstacle.SetType(Type::TypeCount), ArgumentOutOfRangeError);
}

TEST_F(StaticObstacleTest, TheRunnersAnswerBreaksOrOnlyStopsTheCollider) {
    // Both answers switch the collider off, so the runner cannot hit it again. Only the destroying
    // one swaps the main part for the debris.
    const struct {
        Obstacle::CollisionRespounce response;
        bool breaks;
    } cases[] = {{Obstacle::CollisionRespounce::DestroyedCollider, true}, {Obstacle::CollisionRespounce::KnockedOut, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.response));
        StaticObstacle& obstacle = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier);
        obstacle.onPathPlacement();
        obstacle.OnCollidedByRunner(c.response, Collision{});
        EXPECT_FALSE(obstacle.GetComponent<BoxCollider>()->enabled());
        EXPECT_EQ(obstacle.mainPart()->activeSelf(), !c.breaks);
        EXPECT_EQ(obstacle.debrisPart()->activeSelf(), c.breaks);
        EXPECT_TRUE(obstacle.enabled()) << "breaking leaves a static obstacle enabled";
        // Placed again, it is whole.
        obstacle.onRelease();
        obstacle.onPathPlacement();
        EXPECT_TRUE(obstacle.GetComponent<BoxCollider>()->enabled());
        EXPECT_TRUE(obstacle.mainPart()->activeSelf());
        EXPECT_FALSE(obstacle.debrisPart()->activeSelf());
    }
}

// Each stage uses a different type, because a type gets a single attempt at writing its
// coordinates and an earlier stage would otherwise use it up.
TEST_F(StaticObstacleTest, TheDebrisPartTakesTheTileMaterialAndTheMainPartOnlyWithBakedCoordinates) {
    auto tileMaterial = std::make_shared<Material>();
    StaticObstacle& plain = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::WideBox);
    const std::shared_ptr<Material> own = plain.mainPart()->GetComponent<MeshRenderer>()->sharedMaterial();
    // No baked coordinates are set yet, so only the debris part changes its material and the main
    // part keeps its own.
    plain.ApplyMaterial(tileMaterial);
    EXPECT_EQ(plain.debrisPart()->GetComponent<MeshRenderer>()->sharedMaterial(), tileMaterial);
    EXPECT_EQ(plain.mainPart()->GetComponent<MeshRenderer>()->sharedMaterial(), own);

    // Baked coordinates of the wrong length leave the shared mesh alone, and the type is not tried again.
    StaticObstacle& baked = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::FallenLog);
    const std::shared_ptr<Mesh> mesh = baked.mainPart()->GetComponent<MeshFilter>()->sharedMesh();
    // One coordinate too many. The material is still applied, but the mesh's third coordinate set
    // must stay empty.
    baked.mMainPartLightmapUv.assign(mesh->vertexCount() + 1, glm::vec2(0.5f));
    baked.ApplyMaterial(tileMaterial);
    EXPECT_EQ(baked.mainPart()->GetComponent<MeshRenderer>()->sharedMaterial(), tileMaterial);
    EXPECT_TRUE(mesh->uv(2).empty());
    // The length is right this time, yet the failed attempt above has already been counted for
    // this type.
    baked.mMainPartLightmapUv.assign(mesh->vertexCount(), glm::vec2(0.5f));
    baked.ApplyMaterial(tileMaterial);
    EXPECT_TRUE(mesh->uv(2).empty());

    // A type's first attempt with matching coordinates writes them into the shared mesh.
    StaticObstacle& matching = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::SideLog);
    const std::shared_ptr<Mesh> sideLog = matching.mainPart()->GetComponent<MeshFilter>()->sharedMesh();
    matching.mMainPartLightmapUv.assign(sideLog->vertexCount(), glm::vec2(0.25f));
    matching.ApplyMaterial(tileMaterial);
    ASSERT_EQ(sideLog->uv(2).size(), sideLog->vertexCount());
    EXPECT_EQ(sideLog->uv(2).front(), glm::vec2(0.25f));
}

TEST_F(StaticObstacleTest, BakingHandsEachPartsSecondCoordinatesAndItsRenderersScaleOffsetToTheBaker) {
    StaticObstacle& obstacle = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::SideBox);
    Ref<MeshRenderer> mainRenderer = obstacle.mainPart()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mainRenderer);
    EXPECT_EQ(mainRenderer->lightmapScaleOffset, glm::vec4(1.0f, 1.0f, 0.0f, 0.0f)) << "the whole map by default";
    // Values that differ from the default and from one another show which renderer's scale and
    // offset reach the baker, and in which order.
    mainRenderer->lightmapScaleOffset = {0.5f, 0.25f, 0.1f, 0.2f};
    const std::shared_ptr<Mesh> mainMesh = obstacle.mainPart()->GetComponent<MeshFilter>()->sharedMesh();
    std::vector<glm::vec4> seen;
    std::vector<size_t> sizes;
    obstacle.BakeLightmaps([&](const std::vector<glm::vec2>& iUv, const glm::vec4& iScaleOffset) {
        seen.push_back(iScaleOffset);
        sizes.push_back(iUv.size());
        std::vector<glm::vec2> baked;
        // Applies scale, then offset: the corner (1, 1) becomes (0.5 + 0.1, 0.25 + 0.2) = (0.6,
        // 0.45) for the main part.
        for (const glm::vec2& uv : iUv) baked.push_back(uv * glm::vec2(iScaleOffset.x, iScaleOffset.y) + glm::vec2(iScaleOffset.z, iScaleOffset.w));
        // A mesh may have no second coordinates. Returning one value even then lets the checks
        // below tell a baked part from one that was skipped.
        if (baked.empty()) baked.push_back(glm::vec2(iScaleOffset.z, iScaleOffset.w));
        return baked;
    });
    // The main part first, then the debris part.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], glm::vec4(0.5f, 0.25f, 0.1f, 0.2f));
    EXPECT_EQ(seen[1], glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(sizes[0], mainMesh->uv(1).size());
    EXPECT_FALSE(obstacle.mMainPartLightmapUv.empty());
    EXPECT_FALSE(obstacle.mDebrisPartLightmapUv.empty());
    EXPECT_EQ(obstacle.mMainPartLightmapUv.front(), mainMesh->uv(1).empty() ? glm::vec2(0.1f, 0.2f)
                                                                             : mainMesh->uv(1).front() * glm::vec2(0.5f, 0.25f) + glm::vec2(0.1f, 0.2f));

    // A part without a renderer keeps no coordinates.
    obstacle.debrisPart()->GetComponent<MeshRenderer>()->Destroy();
    // The destroyed renderer is gone only after the engine has stepped; a step of zero seconds
    // does that without moving time on.
    mEngine.Step(0.0f);
    seen.clear();
    obstacle.BakeLightmaps([&](const std::vector<glm::vec2>&, const glm::vec4& iScaleOffset) {
        seen.push_back(iScaleOffset);
        return std::vector<glm::vec2>{glm::vec2(1.0f)};
    });
    EXPECT_EQ(seen.size(), 1u);
    // The new result replaces the list of the first bake, and the debris part's old list is
    // emptied instead of being left over.
    EXPECT_EQ(obstacle.mMainPartLightmapUv.size(), 1u);
    EXPECT_TRUE(obstacle.mDebrisPartLightmapUv.empty());
}

TEST_F(ObstacleTest, NearbyObstaclesBreakButHolesNeverDo) {
    // The limit is a squared distance: 5 squared is exactly 25 and still breaks, while 5.01
    // squared is 25.1001 and does not.
    StaticObstacle& atTheEdge = Make<StaticObstacle>({5, 0, 0}, Impact::Barrier);
    StaticObstacle& beyond = Make<StaticObstacle>({5.01f, 0, 0}, Impact::Barrier);
    StaticObstacle& switchedOff = Make<StaticObstacle>({1, 0, 0}, Impact::Barrier);
    ColliderObstacle& hole = Make<ColliderObstacle>({1, 0, 0}, Impact::Fall);
    ColliderObstacle& bump = Make<ColliderObstacle>({1, 0, 0}, Impact::Wall);
    // An obstacle that is switched off is left whole even though it stands well within range.
    switchedOff.SetEnabled(false);
    Obstacle::DestroyObstaclesInProximity({0, 0, 0}, 25.0f);
    EXPECT_FALSE(atTheEdge.mainPart()->activeSelf()) << "exactly at the squared distance";
    EXPECT_TRUE(beyond.mainPart()->activeSelf());
    EXPECT_TRUE(switchedOff.mainPart()->activeSelf());
    EXPECT_TRUE(hole.enabled());
    // A broken collider obstacle has no parts to swap and is disabled instead, unlike a static
    // one.
    EXPECT_FALSE(bump.enabled());
    // A hole only stops colliding when the runner meets it.
    hole.OnCollidedByRunner(Obstacle::CollisionRespounce::DisableCollisions, Collision{});
    EXPECT_FALSE(hole.enabled());
}

TEST_F(ObstacleTest, ASecondContextStartsWithNoListedObstaclesOrCarsAndAppliesLightMapsAfresh) {
    // Counts entries instead of searching for one, so that an obstacle listed twice would also
    // fail.
    const auto listed = [](const Obstacle* iObstacle) {
        const std::vector<Obstacle*>& list = Obstacle::activeObstacles();
        return std::count(list.begin(), list.end(), iObstacle);
    };
    const auto driving = [](const CarObstacle* iCar) {
        const std::vector<CarObstacle*>& list = CarObstacle::liveCars();
        return std::count(list.begin(), list.end(), iCar);
    };
    auto tileMaterial = std::make_shared<Material>();
    StaticObstacle& first = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::SideLog);
    const std::shared_ptr<Mesh> sideLog = first.mainPart()->GetComponent<MeshFilter>()->sharedMesh();
    first.mMainPartLightmapUv.assign(sideLog->vertexCount(), glm::vec2(0.25f));
    first.ApplyMaterial(tileMaterial);
    ASSERT_EQ(sideLog->uv(2).size(), sideLog->vertexCount());
    Ref<SceneObject> carObject = mEngine.scene().CreateObject("Car");
    CarObstacle& car = *carObject->AddComponent<CarObstacle>();
    // Switching the car off and on again must leave it listed once, neither missing nor doubled.
    car.SetEnabled(false);
    car.SetEnabled(true);
    ASSERT_EQ(listed(&first), 1);
    ASSERT_EQ(driving(&car), 1);
    {
        // While this context lives, the static lists answer for it, so they start empty although
        // the first context still has entries. At the end of the block the first context's lists
        // are back.
        GameContext second;
        EXPECT_TRUE(Obstacle::activeObstacles().empty());
        EXPECT_TRUE(CarObstacle::liveCars().empty());
        StaticObstacle& fresh = Make<StaticObstacle>({0, 0, 0}, Impact::Barrier, Type::SideLog);
        EXPECT_EQ(listed(&fresh), 1);
        // The mesh already holds 0.25 from the first context. A different value shows that the
        // second context really writes again.
        fresh.mMainPartLightmapUv.assign(sideLog->vertexCount(), glm::vec2(0.75f));
        fresh.ApplyMaterial(tileMaterial);
        EXPECT_EQ(sideLog->uv(2).front(), glm::vec2(0.75f)) << "the type takes its coordinates again in a new context";
        fresh.sceneObject().Destroy();
    }
    // The first context's lists and flags are as it left them.
    EXPECT_EQ(listed(&first), 1);
    EXPECT_EQ(driving(&car), 1);
    // The first context used its attempt for this type before the second one existed, so 0.5 is
    // not written. The mesh is shared by both contexts and keeps the 0.75 of the second.
    first.mMainPartLightmapUv.assign(sideLog->vertexCount(), glm::vec2(0.5f));
    first.ApplyMaterial(tileMaterial);
    EXPECT_EQ(sideLog->uv(2).front(), glm::vec2(0.75f)) << "a type applies its coordinates once per context";
}

TEST_F(ObstacleTest, AColliderAsksItsBoxAndWithoutOneAnswersNothing) {
    ColliderObstacle& wall = Make<ColliderObstacle>({0, 0.5f, 0}, Impact::Wall);
    // The box is 0.3 wide and centred on x = 0, so its near face lies at -0.15, which is 1.85 from
    // the ray's start. A reach of 5 hits it and a reach of 1 falls short.
    EXPECT_TRUE(wall.Raycast(Ray({-2, 0.5f, 0}, {1, 0, 0}), 5.0f));
    EXPECT_FALSE(wall.Raycast(Ray({-2, 0.5f, 0}, {1, 0, 0}), 1.0f));
    EXPECT_EQ(wall.ClosestPointOnBounds({-2, 0.5f, 0}), glm::vec3(-0.15f, 0.5f, 0));

    SceneObject source("Bare");
    source.AddComponent<ColliderObstacle>();
    const Ref<SceneObject> bare = mEngine.scene().Instantiate(source);
    const ColliderObstacle& none = *bare->GetComponent<ColliderObstacle>();
    EXPECT_FALSE(none.Raycast(Ray({-2, 0, 0}, {1, 0, 0}), 5.0f));
    // Without a box the answer is infinity in all three components, so callers must expect a point
    // that is infinitely far away and not the obstacle's position.
    EXPECT_EQ(none.ClosestPointOnBounds({1, 2, 3}), glm::vec3(std::numeric_limits<float>::infinity()));
}

TEST_F(ColliderObstacleTest, AHoleNarrowsForTheMonsterAndWidensAgain) {
    ColliderObstacle& hole = Make<ColliderObstacle>({0, 0, 0}, Impact::Fall, Type::SideBox, {2.0f, 0.1f, 1.5f});
    BoxCollider& box = *hole.GetComponent<BoxCollider>();
    hole.SetMonsterModeAdaptation(true);
    // Only z shrinks, from 1.5 by the constant. Turning the adaptation off must restore the exact
    // size, so that repeated switching does not make the hole drift.
    EXPECT_EQ(box.size(), glm::vec3(2.0f, 0.1f, 1.5f - ColliderObstacle::MonsterModeColliderWidthDecrease));
    hole.SetMonsterModeAdaptation(false);
    EXPECT_EQ(box.size(), glm::vec3(2.0f, 0.1f, 1.5f));
}

TEST(DebrisSerializableArrayTest, ItsIndexerReadsAndWritesTheArrayAndRefusesWhatLiesOutside) {
    DebrisComponent::SerializableArray holder;
    holder.array = {{0.0f, 1.0f}, {2.0f, 3.0f}};
    EXPECT_EQ(holder[1], glm::vec2(2.0f, 3.0f));
    holder[0] = {5.0f, 6.0f};
    EXPECT_EQ(holder.array[0], glm::vec2(5.0f, 6.0f));
    // Reads through a const reference, so the const indexer is tested as well as the writing one.
    const DebrisComponent::SerializableArray& view = holder;
    EXPECT_EQ(view[0], glm::vec2(5.0f, 6.0f));
    // Two entries allow the indexes 0 and 1, so 2 is the first to throw; in an empty array even 0
    // does.
    EXPECT_THROW(holder[2], std::out_of_range);
    EXPECT_THROW(DebrisComponent::SerializableArray{}[0], std::out_of_range);
}

}  // namespace
}  // namespace grim
