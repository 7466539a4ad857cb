/*
 * Runs the menu scene through its life: a warmup counted in updates, an awakening measured in
 * clamped time, the suspended state after it, and a run that begins on the menu's own tile. The
 * fixture fills the tile database and the pool before the environment is initialized, since its
 * tile comes out of them. In the last test the road hands the released tile back to the
 * environment, which hides the scene but keeps the tile for the next menu.
 */
#include <gtest/gtest.h>

#include "game/world/Database.h"
#include "game/framework/SessionConfig.h"
#include "game/world/MenuEnvironment.h"
#include "game/world/MenuSetData.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/TilePool.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using AnimationState = MenuEnvironment::AnimationState;

class MenuEnvironmentTest : public test::WorldFixture {
protected:
    MenuEnvironmentTest() {
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        mEnvironment.Initialize();
    }

    MenuEnvironment mEnvironment;
};

TEST_F(MenuEnvironmentTest, TheMenuTileComesFromThePoolPlacedFirstWithTheMenuSetsData) {
    Tile* tile = mEnvironment.environmentTile();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->type(), Tile::TileType::MenuEnviroment);
    EXPECT_EQ(tile->Set, Tile::MenuSetName);
    EXPECT_TRUE(tile->sceneObject().activeInHierarchy()) << "a live pooled copy, not the template";
    EXPECT_EQ(tile->pathIndex, 0);
    EXPECT_TRUE(tile->renderingEnabled());
    ASSERT_TRUE(mEnvironment.menuSetData());
    EXPECT_EQ(mEnvironment.menuSetData()->PlayerCharacterLocation, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(mEnvironment.menuSetData()->CatchCharacterRotation, 270.0f);
}

TEST_F(MenuEnvironmentTest, TheCharactersStayFrozenForTheWarmupsUpdatesThenAwake) {
    const struct {
        bool warmup;
        int updates;
    } cases[] = {{true, MenuEnvironment::SlowWarmupStateUpdates}, {false, MenuEnvironment::FastWarmupStateUpdates}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.warmup);
        // Disabling first keeps the second case from starting in the Awake state that the first
        // one ends in.
        mEnvironment.Disable(false);
        // Enable runs the first update itself.
        mEnvironment.Enable(entry.warmup, true);
        // With a count of 3, Enable makes the first update and the loop the other two, checking
        // before each that the warmup still holds.
        for (int update = 1; update < entry.updates; ++update) {
            ASSERT_EQ(mEnvironment.animationState(), AnimationState::Warmup) << update;
            EXPECT_TRUE(mEnvironment.blockAvatarAnimationUpdate());
            mEnvironment.Update(1.0f / 60.0f);
        }
        EXPECT_EQ(mEnvironment.animationState(), AnimationState::Awake);
        EXPECT_EQ(mEnvironment.animationStateTime(), 0.0f);
    }
}

TEST_F(MenuEnvironmentTest, AMenuFrameAdvancesTheAwakeningByAtMostTwoHundredths) {
    // The warmup counts updates, not seconds, so updates of zero length finish it and leave the
    // awakening's time at 0.
    mEnvironment.Enable(false, true);
    while (mEnvironment.animationState() == AnimationState::Warmup) mEnvironment.Update(0.0f);
    mEnvironment.Update(0.5f);
    EXPECT_FLOAT_EQ(mEnvironment.animationStateTime(), 0.02f);
    // A negative frame time adds nothing, so this call is not one of the 500 updates counted
    // below.
    mEnvironment.Update(-1.0f);
    EXPECT_FLOAT_EQ(mEnvironment.animationStateTime(), 0.02f);
    // 10 s of awakening at the clamp is 500 updates, however long the frames.
    for (int update = 1; update < 499; ++update) mEnvironment.Update(0.5f);
    // One clamped update before the loop and 498 inside it make 499, or 9.98 s. The next one
    // reaches 10 s and changes the state.
    EXPECT_EQ(mEnvironment.animationState(), AnimationState::Awake);
    mEnvironment.Update(0.5f);
    EXPECT_EQ(mEnvironment.animationState(), AnimationState::TimeSuspended);
    mEnvironment.Update(0.5f);
    EXPECT_FALSE(mEnvironment.blockAvatarAnimationUpdate()) << "the characters animate freely";
}

TEST_F(MenuEnvironmentTest, ARunStartsOnTheMenuTileWhichLeavingThePathHidesTheScene) {
    test::MovingPoint point(mEngine.scene());
    PathDesigner designer(Database::Tiles().catalog());
    designer.InitializeSession(std::make_shared<SessionConfig>(), nullptr);
    // Through this callback the road tells the environment that it has let go of a tile; ClearPath
    // below relies on it to switch the scene off.
    RoadBuilder road(point, [this](Tile* iTile) { mEnvironment.EnvironmentReleaseHandler(iTile); }, designer);
    Tile* tile = mEnvironment.environmentTile();
    mEnvironment.Enable(true, true);
    mEnvironment.OnRunStart();
    road.InitializePath(tile);
    BezierCurve* rail = nullptr;
    Tile* first = nullptr;
    ASSERT_EQ(road.GetTile(0, rail, first), RoadBuilder::TileRequestResult::Ok);
    EXPECT_EQ(first, tile);
    EXPECT_EQ(rail, tile->mainRail.get());
    EXPECT_TRUE(mEnvironment.enabled());

    road.ClearPath();
    EXPECT_FALSE(mEnvironment.enabled());
    EXPECT_EQ(mEnvironment.animationState(), AnimationState::None);
    EXPECT_FALSE(tile->renderingEnabled());
    // An idle count of 1 would mean that the pool could hand this tile out again while the menu
    // still holds it.
    EXPECT_EQ(TilePool::IdleCount(tile->Id()), 0u) << "the menu keeps its tile out of the pool";

    // The next menu shows the same tile again, and the next run starts on it.
    mEnvironment.Enable(false, true);
    EXPECT_TRUE(tile->renderingEnabled());
    road.InitializePath(tile);
    ASSERT_EQ(road.GetTile(0, rail, first), RoadBuilder::TileRequestResult::Ok);
    EXPECT_EQ(first, tile);
}

}  // namespace
}  // namespace grim
