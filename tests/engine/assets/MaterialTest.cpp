/*
 * Exercises materials as sets of values keyed by property id, together with the shader catalogue
 * that maps names to kinds. A property name is interned to an integer once, and the string and id
 * overloads then reach the same entry. A material keeps its shader's name and looks up a kind for
 * it, which may be absent. Copies own their values but point to the same textures.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Material.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/LogCapture.h"

namespace grim {
namespace {

TEST(MaterialTest, PropertiesAreKeyedByInternedIds) {
    const int alpha = ShaderProperty::ToId("_Alpha");
    EXPECT_EQ(ShaderProperty::ToId("_Alpha"), alpha);
    EXPECT_EQ(ShaderProperty::Alpha(), alpha);
    EXPECT_NE(ShaderProperty::ToId("_alpha"), alpha);
    EXPECT_EQ(ShaderProperty::NameOf(alpha), "_Alpha");
    EXPECT_EQ(ShaderProperty::NameOf(-1), "");

    Material material(ShaderCatalogue::GuiAlpha);
    EXPECT_FALSE(material.HasProperty(alpha));
    // Reading a property that was never set gives zero; HasProperty is what tells it from a stored
    // zero.
    EXPECT_EQ(material.GetFloat(alpha), 0.0f);
    material.SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(material.GetFloat(alpha), 0.25f);
    material.SetFloat(alpha, 0.5f);
    // The first write went by name and the second by id, so a single entry shows that both used
    // one key.
    EXPECT_EQ(material.floats().size(), 1u);
    material.SetColor("_TintColor", Color::Red);
    material.SetVector("_WaveLength", glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(material.GetColor("_TintColor"), Color::Red);
    EXPECT_EQ(material.GetVector("_WaveLength"), glm::vec4(1, 2, 3, 4));
    // The red _TintColor does not reach color(), which still gives its white default.
    EXPECT_EQ(material.color(), Color::White);
    auto texture = std::make_shared<Texture>(2, 2);
    material.SetMainTexture(texture);
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
    EXPECT_TRUE(material.HasProperty("_MainTex"));
}

TEST(MaterialTest, ACopyIsIndependentButSharesTextures) {
    Material shared(ShaderCatalogue::Gui);
    auto texture = std::make_shared<Texture>(2, 2);
    shared.SetMainTexture(texture);
    shared.SetFloat(ShaderProperty::Alpha(), 1.0f);
    Material own = shared;
    own.SetFloat(ShaderProperty::Alpha(), 0.1f);
    own.SetShader(ShaderCatalogue::Avatar);
    EXPECT_EQ(shared.GetFloat(ShaderProperty::Alpha()), 1.0f);
    EXPECT_EQ(shared.shader(), ShaderCatalogue::Gui);
    EXPECT_EQ(own.shaderKind(), ShaderKind::Avatar);
    EXPECT_EQ(own.mainTexture(), texture);
}

TEST(MaterialTest, AnUnknownShaderIsLoggedAndKeptByName) {
    // The capture is declared before the material because the constructor itself logs the error.
    LogCapture log;
    Material material("Legacy/Nothing");
    EXPECT_EQ(material.shader(), "Legacy/Nothing");
    EXPECT_FALSE(material.shaderKind());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Legacy/Nothing"));
    const uint64_t revision = material.revision();
    material.SetShader(ShaderCatalogue::AvatarLight);
    EXPECT_EQ(material.shaderKind(), ShaderKind::AvatarLight);
    // The revision must grow when the shader changes, so a holder of the old number can tell that
    // the material differs.
    EXPECT_GT(material.revision(), revision);
}

TEST(ShaderCatalogueTest, EveryKindHasItsOwnName) {
    std::set<std::string> names;
    for (int kind = 0; kind < static_cast<int>(ShaderKind::Count); ++kind) {
        const std::string name = ShaderCatalogue::NameOf(static_cast<ShaderKind>(kind));
        EXPECT_FALSE(name.empty());
        // A name already in the set makes insert report false, which exposes two kinds sharing one
        // name. The size check after the loop then rules out catalogue names that belong to no
        // kind.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ShaderCatalogue::Find(name), static_cast<ShaderKind>(kind));
    }
    EXPECT_EQ(ShaderCatalogue::Names().size(), names.size());
    EXPECT_EQ(ShaderCatalogue::Find("Custom/AvatarShader"), ShaderKind::Avatar);
    EXPECT_EQ(ShaderCatalogue::Find("Custom/AvatarLightShader"), ShaderKind::AvatarLight);
    EXPECT_FALSE(ShaderCatalogue::Find("custom/avatarshader"));
}

}  // namespace
}  // namespace grim
