#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/screens/menu/AvatarBackpalte.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::AvatarBackpalte;
using Mode = AvatarBackpalte::Mode;

// The stage of the character window (band bottom -0.45, model in the middle) drawn on black, once
// per price class; the tests read a few pixels of the picture.
class AvatarBackpalteTest : public test::CharacterWindowFixture {
protected:
    void SetUp() override {
        Screen::SetSize(270, 480);
        mCamera->clearFlags = CameraClearFlags::SolidColor;
        mCamera->backgroundColor = Color::Black;
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
    }
    void TearDown() override {
        mStage.reset();
        mBackend.reset();
        mGl.reset();
    }
    void Draw(Mode iMode, bool iLocked) {
        mStage = std::make_unique<AvatarBackpalte>(mRoot, 5, 1.0f, false);
        mStage->SetMode(iMode);
        mStage->SetLockEnabled(iLocked);
        mStage->UpdateGuiPositions({0.0f, -0.45f});
        ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
        mBackend->ReadOffscreenPixels(mPixels);
        if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
            std::string error;
            Screenshot::WritePng(std::string(dump) + "-" + std::to_string(static_cast<int>(iMode)) + ".png", Screen::width(),
                                 Screen::height(), mPixels, error);
        }
    }
    Color PixelAt(const glm::vec3& iWorld) const {
        const glm::vec3 screen = mCamera->WorldToScreenPoint(iWorld);
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }
    static float Brightness(const Color& iColor) { return iColor.r + iColor.g + iColor.b; }

    // In the backplate's upper part, clear of the lock and the glows.
    const glm::vec3 mBackplatePoint{0.2f, 0.38f, 0.0f};
    // Between the platform's top and the band's bottom, where only the glows reach.
    const glm::vec3 mGlowPoint{0.0f, -0.3f, 0.0f};
    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::unique_ptr<AvatarBackpalte> mStage;
    std::vector<uint8_t> mPixels;
};

TEST_F(AvatarBackpalteTest, PictureBlue) {
    Draw(Mode::Blue, true);
    const Color back = PixelAt(mBackplatePoint);
    EXPECT_GT(back.b, back.r + 0.2f) << back.r << " " << back.g << " " << back.b;
    EXPECT_GT(back.b, back.g);
    // Outside the stage the background shows.
    EXPECT_LT(Brightness(PixelAt({0.5f, 0.8f, 0.0f})), 0.05f);
    // The padlock stands in front of the backplate.
    const Color lock = PixelAt({0.0f, 0.1f, 0.0f});
    EXPECT_GT(lock.r, lock.b) << "the lock's gold over the blue";
}

TEST_F(AvatarBackpalteTest, PicturePurple) {
    Draw(Mode::Purple, false);
    const Color back = PixelAt(mBackplatePoint);
    EXPECT_GT(back.r, back.g + 0.2f) << back.r << " " << back.g << " " << back.b;
    EXPECT_GT(back.b, back.g + 0.2f);
    // Without the lock the backplate shows where it stood.
    const Color unlocked = PixelAt({0.0f, 0.1f, 0.0f});
    EXPECT_GT(unlocked.b, unlocked.g + 0.1f);
    // The pink glow tints the space above the platform.
    const Color glow = PixelAt(mGlowPoint);
    EXPECT_GT(glow.r, glow.g);
}

TEST_F(AvatarBackpalteTest, PictureGold) {
    Draw(Mode::Gold, true);
    const Color back = PixelAt(mBackplatePoint);
    EXPECT_GT(back.r, back.b + 0.2f) << back.r << " " << back.g << " " << back.b;
    EXPECT_GT(back.g, back.b + 0.2f);
    // The gold stage is the widest of the three: 1.1 against blue's 0.9.
    const std::shared_ptr<Texture> blue = ResourceUtils::LoadTexture(AvatarBackpalte::BackplateTextureLocationBlue);
    const float halfWidth = 0.5f * static_cast<float>(blue->width()) / static_cast<float>(blue->height());
    const Color edge = PixelAt({halfWidth * 1.0f, 0.0f, 0.0f});
    EXPECT_GT(Brightness(edge), 0.3f) << "drawn beyond where the blue stage ends";
}

}  // namespace
}  // namespace grim
