/*
 * Renders the avatars window into an offscreen picture and checks colours at places computed from
 * the window's layout. SetUp creates the GL context and the backend and makes the window's camera
 * clear to black. A test then shows the window, brings its row into the wanted state, calls Draw
 * to fill the shared pixel buffer and samples it through PixelAt. PixelAt therefore describes the
 * last Draw, and a later layout change needs another one. With GRIMSTRIDE_DUMP_PNG set, each
 * picture is also written to disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/game/screens/menu/AvatarsWindowFixture.h"

namespace grim {
namespace {

// The shown avatars window drawn on black; the tests read a few pixels of the picture.
class AvatarsWindowRenderTest : public test::AvatarsWindowFixture {
protected:
    void SetUp() override {
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        mCamera->sceneObject().SetActive(false);
        mWindow->guiCamera()->clearFlags = CameraClearFlags::SolidColor;
        mWindow->guiCamera()->backgroundColor = Color::Black;
    }
    void TearDown() override {
        // The window is released first, while the GL objects still exist, then the backend, and
        // last the context the backend was created on.
        mWindow.reset();
        mBackend.reset();
        mGl.reset();
    }
    // iName only tells the dumped files apart: a prefix of /tmp/a and the name shown give
    // /tmp/a-shown.png. It has no effect on the rendering.
    void Draw(const std::string& iName) {
        ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
        mBackend->ReadOffscreenPixels(mPixels);
        if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
            std::string error;
            Screenshot::WritePng(std::string(dump) + "-" + iName + ".png", Screen::width(), Screen::height(), mPixels, error);
        }
    }
    Color PixelAt(const glm::vec3& iWorld) const {
        // The conversion has to use the window's camera, since that is the one the picture was
        // drawn with; the fixture's mCamera is switched off.
        const glm::vec3 screen = WindowCamera().WorldToScreenPoint(iWorld);
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }

    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::vector<uint8_t> mPixels;
};

TEST_F(AvatarsWindowRenderTest, PortraitsOfCharactersNotOwnedAreGreyAndTheSelectedTileIsFramed) {
    Show();
    mWindow->Update(0.0f);
    Draw("shown");
    const Slider& row = mWindow->characterSlider();
    // Drake (owned, selected), Marla (for coins), Brock (for gems): each portrait left of its figure.
    const Color owned = PixelAt(IconOf(row, "Drake").position() + glm::vec3(-0.11f, 0.0f, 0.0f));
    // Grey has equal channels, so a lead of 0.3 for blue over red cannot come from a greyed
    // portrait.
    EXPECT_GT(owned.b - owned.r, 0.3f) << "drawn in its own blue";
    for (const char* name : {"Marla", "Brock"}) {
        SCOPED_TRACE(name);
        const Color locked = PixelAt(IconOf(row, name).position() + glm::vec3(-0.11f, 0.0f, 0.0f));
        // Grey is tested as neighbouring channels within 0.02 of each other, which lets red and
        // blue differ by at most 0.04.
        EXPECT_NEAR(locked.r, locked.g, 0.02f);
        EXPECT_NEAR(locked.g, locked.b, 0.02f);
        EXPECT_GT(locked.r, 0.1f) << "grey, not black";
    }
    // The frame's yellow along the selected tile's left edge.
    const Bounds tile = IconOf(row, "Drake").bounds();
    // The sample lies 0.015 inside the tile's left edge at half its height, so it depends on the
    // frame being wide enough to cover that spot.
    const Color frame = PixelAt({tile.min().x + 0.015f, tile.center.y, 0.0f});
    EXPECT_GT(frame.r, 0.8f);
    EXPECT_GT(frame.g, 0.6f);
    EXPECT_LT(frame.b, 0.5f);
    // The upper band's dark blue in the gap between the first two tiles.
    const float gap = (IconOf(row, "Drake").position().x + row.icons()[1]->position().x) / 2.0f;
    const Color band = PixelAt({gap, tile.center.y, 0.0f});
    // 0x0B is 11 of 255, about 0.043, and 0x33 is 51 of 255, exactly 0.2. The tolerance of 0.03
    // accepts blue from 0.17 to 0.23.
    EXPECT_NEAR(band.r, 0x0B / 255.0f, 0.03f);
    EXPECT_NEAR(band.b, 0x33 / 255.0f, 0.03f);
}

TEST_F(AvatarsWindowRenderTest, AScrolledToTheEndRowShowsItsLeftArrow) {
    Show();
    Slider& row = mWindow->characterSlider();
    // Shifts are negative towards the row's end, so the far end is minus the maximum.
    row.SetSliderShift(-row.maxSliderShift());
    // This test never calls the window's Update, so the icons are repositioned for the new shift
    // by hand before drawing.
    row.UpdateIconPositions();
    Draw("scrolled");
    // The arrow's yellow at its middle.
    const glm::vec3 arrow = row.arrowLeft()->transform().position();
    const Color middle = PixelAt(arrow);
    EXPECT_GT(middle.r, 0.9f);
    EXPECT_GT(middle.g, 0.6f);
    EXPECT_LT(middle.b, 0.2f);
}

}  // namespace
}  // namespace grim
