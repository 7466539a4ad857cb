/*
 * Spawns the two wave effects through the fixture and steps them by hand in frames of Dt. The
 * first test runs a wave until its end callback fires, checking scale and alpha before each step
 * and the final state afterwards. The second compares the meshes of both waves side by side
 * without stepping at all. The casts to references throw when a spawned effect has another class,
 * so a wrong spawn fails the test at once.
 */
#include "engine/assets/ShaderProperty.h"
#include "engine/render/MeshFilter.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/ShieldExplosionWave.h"
#include "tests/game/gameplay/FxFixture.h"

namespace grim {
namespace {

class FxMonsterTransformationWaveTest : public test::FxFixture {};

float AlphaOf(const Ref<MeshRenderer>& iRenderer) { return iRenderer->material()->GetFloat(ShaderProperty::Alpha()); }

TEST_F(FxMonsterTransformationWaveTest, BothWavesSwellToTheirSizeFadeWithAHalfBackFaceAndEndOnTime) {
    const struct {
        FxBase::FxType type;
        float duration;
        float scale;
    } cases[] = {
        {FxBase::FxType::TransformationWave, FxMonsterTransformationWave::AnimationDuration, 1.75f},
        {FxBase::FxType::ShieldExplosionWave, FxMonsterTransformationWave::AnimationDuration / ShieldExplosionWave::SpeedMultiplier, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        int ended = 0;
        auto& wave = dynamic_cast<FxMonsterTransformationWave&>(*Fx().Spawn(c.type, [&] { ++ended; }));
        EXPECT_EQ(wave.maxScale(), c.scale);
        ASSERT_TRUE(wave.backfaceSphere());
        // Being a child, the back face follows the sphere's position and scale, so the checks
        // below read only the sphere's.
        EXPECT_TRUE(wave.backfaceSphere()->transform().IsChildOf(wave.sphere()->transform()));
        EXPECT_TRUE(wave.sphere()->activeSelf());
        EXPECT_EQ(wave.sphere()->transform().position(), CommonObjects::runnerController()->avatarPosition() + glm::vec3(0.0f, 0.3f, 0.0f));
        float elapsed = 0.0f;
        float previousScale = 0.0f;
        // The two-second bound stops a wave that never ends from looping forever; the callback
        // count after the loop then fails.
        while (ended == 0 && elapsed < 2.0f) {
            EXPECT_FLOAT_EQ(AlphaOf(wave.backfaceSphereRenderer()), AlphaOf(wave.sphereRenderer()) * 0.5f);
            EXPECT_LE(AlphaOf(wave.sphereRenderer()), wave.maxAlpha() + 1e-5f);
            EXPECT_GE(wave.sphere()->transform().localScale().x, previousScale);
            previousScale = wave.sphere()->transform().localScale().x;
            Fx().Update(Dt);
            elapsed += Dt;
        }
        EXPECT_EQ(ended, 1);
        // The elapsed time is a whole number of frames, so it may pass the duration by up to one;
        // the other half frame absorbs rounding.
        EXPECT_NEAR(elapsed, c.duration, 1.5f * Dt);
        EXPECT_FLOAT_EQ(wave.sphere()->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(wave.sphere()->transform().localScale().z, c.scale);
        EXPECT_FALSE(wave.sphere()->activeSelf());
    }
}

TEST_F(FxMonsterTransformationWaveTest, TheExplosionWaveTintsBothSpheresBlueWhiteKeepingEachVertexsAlpha) {
    auto& transformation = dynamic_cast<FxMonsterTransformationWave&>(*Fx().Spawn(FxBase::FxType::TransformationWave));
    auto& explosion = dynamic_cast<ShieldExplosionWave&>(*Fx().Spawn(FxBase::FxType::ShieldExplosionWave));
    for (auto sphere : {&FxMonsterTransformationWave::sphere, &FxMonsterTransformationWave::backfaceSphere}) {
        const std::shared_ptr<Mesh>& plain = (transformation.*sphere)()->GetComponent<MeshFilter>()->sharedMesh();
        const std::shared_ptr<Mesh>& tinted = (explosion.*sphere)()->GetComponent<MeshFilter>()->sharedMesh();
        // Both colour lists must match the vertex count before front() and the indexing below may
        // read them.
        ASSERT_EQ(tinted->colors().size(), plain->vertexCount());
        ASSERT_EQ(plain->colors().size(), plain->vertexCount());
        EXPECT_NE(plain->colors().front(), tinted->colors().front());
        for (size_t i = 0; i < plain->vertexCount(); ++i) {
            // The colour part is the same for all vertices, while the alpha comes from the plain
            // mesh's vertex at the same index.
            EXPECT_EQ(tinted->colors()[i], Color(0.75f, 0.8f, 1.0f, plain->colors()[i].a));
        }
        EXPECT_EQ(tinted->triangles(), plain->triangles());
    }
}

}  // namespace
}  // namespace grim
