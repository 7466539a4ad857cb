/*
 * Runs the fire effect on a torch in a real scene and watches its texture animation step by step.
 * The fixture builds the torch, and Advances moves the engine on while counting changes of the
 * frame index. Each test steps once before counting, so that the effect has initialised.
 */
#include "game/world/FireFx.h"

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

class FireFxTest : public test::WorldFixture {
protected:
    FireFxTest() {
        Ref<SceneObject> torch = mEngine.scene().CreateObject("Torch Fire");
        mRenderer = torch->AddComponent<MeshRenderer>();
        mRenderer->SetSharedMaterial(ResourceUtils::LoadMaterial("Materials/Enviroment/Fx/Fire Material"));
        mFire = torch->AddComponent<FireFx>();
    }
    // Frames advanced over iFrames frames of 1/60 s, counted through the shown texture.
    int Advances(int iFrames) {
        int advances = 0;
        for (int frame = 0; frame < iFrames; ++frame) {
            const int before = mFire->frameIndex();
            mEngine.Step(1.0f / 60.0f);
            if (mFire->frameIndex() != before) {
                ++advances;
                // From frame 7 the next one is (7 + 1) % 8 = 0.
                EXPECT_EQ(mFire->frameIndex(), (before + 1) % 8) << "one frame at a time, wrapping to the first";
                EXPECT_EQ(mRenderer->material()->GetTexture(ShaderProperty::MainTex()), mFire->frames()[static_cast<size_t>(mFire->frameIndex())]);
            }
        }
        return advances;
    }

    Ref<MeshRenderer> mRenderer;
    Ref<FireFx> mFire;
};

TEST_F(FireFxTest, TheFireAdvancesAboutEightFramesASecondAndWraps) {
    mEngine.Step(1.0f / 60.0f);
    ASSERT_TRUE(mFire->initialized());
    ASSERT_EQ(mFire->frames().size(), 8u);
    EXPECT_GE(mFire->frameIndex(), 0);
    EXPECT_LT(mFire->frameIndex(), 8);
    // 0.12 s a frame at 60 updates a second: one advance every 8 updates.
    EXPECT_EQ(Advances(120), 15);
}

TEST_F(FireFxTest, AStoppedClockOrAHiddenFireStandsStill) {
    mEngine.Step(1.0f / 60.0f);
    mEngine.time().SetTimeScale(0.0f);
    EXPECT_EQ(Advances(60), 0);
    mEngine.time().SetTimeScale(1.0f);
    mRenderer->SetEnabled(false);
    EXPECT_EQ(Advances(60), 0);
    mRenderer->SetEnabled(true);
    // The test asks only that the fire moves again, not for an exact count, since that depends on
    // where its timer stood when it was hidden.
    EXPECT_GT(Advances(60), 0);
}

}  // namespace
}  // namespace grim
