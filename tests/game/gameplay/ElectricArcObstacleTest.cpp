/*
 * Drives an electric arc obstacle through hand-made time steps and checks the mesh it shows, its
 * renderer and its collider. One helper places an arc; another steps it while it tallies mesh
 * changes and blinks, which the tests then hold against bounds. The rest follows an arc from
 * intact through smashed and released to placed again, and requires that warmed-up frames allocate
 * nothing.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ElectricArcObstacle.h"
#include "tests/game/gameplay/RunRoadFixture.h"

namespace grim {
namespace {

class ElectricArcObstacleTest : public test::RunRoadFixture {
protected:
    ElectricArcObstacle& MakeArc() {
        return PlaceCopy<ElectricArcObstacle>("Arc", glm::vec3(0.0f), [](ElectricArcObstacle&) {});
    }
    // Steps the arc for iSeconds in hundredths; counts the changes of what it shows and the blinks.
    static void Flicker(ElectricArcObstacle& ioArc, float iSeconds, int& outChanges, int& outBlinks, std::set<const Mesh*>& outShown) {
        const auto& sequence = ElectricArcObstacle::lightningMeshSequence();
        const Mesh* shown = ioArc.shownMesh().get();
        // Starts at zero on entry, so the first change is held to the minimum switch time measured
        // from the start of the call.
        float sinceChange = 0.0f;
        for (float t = 0.0f; t < iSeconds; t += 0.01f) {
            ioArc.ObsticleUpdate(0.01f);
            sinceChange += 0.01f;
            const Mesh* now = ioArc.shownMesh().get();
            // Counts steps without a mesh, not separate blinks: a dark spell of three steps adds
            // three.
            if (!now) ++outBlinks;
            if (now) {
                bool known = false;
                for (const auto& mesh : sequence) known = known || mesh.get() == now;
                EXPECT_TRUE(known);
                outShown.insert(now);
            }
            // Going dark and lighting up again are two changes, because null is compared like a
            // mesh.
            if (now != shown) {
                // Never sooner than the shortest switch time after the last change.
                EXPECT_GE(sinceChange, ElectricArcObstacle::SwitchTimeMin - 0.005f);
                ++outChanges;
                sinceChange = 0.0f;
            }
            shown = now;
        }
    }
};

TEST_F(ElectricArcObstacleTest, TheArcFlickersBetweenItsMeshesAndBlinksOff) {
    const auto& sequence = ElectricArcObstacle::lightningMeshSequence();
    EXPECT_EQ(sequence.size(), AssetDatabase::Current().ListFolder("Environment/FX/ElectricArc/Source").size());
    ASSERT_GT(sequence.size(), 1u);
    ElectricArcObstacle& arc = MakeArc();
    EXPECT_TRUE(arc.enabled());
    EXPECT_EQ(arc.impact(), Obstacle::ImpactType::Slide);
    const MeshRenderer& renderer = *arc.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer.sharedMaterial(), nullptr);
    int changes = 0, blinks = 0;
    std::set<const Mesh*> shown;
    Flicker(arc, 3.0f, changes, blinks, shown);
    // About one switch every 0.06 s; a switch may pick the mesh already shown.
    EXPECT_GT(changes, 20);
    EXPECT_LE(changes, 60);
    EXPECT_GT(blinks, 0);
    EXPECT_GT(shown.size(), 1u);
}

TEST_F(ElectricArcObstacleTest, ASmashedArcFlickersOnWithoutCollidingAndReleaseHidesIt) {
    ElectricArcObstacle& arc = MakeArc();
    const BoxCollider& collider = *arc.GetComponent<BoxCollider>();
    const MeshRenderer& renderer = *arc.GetComponent<MeshRenderer>();
    EXPECT_TRUE(collider.enabled());
    arc.AnimateObstacleBreaking();
    EXPECT_FALSE(arc.enabled());
    EXPECT_FALSE(collider.enabled());
    EXPECT_TRUE(renderer.enabled());
    int changes = 0, blinks = 0;
    std::set<const Mesh*> shown;
    // The component is disabled by now, but the helper calls the update directly and the flicker
    // must still go on.
    Flicker(arc, 1.0f, changes, blinks, shown);
    EXPECT_GT(changes, 5);

    arc.onRelease();
    EXPECT_FALSE(renderer.enabled());
    EXPECT_FALSE(collider.enabled());
    // Placement has to undo both the smash and the release, or a reused arc would stay hidden or
    // let the runner through.
    arc.onPathPlacement();
    EXPECT_TRUE(arc.enabled());
    EXPECT_TRUE(renderer.enabled());
    EXPECT_TRUE(collider.enabled());
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(ElectricArcObstacleTest, ItsFramesAllocateNothing) {
    ElectricArcObstacle& trap = MakeArc();
    // Thirty frames run first, so whatever is allocated on first use falls outside the count.
    for (int frame = 0; frame < 30; ++frame) trap.ObsticleUpdate(FrameTime);
    EXPECT_EQ(ObstacleFrameAllocations(trap, 120), 0);
}

}  // namespace
}  // namespace grim
