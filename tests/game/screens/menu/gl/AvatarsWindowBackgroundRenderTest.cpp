// The avatars window drawn on black: its middle background shows in the band between the rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/game/screens/menu/AvatarsWindowFixture.h"

namespace grim {
namespace {

// SetUp and TearDown wrap the window fixture in an offscreen GL context and backend. The single
// test then shows the window, renders it once and samples pixels at world positions worked out
// from the window's own layout.
class AvatarsWindowBackgroundRenderTest : public test::AvatarsWindowFixture {
protected:
    void SetUp() override {
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        // A fatal failure here makes gtest skip the test body but still call TearDown, where
        // resetting the pointers that are still null does nothing.
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        // The fixture's own camera is switched off so that the picture comes from the window's
        // camera, whose black clear the colour checks rely on.
        mCamera->sceneObject().SetActive(false);
        mWindow->guiCamera()->clearFlags = CameraClearFlags::SolidColor;
        mWindow->guiCamera()->backgroundColor = Color::Black;
    }
    void TearDown() override {
        // The order matters: the window goes while the backend and context still exist, and the
        // backend goes before the context it was created on. Left to the destructors, the
        // inherited window would outlive both.
        mWindow.reset();
        mBackend.reset();
        mGl.reset();
    }
    Color PixelAt(const glm::vec3& iWorld) const {
        const glm::vec3 screen = WindowCamera().WorldToScreenPoint(iWorld);
        // Pixels lie row by row with four bytes each, so on a 270 wide screen the point (10, 2)
        // starts at byte (2 * 270 + 10) * 4 = 2200.
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }

    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::vector<uint8_t> mPixels;
};

TEST_F(AvatarsWindowBackgroundRenderTest, TheBandBetweenTheRowsShowsTheBackgroundsBlueToTheViewsEdges) {
    Show();
    mWindow->Update(0.0f);
    ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
    mBackend->ReadOffscreenPixels(mPixels);
    if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
        std::string error;
        Screenshot::WritePng(std::string(dump) + "-background.png", Screen::width(), Screen::height(), mPixels, error);
    }
    const float bandTop = mWindow->upperMenuBackplate()->GetComponent<MeshRenderer>()->bounds().min().y;
    const float bandBottom = mWindow->lowerMenuBackplate()->GetComponent<MeshRenderer>()->bounds().max().y;
    // The loop insets these view corners by 0.02, because a point exactly on the right edge would
    // map to a column equal to the screen width and read from the next row.
    const glm::vec3 viewMin = WindowCamera().ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 viewMax = WindowCamera().ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // Beside the preview, near both edges and at two heights of the band.
    for (const float x : {viewMin.x + 0.02f, viewMax.x - 0.02f}) {
        for (const float share : {0.15f, 0.85f}) {
            // A band from -0.2 to 0.3, for example, is sampled at -0.125 and 0.225, clear of both
            // backplates.
            const Color shown = PixelAt({x, bandBottom + (bandTop - bandBottom) * share, 0.0f});
            SCOPED_TRACE(testing::Message() << "x " << x << ", share " << share << ": " << shown.r << " " << shown.g << " " << shown.b);
            EXPECT_GT(shown.b, 0.15f) << "the black clear shows through";
            // Blue must also lead red, so a grey or white area cannot pass on brightness alone.
            EXPECT_GT(shown.b, shown.r + 0.1f);
        }
    }
}

}  // namespace
}  // namespace grim
