/*
 * Renders effects through an offscreen GL context and judges them by counting pixels of a given
 * colour around a projected world point. The tests spawn an effect or a debris burst, step frames
 * until it has developed, draw the scene and read the image back into mPixels. Counting works on
 * the last image read, so Render has to come after the frames and before any count. The same
 * camera both views the scene and projects the points, which keeps points and pixels in agreement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/FxMagnetBoost.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "tests/game/gameplay/FxFixture.h"

namespace grim {
namespace {

// Each effect alone, seen by the run camera from beside the runner, on black.
class FxRenderTest : public test::FxFixture {
protected:
    void SetUp() override {
        Screen::SetSize(160, 160);
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        // The run camera itself, which the glows and the magnet turn to.
        Transform& eye = CommonObjects::sceneCamera()->cameraTransform();
        // From x = -2.5, a turn of 90 degrees about y points the view along x towards x = 0, near
        // which the effects are placed and looked for.
        eye.SetPosition({-2.5f, 0.8f, 0.0f});
        eye.SetEulerAngles({0.0f, 90.0f, 0.0f});
        mCamera = Ref<Camera>(&CommonObjects::sceneCamera()->camera());
        mCamera->backgroundColor = Color::Black;
        // The effects alone, on a layer of their own, without the world around them.
        ASSERT_NE(CommonObjects::runnerController()->avatar(), nullptr);
        Fx().root()->SetLayerRecursively(EffectsLayer);
        // The mask holds one bit per layer, so 1 << 20 lets through layer 20 alone. It has to name
        // the layer given to the effect root above, or the images would show nothing but the
        // background.
        mCamera->cullingMask = 1 << EffectsLayer;
    }
    void TearDown() override {
        // The backend was created from *mGl, so it goes first, while the context its GL objects
        // belong to still exists.
        mBackend.reset();
        mGl.reset();
    }
    void Render() {
        ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
        mBackend->ReadOffscreenPixels(mPixels);
    }

    static constexpr int EffectsLayer = 20;
    static CharacterAvatar& Avatar() { return *CommonObjects::runnerController()->avatar(); }
    static glm::vec3 RunnerPosition() { return CommonObjects::runnerController()->avatarPosition(); }
    int MatchesNear(const glm::vec3& iWorld, int iRadius, bool (*iMatches)(const Color&)) const;

    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    Ref<Camera> mCamera;
    std::vector<uint8_t> mPixels;
};

// How many pixels within iRadius of the point's image match.
int FxRenderTest::MatchesNear(const glm::vec3& iWorld, int iRadius, bool (*iMatches)(const Color&)) const {
    // The window is a square with sides of 2 * iRadius + 1: a radius of 6 looks at up to 169
    // pixels, a radius of 40 at up to 6561.
    const glm::vec3 screen = mCamera->WorldToScreenPoint(iWorld);
    int found = 0;
    for (int y = static_cast<int>(screen.y) - iRadius; y <= static_cast<int>(screen.y) + iRadius; ++y) {
        for (int x = static_cast<int>(screen.x) - iRadius; x <= static_cast<int>(screen.x) + iRadius; ++x) {
            // Pixels outside the image count as not matching, and skipping them keeps the index
            // below within mPixels.
            if (x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height()) continue;
            // Four bytes per pixel, row after row: at a width of 160, pixel (80, 80) starts at
            // byte (80 * 160 + 80) * 4 = 51520. The projected y is used directly as the row, so
            // both must count from the same edge.
            const size_t at = (static_cast<size_t>(y) * Screen::width() + static_cast<size_t>(x)) * 4;
            if (iMatches(Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]))) ++found;
        }
    }
    return found;
}

TEST_F(FxRenderTest, EachEffectShowsInItsOwnColourWhereItStands) {
    using Matcher = bool (*)(const Color&);
    // The matchers capture nothing and so convert to plain function pointers, which the loop below
    // compares to tell a case's own matcher from the others. Their ranges may overlap: (0.9, 0.82,
    // 0.1) is gold, with red 0.08 above green, and also yellow, since that gap is under 0.1.
    const Matcher gold = [](const Color& iColor) { return iColor.r > iColor.g + 0.05f && iColor.g > iColor.b + 0.05f; };
    const Matcher green = [](const Color& iColor) { return iColor.g > iColor.r + 0.15f && iColor.g > iColor.b + 0.15f; };
    const Matcher blueWhite = [](const Color& iColor) {
        return iColor.b > iColor.r + 0.1f && iColor.b > iColor.g + 0.05f && iColor.r > 0.4f && std::abs(iColor.r - iColor.g) < 0.12f;
    };
    // Blue needs red below 0.4 and blue-white needs it above 0.4, so no pixel counts as both.
    const Matcher blue = [](const Color& iColor) { return iColor.b > iColor.r + 0.3f && iColor.r < 0.4f; };
    const Matcher yellow = [](const Color& iColor) {
        return iColor.r > iColor.b + 0.4f && iColor.g > iColor.b + 0.4f && std::abs(iColor.r - iColor.g) < 0.1f;
    };
    const struct {
        const char* name;
        FxBase::FxType type;
        float seconds;
        // Called in the loop just before each spawn, so the runner and the bones are read where
        // they are at that moment.
        glm::vec3 (*where)();
        Matcher matches;
    } cases[] = {
        // Hanging in front of the camera rig, before it flies into the runner.
        {"bag", FxBase::FxType::VezoBag, 0.9f, [] { return glm::vec3(0.3f, 1.3f, 0.0f); }, gold},
        {"wave", FxBase::FxType::TransformationWave, 0.2f, [] { return RunnerPosition() + glm::vec3(0.0f, 0.3f, 0.0f); }, green},
        {"explosion", FxBase::FxType::ShieldExplosionWave, 0.1f, [] { return RunnerPosition() + glm::vec3(0.0f, 0.3f, 0.0f); }, blueWhite},
        {"shield", FxBase::FxType::ShieldBoost, 1.2f, [] { return Avatar().chestBoneTransform().position(); }, blue},
        {"magnet", FxBase::FxType::MagnetBoost, 1.2f, [] { return Avatar().headBoneTransform().position(); }, yellow},
    };
    const Matcher kinds[] = {gold, green, blueWhite, blue, yellow};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 where = c.where();
        Fx().Spawn(c.type);
        for (float t = 0.0f; t < c.seconds; t += Dt) Frame();
        Render();
        EXPECT_GT(MatchesNear(where, 6, c.matches), 10);
        // The other effects' colours are not there.
        for (Matcher other : kinds) {
            // The bar is the effect's own count, not zero, because neighbouring colour ranges can
            // share some pixels.
            if (other != c.matches) {
                EXPECT_LT(MatchesNear(where, 6, other), MatchesNear(where, 6, c.matches)) << c.name;
            }
        }
        EXPECT_EQ(MatchesNear({0.0f, 3.0f, 2.0f}, 2, c.matches), 0) << "the background stays dark";
        Fx().Clean();
        // No frame is stepped after Clean, so Clean itself has to take the effect out of the
        // picture at once.
        Render();
        EXPECT_EQ(MatchesNear(where, 6, c.matches), 0) << "a released effect no longer shows";
    }
}

TEST_F(FxRenderTest, EachDebrisBurstScattersPiecesOfItsMaterial) {
    using Matcher = bool (*)(const Color&);
    // Wood and stone cannot claim the same pixel: stone keeps red within 0.06 + 0.08 = 0.14 of
    // blue, while wood needs red more than 0.2 above it.
    const struct {
        FxParticleWrapper::ParticleType type;
        Matcher matches;
    } cases[] = {
        {FxParticleWrapper::ParticleType::WoodDebris, [](const Color& iColor) { return iColor.r > iColor.b + 0.2f && iColor.r > iColor.g + 0.08f; }},
        {FxParticleWrapper::ParticleType::StoneDebris,
         [](const Color& iColor) { return iColor.r > 0.2f && std::abs(iColor.r - iColor.g) < 0.06f && std::abs(iColor.g - iColor.b) < 0.08f; }},
        {FxParticleWrapper::ParticleType::GlassDebris, [](const Color& iColor) { return iColor.b > iColor.r + 0.1f && iColor.g > 0.3f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FxParticleWrapper::ParticleTypeName(c.type));
        Fx().SpawnParticle(c.type, {0.0f, 0.5f, 0.0f}, glm::vec3(0.0f));
        for (int i = 0; i < 10; ++i) Frame();
        Render();
        // The pieces have had ten frames to fly apart, so the window is 81 pixels wide, about half
        // the image, instead of the 13 used for a single effect.
        EXPECT_GT(MatchesNear({0.0f, 0.5f, 0.0f}, 40, c.matches), 10);
        Fx().Clean();
        // The next material bursts at the same point, where leftovers of this one would be counted
        // too, so ninety frames pass first.
        for (int i = 0; i < 90; ++i) Frame();
    }
}

TEST_F(FxRenderTest, TheMagnetsRingsLetTheRoadBehindThemShowThrough) {
    // The road behind the runner's head, as one even colour the rings cross.
    const Color road(0.0f, 0.0f, 1.0f, 1.0f);
    // The background is full blue without red, while the rings are strong in red and weak in blue.
    // Red therefore tells where a ring is, and blue how much of the road comes through it.
    mCamera->backgroundColor = road;
    const glm::vec3 head = Avatar().headBoneTransform().position();
    auto* magnet = dynamic_cast<FxMagnetBoost*>(Fx().Spawn(FxBase::FxType::MagnetBoost));
    ASSERT_NE(magnet, nullptr);
    // The rings alone: the head glow is a picture of its own over the head.
    magnet->glow()->SetActive(false);
    int covered = 0;
    int hidden = 0;
    // Over a whole cycle of the waves, once they are in.
    for (float t = 0.0f; t < 1.8f; t += Dt) {
        Frame();
        // The first 0.8 seconds are stepped but not measured. The images of the remaining second
        // add up in the two counters.
        if (t < 0.8f) continue;
        Render();
        const glm::vec3 screen = mCamera->WorldToScreenPoint(head);
        for (int y = static_cast<int>(screen.y) - 40; y <= static_cast<int>(screen.y) + 40; ++y) {
            for (int x = static_cast<int>(screen.x) - 40; x <= static_cast<int>(screen.x) + 40; ++x) {
                if (x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height()) continue;
                const size_t at = (static_cast<size_t>(y) * Screen::width() + static_cast<size_t>(x)) * 4;
                const Color pixel = Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
                // A ring's yellow over the road.
                if (pixel.r < 0.15f) continue;
                ++covered;
                // With ordinary alpha blending, a ring without blue at 60% opacity leaves the
                // road's blue at 0.4 and passes; above 70% it falls below 0.3 and counts as
                // hidden.
                if (pixel.b < 0.3f) ++hidden;
            }
        }
    }
    EXPECT_GT(covered, 200) << "the rings show";
    // Where a ring passes the road still shows; only where rings cross may it nearly vanish.
    EXPECT_LT(hidden, covered / 10) << hidden << " of " << covered << " pixels hide the road";
}

}  // namespace
}  // namespace grim
