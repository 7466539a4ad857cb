/*
 * Feeds LightningFx float values and reads back the mesh index and the mesh it shows, first with
 * the mesh pack in place, then against an empty asset folder, where it must log an error and hold
 * no mesh.
 */
#include "game/world/LightningFx.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

class LightningFxTest : public test::WorldFixture {
protected:
    Ref<SceneObject> mRoot = mEngine.scene().CreateObject("Table Fx Animation");
};

TEST_F(LightningFxTest, TheValuePicksAMeshOfThePackTruncatedAndClamped) {
    LightningFx lightning(*mRoot);
    ASSERT_EQ(lightning.meshCount(), 5u);
    // The expected index is the value times 4 (one less than the mesh count), truncated and held
    // between 0 and 4: 0.74 gives 2.96 and so 2, while 0.249 gives 0.996 and so 0.
    const struct {
        float value;
        int mesh;
    } cases[] = {{0.74f, 2}, {1.0f, 4}, {0.0f, 0}, {0.249f, 0}, {0.25f, 1}, {3.0f, 4}, {-2.0f, 0}};
    std::vector<const Mesh*> shown;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.value);
        lightning.SetAnimation(entry.value);
        EXPECT_EQ(lightning.meshIndex(), entry.mesh);
        ASSERT_NE(lightning.shownMesh(), nullptr);
        shown.push_back(lightning.shownMesh().get());
    }
    EXPECT_NE(shown[0], shown[1]) << "each index shows its own mesh";
}

TEST_F(LightningFxTest, WithoutItsMeshPackItLogsAndShowsNothing) {
    // The empty database and the log capture both stand before the LightningFx, whose constructor
    // does the load and reports its failure.
    AssetDatabase empty(test::MakeTempFolder("no-lightning"), &mEngine.components());
    LogCapture log;
    LightningFx lightning(*mRoot);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LightningFx : Unable to load Mesh holder at Various/Fx Props/MenuLightning/Lightning Mesh"));
    EXPECT_EQ(lightning.meshCount(), 0u);
    for (float value : {0.0f, 0.5f, 1.0f}) {
        lightning.SetAnimation(value);
        EXPECT_EQ(lightning.shownMesh(), nullptr);
    }
}

}  // namespace
}  // namespace grim
