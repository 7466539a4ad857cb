/*
 * Draws the boost icon and the monster button's potion ring through the GL backend into an
 * offscreen picture and judges them by the pixels read back. Each check sets a fill level, renders
 * the scene and samples one point in the upper and one in the lower part of the icon. The colour
 * predicates then tell the filled picture from the grey empty one. The same camera parents the
 * widgets and projects the sample points, so the pixels read belong to the icon just set.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/screens/run/BoostDisplay.h"
#include "game/screens/run/MonsterButton.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

// Boost icons drawn by the HUD's camera offscreen, each alone on black.
class BoostDisplayTest : public test::RunScreensFixture {
protected:
    void SetUp() override {
        std::string error;
        // The backend is built from the context, so the context comes first; a fatal failure here
        // keeps the test body from running.
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        // Black fails all three colour predicates, so a sample that misses the icon cannot pass
        // for the empty picture.
        mCamera->backgroundColor = Color::Black;
    }
    void TearDown() override {
        mBackend.reset();
        mGl.reset();
    }
    // The colour a fifth of the icon's height above and below its centre.
    void Render(const Bounds& iIcon, Color& outUpper, Color& outLower) {
        ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
        mBackend->ReadOffscreenPixels(mPixels);
        // The samples lie on either side of the centre, so at a half fill one falls in the spent
        // part and the other in the filled part.
        outUpper = PixelAt(iIcon.center + glm::vec3(0.0f, iIcon.extents.y * 0.7f, 0.0f));
        outLower = PixelAt(iIcon.center - glm::vec3(0.0f, iIcon.extents.y * 0.7f, 0.0f));
    }
    Color PixelAt(const glm::vec3& iWorld) const {
        const glm::vec3 screen = mCamera->WorldToScreenPoint(iWorld);
        // Pixels are rows of four bytes and fractions are cut off: at a width of 100, the point
        // (10.6, 2.3) starts at byte (2 * 100 + 10) * 4 = 840. The index is not range-checked, so
        // the point must be on the screen.
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }
    static bool IsGrey(const Color& iColor) {
        return std::fabs(iColor.r - iColor.g) < 0.05f && std::fabs(iColor.g - iColor.b) < 0.05f && iColor.r > 0.2f && iColor.r < 0.4f;
    }
    static bool IsOrange(const Color& iColor) { return iColor.r > 0.85f && iColor.g > 0.4f && iColor.g < 0.7f && iColor.b < 0.15f; }
    static bool IsGreen(const Color& iColor) { return iColor.g > 0.75f && iColor.r < 0.15f && iColor.b > 0.3f && iColor.b < 0.6f; }

    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::vector<uint8_t> mPixels;
};

TEST_F(BoostDisplayTest, PictureFullBoostAndFullRing) {
    // A full score boost, as the stats bar gives it its remaining share.
    BoostDisplay boost(mCamera->sceneObject().ref(), BoostDisplay::Boost::Multiplier, true);
    boost.SetEnable(true);
    boost.SetPosition({0.0f, 0.3f, -0.1f});
    Color upper, lower;
    boost.SetMask(1.0f);
    Render(boost.bounds(), upper, lower);
    EXPECT_TRUE(IsOrange(upper) && IsOrange(lower)) << "a full boost shows its full picture";
    boost.SetMask(0.5f);
    Render(boost.bounds(), upper, lower);
    EXPECT_TRUE(IsGrey(upper)) << "the spent half shows the empty picture";
    EXPECT_TRUE(IsOrange(lower));
    boost.SetEnable(false);

    // A full potion, as the monster button gives its ring the progression; the button's own picture
    // is put away so the ring is seen alone.
    MonsterButton button(mCamera->sceneObject().ref(), 5, 1.0f);
    button.quad()->SetActive(false);
    button.SetPosition({0.0f, -0.3f, -0.1f});
    // Taken once, so all three fill levels are sampled at the same points.
    const Bounds ring = button.mutationPotionCharge().bounds();
    button.SetPotionChargeProgression(1.0f);
    Render(ring, upper, lower);
    EXPECT_TRUE(IsGreen(upper) && IsGreen(lower)) << "a full potion shows its full ring";
    button.SetPotionChargeProgression(0.5f);
    Render(ring, upper, lower);
    EXPECT_TRUE(IsGrey(upper)) << "an unfilled potion shows the empty ring above its share";
    EXPECT_TRUE(IsGreen(lower));
    button.SetPotionChargeProgression(0.0f);
    Render(ring, upper, lower);
    EXPECT_TRUE(IsGrey(upper) && IsGrey(lower)) << "an empty potion shows the empty ring";
}

}  // namespace
}  // namespace grim
