/*
 * Checks the helper that creates text objects: its defaults, a chosen font, and what remains after
 * a font fails to load. Fonts are compared with what the asset database returns for the same path.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/core/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/TextMeshCreator.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

using TextMeshCreatorTest = test::WidgetFixture;

TEST_F(TextMeshCreatorTest, WithoutAPathTheTextIsCentredInTheDecorativeFont) {
    Ref<TextMesh> text = TextMeshCreator::Create();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->sceneObject().name(), "New TextMesh");
    EXPECT_EQ(text->alignment(), TextAlignment::Center);
    EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->font(), AssetDatabase::Current().Load<Font>("Gui/Font/kimberley bl"));
    // The renderer must share the font's own material, since that is what draws the font's glyphs.
    EXPECT_EQ(text->GetComponent<MeshRenderer>()->sharedMaterial(), text->font()->material());
}

TEST_F(TextMeshCreatorTest, ANamedFontIsUsed) {
    Ref<TextMesh> text = TextMeshCreator::Create("Gui/Font/GOTHICB");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->font(), AssetDatabase::Current().Load<Font>("Gui/Font/GOTHICB"));
}

TEST_F(TextMeshCreatorTest, AMissingFontIsLoggedAndLeavesNothingBehind) {
    LogCapture log;
    EXPECT_FALSE(TextMeshCreator::Create("Gui/Font/Nowhere"));
    // The message puts "GUI/Fonts/" in front of the path it was given, although the successful
    // loads above use the path as it stands. The test expects this text literally.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateTextMesh: Unable to Load Font at GUI/Fonts/Gui/Font/Nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A failed creation must not leave an empty text object in the scene.
    EXPECT_EQ(mEngine.scene().FindRoot("New TextMesh"), nullptr);
}

}  // namespace
}  // namespace grim
