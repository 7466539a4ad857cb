/*
 * Draws the character roster offscreen and reads pixels back to check the colours. The avatars
 * stand in a row along z in front of one camera, and each chest pixel is compared with the colour
 * in that character's own texture. A second render, after shading one avatar and paling a monster,
 * is compared with the first at the same points. The graphics context must exist before the
 * backend, and each Render overwrites the pixel buffer, so colours needed later are copied out
 * first.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/systems/EngineSystems.h"
#include "game/world/Database.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/MonsterAvatar.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// The whole roster of the pack standing in a row across the view, seen from the front.
class CharacterAvatarRenderTest : public testing::Test {
protected:
    void SetUp() override {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Database::Characters().Initialize(false);
        // 80 pixels of width for each figure of the row, at least seven.
        Screen::SetSize(80 * static_cast<int>(std::max<size_t>(7, Database::Characters().characterDatas().size())), 200);
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
    }
    void TearDown() override {
        // Goes against the order of creation: the avatars first, then the backend, and last the
        // context that the backend was made from.
        mAvatars.clear();
        mBackend.reset();
        mGl.reset();
    }
    Color PixelAt(const Camera& iCamera, const glm::vec3& iWorld) const {
        const glm::vec3 screen = iCamera.WorldToScreenPoint(iWorld);
        // Four bytes per pixel, row by row: at width 560, the pixel at x 10 and y 2 starts at byte
        // (2 * 560 + 10) * 4 = 4520. There is no range check, so the point must project inside the
        // screen.
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }
    // Sum of the differences in red, green and blue, leaving alpha out. It is 0 for equal colours
    // and 3 between black and white.
    static float Gap(const Color& iA, const Color& iB) { return std::abs(iA.r - iB.r) + std::abs(iA.g - iB.g) + std::abs(iA.b - iB.b); }
    static float Brightness(const Color& iColor) { return iColor.r + iColor.g + iColor.b; }
    // The hue and saturation without the brightness, so light and shade do not count.
    static Color Chroma(const Color& iColor) {
        // The lower bound avoids dividing by zero for black. Otherwise the channels add up to 1:
        // (0.2, 0.1, 0.1) and its double both become (0.5, 0.25, 0.25).
        const float sum = std::max(Brightness(iColor), 1e-3f);
        return Color(iColor.r / sum, iColor.g / sum, iColor.b / sum);
    }
    void Render() {
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
        mBackend->ReadOffscreenPixels(mPixels);
    }

    // Members are built in this order, and the systems take the engine, so the engine has to stand
    // before them.
    Engine mEngine;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::vector<std::unique_ptr<CharacterAvatar>> mAvatars;
    std::vector<uint8_t> mPixels;
};

TEST_F(CharacterAvatarRenderTest, EachCharacterShowsItsOwnColourOnItsChestAndTheTileShadeDarkensIt) {
    const auto& roster = Database::Characters().characterDatas();
    ASSERT_GE(roster.size(), 7u);
    const float spacing = 0.45f;
    for (size_t i = 0; i < roster.size(); ++i) {
        mAvatars.push_back(Database::Characters().GetAvatar(roster[i]->characterName));
        ASSERT_NE(mAvatars.back(), nullptr);
        const float middle = 0.5f * static_cast<float>(roster.size() - 1);
        // Centres the row on z = 0: with seven avatars the middle is 3, and the places run from
        // -1.35 to 1.35.
        mAvatars.back()->transform().SetPosition({0.0f, 0.0f, spacing * (static_cast<float>(i) - middle)});
    }
    Ref<SceneObject> eye = mEngine.scene().CreateObject("Eye");
    eye->transform().SetPosition({1.6f, 0.3f, 0.0f});
    eye->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    Camera& camera = *eye->AddComponent<Camera>();
    camera.backgroundColor = Color::Black;
    Render();
    // If the variable holds a path, the first frame is written there for viewing. The checks do
    // not depend on it.
    if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
        std::string error;
        Screenshot::WritePng(dump, Screen::width(), Screen::height(), mPixels, error);
    }

    std::vector<Color> chests;
    std::vector<glm::vec3> chestPoints;
    for (const auto& avatar : mAvatars) {
        SCOPED_TRACE(avatar->data().characterName);
        // The top colour is the second quarter of the character's picture.
        const Texture& picture = *avatar->renderer()->material()->GetTexture(ShaderProperty::MainTex());
        // Three eighths of the width is the centre of the second quarter, column 24 of 64, well
        // away from the neighbouring colours.
        const Color top = picture.GetPixel(picture.width() * 3 / 8, picture.height() / 2);
        const glm::vec3 chest = avatar->chestBoneTransform().position() + glm::vec3(0.0f, 0.03f, 0.0f);
        const Color drawn = PixelAt(camera, chest);
        EXPECT_LT(Gap(Chroma(drawn), Chroma(top)), 0.12f) << "drawn " << drawn.r << " " << drawn.g << " " << drawn.b;
        // Hue is compared apart from brightness, as lighting may darken the cloth to just above 55
        // percent of its texture colour but hardly brighten it.
        EXPECT_GT(Brightness(drawn), Brightness(top) * 0.55f);
        EXPECT_LE(Brightness(drawn), Brightness(top) + 0.02f);
        chests.push_back(drawn);
        // The point is kept so that the second render is read at the very same place.
        chestPoints.push_back(chest);
        // Above the figure the background shows.
        const Color above = PixelAt(camera, avatar->transform().position() + glm::vec3(0.0f, 0.9f, 0.0f));
        EXPECT_LT(Gap(above, Color::Black), 0.05f);
    }
    for (size_t i = 0; i < chests.size(); ++i) {
        // Starting at i + 1 compares each pair once: 21 pairs for seven characters.
        for (size_t k = i + 1; k < chests.size(); ++k) EXPECT_GT(Gap(chests[i], chests[k]), 0.2f) << i << " and " << k;
    }

    // Full tile shade takes a fifth of the light from the one character in it; a monster at the
    // end of its time pales.
    mAvatars[0]->ApplyShadow(1.0f);
    size_t monster = 0;
    while (monster < mAvatars.size() && !dynamic_cast<MonsterAvatar*>(mAvatars[monster].get())) ++monster;
    ASSERT_LT(monster, mAvatars.size());
    // The search above stopped at an avatar that passed the dynamic cast, so the static cast is
    // valid here.
    static_cast<MonsterAvatar&>(*mAvatars[monster]).SetLerp(1.0f);
    Render();
    for (size_t i = 0; i < mAvatars.size(); ++i) {
        const Color now = PixelAt(camera, chestPoints[i]);
        // Dividing by the avatar's own first brightness removes its colour, so one set of limits
        // fits the whole roster.
        const float ratio = Brightness(now) / Brightness(chests[i]);
        if (i == 0) {
            EXPECT_NEAR(ratio, 0.8f, 0.04f);
        } else if (i == monster) {
            EXPECT_GT(ratio, 1.5f);
            // White has equal channels, so blue has to come close to red. Brightness alone would
            // also accept a stronger tint.
            EXPECT_GT(now.b, now.r * 0.9f) << "paled towards white";
        } else {
            // The remaining avatars must look as before, which shows that shade and paling stay
            // with the avatar they were set on.
            EXPECT_NEAR(ratio, 1.0f, 0.01f) << i;
        }
    }
}

}  // namespace
}  // namespace grim
