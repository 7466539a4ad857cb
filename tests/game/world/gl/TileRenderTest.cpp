/*
 * Draws tiles from the game's catalog off screen and compares the colours found at chosen world
 * points, to see that road, lane marks and verges lie where they should. SetUp opens the GL
 * context, builds the backend on it and loads the catalog and the pool the tiles come from. A test
 * then places tiles, aims a camera down at them, renders, and reads the picture into mPixels,
 * which PixelAt needs filled before it is asked for a colour.
 */
#include <gtest/gtest.h>

#include "engine/core/RenderSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/world/Database.h"
#include "game/world/TilePool.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

// A clean tile of each set laid in a row along +x and seen from above.
class TileRenderTest : public test::WorldFixture {
protected:
    void SetUp() override {
        Screen::SetSize(120, 360);
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        // Without a context there is nothing to build the backend on, so set-up has to stop here.
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
    }
    void TearDown() override {
        // The backend was built on the context, so it has to go first.
        mBackend.reset();
        mGl.reset();
    }

    // The first clean tile of the set, placed with its start at iX.
    void Place(const std::string& iSet, float iX) {
        const Tile* tile = (*Database::Tiles().catalog().FindSet(iSet))[Tile::TileType::Clean]->front();
        Tile* copy = TilePool::GetTile(tile->Id());
        ASSERT_TRUE(copy);
        copy->SetPosition({iX, 0.0f, 0.0f});
        copy->onPathPlacement(0);
    }
    Color PixelAt(const Camera& iCamera, const glm::vec3& iWorld) const {
        const glm::vec3 screen = iCamera.WorldToScreenPoint(iWorld);
        // Pixels lie row by row with 4 bytes each. At a width of 120, screen point (60, 180)
        // starts at byte (180 * 120 + 60) * 4 = 86640. The world point must be in the camera's
        // view, or the index falls outside the picture.
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }
    // Adds up the differences of red, green and blue and leaves alpha out: (0.5, 0.4, 0.3) against
    // (0.4, 0.4, 0.2) gives 0.2.
    static float Gap(const Color& iA, const Color& iB) { return std::abs(iA.r - iB.r) + std::abs(iA.g - iB.g) + std::abs(iA.b - iB.b); }

    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::vector<uint8_t> mPixels;
};

TEST_F(TileRenderTest, EachSetShowsItsOwnRoadWithLaneMarksAndVerges) {
    const char* sets[] = {"QV Forest", "QV Castle", "QV Road"};
    for (int i = 0; i < 3; ++i) Place(sets[i], 6.0f * static_cast<float>(i));
    Ref<SceneObject> eye = mEngine.scene().CreateObject("Eye");
    eye->transform().SetPosition({9.0f, 16.0f, 0.0f});
    eye->transform().SetEulerAngles({90.0f, 0.0f, 90.0f});
    Camera& camera = *eye->AddComponent<Camera>();
    // A black ground lets a road that was drawn be told from one that was not.
    camera.backgroundColor = Color::Black;
    ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
    mBackend->ReadOffscreenPixels(mPixels);

    Color roads[3];
    for (int i = 0; i < 3; ++i) {
        // The tiles start at 0, 6 and 12, so the samples fall at x = 3, 9 and 15.
        const float x = 6.0f * static_cast<float>(i) + 3.0f;
        roads[i] = PixelAt(camera, {x, 0.0f, 0.0f});
        const Color mark = PixelAt(camera, {6.0f * static_cast<float>(i) + 0.6f, 0.01f, 0.215f});
        const Color verge = PixelAt(camera, {x, 0.0f, 1.1f});
        EXPECT_GT(Gap(roads[i], Color::Black), 0.2f) << sets[i] << " draws its road";
        // The margin of 0.6 is over the sum of three channels, an average of 0.2 for each.
        EXPECT_GT(mark.r + mark.g + mark.b, roads[i].r + roads[i].g + roads[i].b + 0.6f) << sets[i] << " lane mark stands out";
        EXPECT_GT(verge.g, verge.b) << sets[i] << " verge is green";
        EXPECT_GT(Gap(verge, roads[i]), 0.15f) << sets[i];
    }
    // All three pairs are needed, since two sets could look alike and both differ from the third.
    EXPECT_GT(Gap(roads[0], roads[1]), 0.15f);
    EXPECT_GT(Gap(roads[1], roads[2]), 0.15f);
    EXPECT_GT(Gap(roads[0], roads[2]), 0.15f);
}

TEST_F(TileRenderTest, ACurvedTilesRoadAndVergesFollowItsRail) {
    const Tile* straight = (*Database::Tiles().catalog().FindSet("QV Road"))[Tile::TileType::Clean]->front();
    Tile* flat = TilePool::GetTile(straight->Id());
    // This straight tile supplies the reference colours and is set aside at z = 8, with its road
    // sampled on the rail and its verge 1.1 to the side.
    flat->SetPosition({0.0f, 0.0f, 8.0f});
    flat->onPathPlacement(0);
    Tile* curve = nullptr;
    for (const auto& [id, tile] : Database::Tiles().catalog().TilesDictionary) {
        if (tile->tileName() == "road_set_curve_tile_02") curve = TilePool::GetTile(id);
    }
    ASSERT_TRUE(curve);
    curve->onPathPlacement(1);
    Ref<SceneObject> eye = mEngine.scene().CreateObject("Eye");
    eye->transform().SetPosition({4.0f, 22.0f, 1.0f});
    eye->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Camera& camera = *eye->AddComponent<Camera>();
    camera.backgroundColor = Color::Black;
    ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
    mBackend->ReadOffscreenPixels(mPixels);
    const Color road = PixelAt(camera, {3.0f, 0.0f, 8.0f});
    const Color verge = PixelAt(camera, {3.0f, 0.0f, 9.1f});
    for (float along : {1.0f, 3.0f, 6.0f, 8.5f}) {
        float heading = 0.0f;
        const glm::vec3 point = curve->GetRailPoint(Tile::RailType::Main, along, heading);
        const float radians = heading * 3.14159265f / 180.0f;
        // The rail runs along +x at heading 0, where this gives +z; at heading 90 it runs along -z
        // and this gives +x. It stays at right angles to the rail, so 1.1 along it or against it
        // reaches a verge at any point of the bend.
        const glm::vec3 left(std::sin(radians), 0.0f, std::cos(radians));
        EXPECT_LT(Gap(PixelAt(camera, point), road), 0.05f) << "road at " << along;
        EXPECT_LT(Gap(PixelAt(camera, point + left * 1.1f), verge), 0.05f) << "left verge at " << along;
        EXPECT_LT(Gap(PixelAt(camera, point - left * 1.1f), verge), 0.05f) << "right verge at " << along;
    }
}

}  // namespace
}  // namespace grim
