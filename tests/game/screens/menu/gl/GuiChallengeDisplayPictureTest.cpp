/*
 * Draws one challenge row offscreen and checks that its icon is filled in proportion to the
 * challenge's progress. SetUp registers the asset types, prepares the texts, fixes the screen at
 * 270 by 480 and creates the GL objects and a menu camera. The test half completes a challenge,
 * updates the row until its progress has settled, renders the scene and compares one pixel on each
 * side of the icon.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/player/Challenge.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// A challenge row drawn by a menu camera offscreen on black.
class GuiChallengeDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        TextManager::Initialize();
        Screen::SetSize(270, 480);
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        mCamera = InitializationSuperState::CreateCamera("Menu Gui");
        mCamera->backgroundColor = Color::Black;
    }
    void TearDown() override {
        // The backend was created on the context, so it has to go first.
        mBackend.reset();
        mGl.reset();
    }
    Color PixelAt(const glm::vec3& iWorld) const {
        const glm::vec3 screen = mCamera->WorldToScreenPoint(iWorld);
        // Rows are 270 pixels of four bytes, so the screen's middle at (135, 240) starts at byte
        // (240 * 270 + 135) * 4 = 259740.
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }

    // The engine is declared before mSystems, which is built from it, so it is constructed first
    // and destroyed after it.
    Engine mEngine;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    Ref<Camera> mCamera;
    std::vector<uint8_t> mPixels;
};

TEST_F(GuiChallengeDisplayTest, PictureTheIconFillsClockwiseFromTheTop) {
    const std::shared_ptr<Challenge> challenge = Challenge::CreateOfKind("CollectCoinsChallenge");
    // A target of 100 with 50 gathered in the session gives the progress of 0.5 that is asserted
    // below.
    challenge->targetValue = 100.0f;
    challenge->sessionAccumulatedValue = 50.0f;
    GuiChallengeDisplay row(mCamera->sceneObject().ref(), *challenge, false, false);
    // 120 steps of 1/60 second run two simulated seconds before the progress is read.
    for (int frame = 0; frame < 120; ++frame) row.Update(1.0f / 60.0f);
    // This is fatal because the pixel checks only make sense for an icon that is exactly half
    // filled.
    ASSERT_FLOAT_EQ(row.challengeProgress(), 0.5f);
    ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
    mBackend->ReadOffscreenPixels(mPixels);
    const Bounds icon = row.icon()->GetComponent<MeshRenderer>()->bounds();
    // Both samples lie halfway from the centre to an edge, at three and nine o'clock. A clockwise
    // fill of one half covers 0 to 180 degrees from the top, so it includes the first at 90 and
    // leaves out the second at 270. A fill running the other way would swap them.
    const Color right = PixelAt(icon.center + glm::vec3(icon.extents.x * 0.5f, 0.0f, 0.0f));
    const Color left = PixelAt(icon.center - glm::vec3(icon.extents.x * 0.5f, 0.0f, 0.0f));
    // Half done: the right half (top round to bottom) is drawn, the left half only faintly.
    EXPECT_GT(right.r, 0.8f);
    EXPECT_GT(right.g, 0.6f);
    // Together with the next check this keeps the unfilled side between 0.05 and 0.45: dimmer than
    // the filled side, yet not the black background.
    EXPECT_LT(left.r, 0.45f);
    EXPECT_GT(left.r, 0.05f) << "the unfilled part is still seen";
}

}  // namespace
}  // namespace grim
