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
#include "game/framework/Database.h"
#include "game/framework/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// The whole roster of the pack standing in a row across the view, seen from the front.
class CharacterAvatarRenderTest : public testing::Test {
protected:
    void SetUp() override {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Screen::SetSize(560, 200);
        std::string error;
        mGl = EglOffscreenContext::Create(error);
        ASSERT_NE(mGl, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mGl, error);
        ASSERT_NE(mBackend, nullptr) << error;
        Database::Characters().Initialize(false);
    }
    void TearDown() override {
        mAvatars.clear();
        mBackend.reset();
        mGl.reset();
    }
    Color PixelAt(const Camera& iCamera, const glm::vec3& iWorld) const {
        const glm::vec3 screen = iCamera.WorldToScreenPoint(iWorld);
        const size_t at = (static_cast<size_t>(screen.y) * Screen::width() + static_cast<size_t>(screen.x)) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }
    static float Gap(const Color& iA, const Color& iB) { return std::abs(iA.r - iB.r) + std::abs(iA.g - iB.g) + std::abs(iA.b - iB.b); }

    Engine mEngine;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
    std::unique_ptr<EglOffscreenContext> mGl;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::vector<std::unique_ptr<CharacterAvatar>> mAvatars;
    std::vector<uint8_t> mPixels;
};

TEST_F(CharacterAvatarRenderTest, EachCharacterShowsItsOwnColourOnItsChest) {
    const auto& roster = Database::Characters().characterDatas();
    ASSERT_GE(roster.size(), 7u);
    const float spacing = 0.45f;
    for (size_t i = 0; i < roster.size(); ++i) {
        mAvatars.push_back(Database::Characters().GetAvatar(roster[i]->characterName));
        ASSERT_NE(mAvatars.back(), nullptr);
        mAvatars.back()->transform().SetPosition({0.0f, 0.0f, spacing * (static_cast<float>(i) - 3.0f)});
    }
    Ref<SceneObject> eye = mEngine.scene().CreateObject("Eye");
    eye->transform().SetPosition({1.6f, 0.3f, 0.0f});
    eye->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    Camera& camera = *eye->AddComponent<Camera>();
    camera.backgroundColor = Color::Black;
    ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
    mBackend->ReadOffscreenPixels(mPixels);
    if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
        std::string error;
        Screenshot::WritePng(dump, Screen::width(), Screen::height(), mPixels, error);
    }

    std::vector<Color> chests;
    for (const auto& avatar : mAvatars) {
        SCOPED_TRACE(avatar->data().characterName);
        // The top colour is the second quarter of the character's picture.
        const Texture& picture = *avatar->renderer()->material()->GetTexture(ShaderProperty::MainTex());
        const Color top = picture.GetPixel(picture.width() * 3 / 8, picture.height() / 2);
        const glm::vec3 chest = avatar->chestBoneTransform().position() + glm::vec3(0.0f, 0.03f, 0.0f);
        const Color drawn = PixelAt(camera, chest);
        EXPECT_LT(Gap(drawn, top), 0.25f) << "drawn " << drawn.r << " " << drawn.g << " " << drawn.b;
        chests.push_back(drawn);
        // Above the figure the background shows.
        const Color above = PixelAt(camera, avatar->transform().position() + glm::vec3(0.0f, 0.9f, 0.0f));
        EXPECT_LT(Gap(above, Color::Black), 0.05f);
    }
    for (size_t i = 0; i < chests.size(); ++i) {
        for (size_t k = i + 1; k < chests.size(); ++k) EXPECT_GT(Gap(chests[i], chests[k]), 0.2f) << i << " and " << k;
    }
}

}  // namespace
}  // namespace grim
