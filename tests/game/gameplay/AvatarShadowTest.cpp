/*
 * Drives the shadow through an engine step and then reads back its meshes, its active index and
 * its transform. Creation alone is not enough: the step after it is what starts the component, so
 * each test steps before it looks at anything. One fixture serves real content and the other an
 * empty root, so the same calls are seen both with generated meshes and with none.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/AvatarShadow.h"
#include "tests/content/PackFixture.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim {
namespace {

class AvatarShadowTest : public test::PackFixture {
protected:
    // Created and started by one frame, as the owners' shadows are.
    Ref<AvatarShadow> StartedShadow() {
        Ref<AvatarShadow> shadow = AvatarShadow::Create();
        mEngine.Step(1.0f / 60.0f);
        return shadow;
    }
    GameContext mContext;
};

// The table fits the index being (1 - value) * 20 rounded up and held within -1 to 21: 0.52 gives
// 9.6 and so 10, 0.99 gives 0.2 and so 1. The mesh shown is that index held within 0 to 19.
TEST_F(AvatarShadowTest, TwentyMeshesFadeFromInvisibleToTheDarkestAndTheValueChoosesOne) {
    LogCapture log;
    Ref<AvatarShadow> shadow = StartedShadow();
    ASSERT_TRUE(shadow->hasShadowMeshes());
    const Mesh& darkest = *shadow->shadowMesh(AvatarShadow::ShadowAlphaDetail - 1);
    // The checks below read the first vertex colour, so an empty list has to end the test here.
    ASSERT_FALSE(darkest.colors().empty());
    for (int i = 0; i < AvatarShadow::ShadowAlphaDetail; ++i) {
        const Mesh& mesh = *shadow->shadowMesh(i);
        EXPECT_EQ(mesh.name(), "Generated Shadow Mesh " + std::to_string(i));
        EXPECT_EQ(mesh.triangles(), darkest.triangles());
        // Alpha rises by 0.015 a mesh, so mesh 0 is fully transparent and mesh 19 reaches 0.285.
        EXPECT_NEAR(mesh.colors()[0].a, 0.015f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_NEAR(darkest.colors()[0].a, 0.285f, 1e-5f);

    const struct {
        float value;
        int index;
        int shown;
    } cases[] = {{0.0f, 20, 19}, {1.0f, 0, 0}, {-0.3f, 21, 19}, {0.5f, 10, 10}, {0.52f, 10, 10}, {0.99f, 1, 1},
                 {20.0f, -1, 0}, {1e30f, -1, 0}, {-1e30f, 21, 19}, {std::numeric_limits<float>::infinity(), -1, 0}};
    const MeshFilter& filter = *shadow->GetComponent<MeshFilter>();
    for (const auto& c : cases) {
        // The huge and infinite values check that the index is limited without overflowing an
        // integer.
        shadow->UpdateShadowAlpha(c.value);
        EXPECT_EQ(shadow->activeMeshIndex(), c.index) << c.value;
        EXPECT_EQ(filter.sharedMesh(), shadow->shadowMesh(c.shown)) << c.value;
    }
    EXPECT_EQ(shadow->GetComponent<MeshRenderer>()->sharedMaterial()->path(), AvatarShadow::ShadowMaterialLocation);
    // The capture was opened before the shadow was created, so an entry logged during loading or
    // fading fails the test too.
    for (const LogEntry& entry : log.entries()) ADD_FAILURE() << entry.message;

    shadow->SetMonsterMode(true);
    EXPECT_EQ(shadow->transform().localScale(), glm::vec3(1.7f));
    shadow->SetMonsterMode(false);
    EXPECT_EQ(shadow->transform().localScale(), glm::vec3(1.0f));
    shadow->SetPosition({2, 0.03f, -1});
    EXPECT_EQ(shadow->transform().position(), glm::vec3(2, 0.03f, -1));
}

// Over an empty resource root: both look-ups fail, each logged, and fading does nothing.
class AvatarShadowWithoutAssetsTest : public test::ResourceFixture {};

TEST_F(AvatarShadowWithoutAssetsTest, AMissingMaterialAndMeshAreLoggedAndTheShadowStaysEmpty) {
    LogCapture log;
    Ref<AvatarShadow> shadow = AvatarShadow::Create();
    mEngine.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AvatarShadow: Unable to load material at Materials/Characters/Avatar Shadow Material"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AvatarShadow: Unable to load shadow mesh at Various/Character Shadow Mesh/CircleShadowMesh"));
    EXPECT_FALSE(shadow->hasShadowMeshes());
    shadow->UpdateShadowAlpha(0.0f);
    // With meshes, a value of 0 would give index 20, so -1 shows that the call left the index
    // alone.
    EXPECT_EQ(shadow->activeMeshIndex(), -1);
}

}  // namespace
}  // namespace grim
