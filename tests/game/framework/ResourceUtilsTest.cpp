/*
 * Exercises the helpers that load meshes, materials, textures, fonts and sprites by path and put
 * scene objects together from them. The fixture's constructor writes the plane mesh and the GUI
 * material that the quads need; a test adds its own files or removes some before calling a helper.
 * Two rules run through the tests: a missing asset logs an error and comes back null, while quads
 * and assembled objects are still built from what is left, and a shared material is copied before
 * a texture is set on it. The closing test runs against the real asset pack.
 */
#include <gtest/gtest.h>

#include "engine/assets/Font.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim {
namespace {

using MaterialType = ResourceUtils::MaterialType;

// Compared with a tolerance per component, because Euler angles read back from a transform may
// carry rounding.
void ExpectVec3(const glm::vec3& iActual, const glm::vec3& iExpected) {
    EXPECT_NEAR(iActual.x, iExpected.x, 1e-4f);
    EXPECT_NEAR(iActual.y, iExpected.y, 1e-4f);
    EXPECT_NEAR(iActual.z, iExpected.z, 1e-4f);
}

class ResourceUtilsTest : public test::ResourceFixture {
protected:
    // Runs after the base constructor, so the temporary root already exists when these files are
    // written.
    ResourceUtilsTest() {
        WriteMeshTemplate(ResourceUtils::PlaneMeshLocation);
        WriteMaterial(ResourceUtils::GetMaterialLocation(MaterialType::Gui));
    }
};

TEST_F(ResourceUtilsTest, AWideTextureGivesAQuadScaledToItsAspectWithItsOwnMaterial) {
    WriteTexture("Gui/Wide", 512, 256);
    Ref<SceneObject> quad = ResourceUtils::AssemblePlaneGOFromTexture("Gui/Wide", MaterialType::Gui, "Wide Quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->name(), "Wide Quad");
    EXPECT_EQ(quad->transform().parent(), nullptr);
    // Only x is stretched, by width over height: 512 / 256 = 2.
    ExpectVec3(quad->transform().localScale(), {2, 1, 1});
    // The plane mesh lies in the x-z plane; the 90 degrees about x stand it upright.
    ExpectVec3(quad->transform().localEulerAngles(), {90, 180, 0});
    EXPECT_EQ(quad->GetComponent<MeshFilter>()->sharedMesh(), ResourceUtils::planeMesh());

    Ref<MeshRenderer> renderer = quad->GetComponent<MeshRenderer>();
    const std::shared_ptr<Material> shared = ResourceUtils::LoadMaterial(MaterialType::Gui);
    ASSERT_TRUE(renderer->sharedMaterial());
    // The quad needs a copy of its own, as setting the texture on the shared material would
    // repaint each quad that uses it.
    EXPECT_NE(renderer->sharedMaterial(), shared);
    ASSERT_TRUE(renderer->sharedMaterial()->mainTexture());
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture()->width(), 512);
    // The shared material keeps its own picture.
    EXPECT_EQ(shared->mainTexture()->width(), 2);
}

TEST_F(ResourceUtilsTest, AMissingTextureGivesAnUntexturedQuadWithUnitScale) {
    LogCapture capture;
    Ref<SceneObject> quad = ResourceUtils::AssemblePlaneGOFromTexture("Gui/Missing", MaterialType::Gui, "Quad");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to locate texture at Gui/Missing"));
    ASSERT_TRUE(quad);
    ExpectVec3(quad->transform().localScale(), {1, 1, 1});
    ExpectVec3(quad->transform().localEulerAngles(), {90, 180, 0});
    const std::shared_ptr<Material>& material = quad->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material);
    // The material's own white picture is gone too: a failed load clears the texture instead of
    // leaving the old one.
    EXPECT_EQ(material->mainTexture(), nullptr);
}

TEST_F(ResourceUtilsTest, TexturedQuadsShareThePlaneMeshButNotTheirMaterials) {
    WriteTexture("Gui/A", 64, 64);
    WriteTexture("Gui/B", 32, 128);
    Ref<SceneObject> a = ResourceUtils::AssemblePlaneGOFromTexture("Gui/A", MaterialType::Gui, "A");
    Ref<SceneObject> b = ResourceUtils::AssemblePlaneGOFromTexture("Gui/B", MaterialType::Gui, "B");
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(), b->GetComponent<MeshFilter>()->sharedMesh());
    EXPECT_NE(a->GetComponent<MeshRenderer>()->sharedMaterial(), b->GetComponent<MeshRenderer>()->sharedMaterial());
    // 32 / 128 = 0.25, so a tall picture narrows the quad instead of raising it.
    ExpectVec3(b->transform().localScale(), {0.25f, 1, 1});
}

TEST_F(ResourceUtilsTest, AZeroHeightTextureKeepsTheUnitScale) {
    // Width over height would divide by zero here, so the scale has to stay at 1.
    auto empty = std::make_shared<Texture>(16, 0);
    Ref<SceneObject> quad = ResourceUtils::AssemblePlaneGOFromTexture(empty, MaterialType::Gui, "Flat");
    ExpectVec3(quad->transform().localScale(), {1, 1, 1});
}

TEST_F(ResourceUtilsTest, APlainQuadSharesItsMaterial) {
    Ref<SceneObject> quad = ResourceUtils::AssemblePlaneGO(MaterialType::Gui, "Plain");
    ExpectVec3(quad->transform().localScale(), {1, 1, 1});
    ExpectVec3(quad->transform().localEulerAngles(), {90, 180, 0});
    // With no texture to set there is nothing to copy, so the quad holds the very material that
    // LoadMaterial returns.
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->sharedMaterial(), ResourceUtils::LoadMaterial(MaterialType::Gui));
}

TEST_F(ResourceUtilsTest, AQuadWithoutMaterialOrPlaneMeshIsStillBuilt) {
    // Removes the plane mesh that the constructor wrote. This has to come before the first use of
    // the plane mesh, since a loaded one is kept.
    std::filesystem::remove_all(mRoot / "Various");
    LogCapture capture;
    Ref<SceneObject> quad = ResourceUtils::AssemblePlaneGOFromTexture(std::make_shared<Texture>(4, 2), "Materials/Missing", "Bare");
    ASSERT_TRUE(quad);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to load material at Materials/Missing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to load mesh prefab at Various/Varius Mesh/Plane Mesh"));
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(quad->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    // The aspect still counts without mesh or material: 4 / 2 = 2.
    ExpectVec3(quad->transform().localScale(), {2, 1, 1});
}

TEST_F(ResourceUtilsTest, ThePlaneMeshIsKeptOnceLoaded) {
    const std::shared_ptr<Mesh> first = ResourceUtils::planeMesh();
    ASSERT_TRUE(first);
    // Both sources go, the database's cache and then the file, so just a kept pointer can answer
    // the next call.
    mDatabase.Clear();
    std::filesystem::remove_all(mRoot / "Various");
    LogCapture capture;
    EXPECT_EQ(ResourceUtils::planeMesh(), first);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(ResourceUtilsTest, MeshLoadsLogTheirFailureWithThePath) {
    // Empty has no mesh filter at all, while Hollow has a filter that names no mesh; the loader
    // tells the two apart.
    WriteText("Meshes/Empty.json", R"({"kind": "Template", "root": {"name": "Empty"}})");
    WriteText("Meshes/Hollow.json", R"({"kind": "Template", "root": {"components": [{"type": "MeshFilter"}]}})");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"Meshes/Missing", "Unable to load mesh prefab at Meshes/Missing"},
        // A bare mesh file is not a template.
        {"Various/Varius Mesh/Plane Mesh Mesh", "Unable to load mesh prefab at Various/Varius Mesh/Plane Mesh Mesh"},
        {"Meshes/Empty", "Unable to load mesh: Prefab lacking mesh filter at Meshes/Empty"},
        // A filter without a mesh has no line of its own.
        {"Meshes/Hollow", ""},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the entry count to this one load.
        LogCapture capture;
        EXPECT_EQ(ResourceUtils::LoadMesh(c.path), nullptr) << c.path;
        ASSERT_EQ(capture.entries().size(), c.error.empty() ? 0u : 1u) << c.path;
        // Hollow logs nothing, so reading entries()[0] for it would run past the end.
        if (c.error.empty()) continue;
        EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(capture.entries()[0].message, c.error);
    }
    // The same loader on a good template: four vertices, the corners of the fixture's quad.
    const std::shared_ptr<Mesh> plane = ResourceUtils::LoadMesh(ResourceUtils::PlaneMeshLocation);
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->vertexCount(), 4u);
}

TEST_F(ResourceUtilsTest, MissingMaterialsAndTexturesAreLoggedAndNull) {
    LogCapture capture;
    EXPECT_EQ(ResourceUtils::LoadMaterial("Materials/Nowhere"), nullptr);
    EXPECT_EQ(ResourceUtils::LoadTexture("Textures/Nowhere"), nullptr);
    // A material is not a texture.
    EXPECT_EQ(ResourceUtils::LoadTexture(ResourceUtils::GetMaterialLocation(MaterialType::Gui)), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to load material at Materials/Nowhere"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to locate texture at Textures/Nowhere"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to locate texture at Materials/Gui/Plane Gui Material"));
}

TEST_F(ResourceUtilsTest, AMaterialTypeOutsideTheTableThrowsNamingIType) {
    for (int value : {-1, 12, 255}) {
        try {
            ResourceUtils::GetMaterialLocation(static_cast<MaterialType>(value));
            // Without this a call that returns normally would pass unnoticed, as the check sits in
            // the catch block.
            ADD_FAILURE() << value << " did not throw";
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.parameter(), "iType") << value;
        }
    }
    // The quad and material helpers let the same error through, instead of logging and going on as
    // they do for a missing path.
    EXPECT_THROW(ResourceUtils::AssemblePlaneGO(static_cast<MaterialType>(12), "Bad"), ArgumentOutOfRangeError);
    EXPECT_THROW(ResourceUtils::LoadMaterial(static_cast<MaterialType>(-1)), ArgumentOutOfRangeError);
}

TEST_F(ResourceUtilsTest, ATextMeshTakesTheFontAndItsMaterial) {
    WriteFont(ResourceUtils::DefaultFontLocation);
    Ref<TextMesh> text = ResourceUtils::CreateTextMesh(ResourceUtils::DefaultFontLocation);
    ASSERT_TRUE(text);
    // The text hangs on a new root object with a fixed name, which the missing-font test searches
    // for.
    EXPECT_EQ(text->sceneObject().name(), "New TextMesh");
    EXPECT_EQ(text->transform().parent(), nullptr);
    EXPECT_EQ(text->alignment(), TextAlignment::Center);
    EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
    ASSERT_TRUE(text->font());
    Ref<MeshRenderer> renderer = text->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // The renderer shares the font's material, pointer for pointer, and gets no copy.
    EXPECT_EQ(renderer->sharedMaterial(), text->font()->material());
}

TEST_F(ResourceUtilsTest, AMissingFontLogsAndReturnsNothing) {
    LogCapture capture;
    Ref<TextMesh> text = ResourceUtils::CreateTextMesh("Gui/Font/Missing");
    EXPECT_FALSE(text);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "CreateTextMesh: Unable to Load Font at Gui/Font/Missing"));
    // A failed call leaves no half-built object behind in the scene.
    EXPECT_FALSE(mEngine.scene().FindRoot("New TextMesh"));
}

TEST_F(ResourceUtilsTest, AnAssembledObjectGetsMeshMaterialAndItsOwnTexturedCopy) {
    WriteMeshTemplate("Props/Crate");
    WriteTexture("Props/Crate Texture", 8, 8);
    Ref<SceneObject> crate = ResourceUtils::AssableObject("Props/Crate Texture", "Props/Crate", MaterialType::Gui, "Crate");
    EXPECT_EQ(crate->name(), "Crate");
    // Loading the path again returns the same mesh, so the object shares it; the material below is
    // a copy because it gets a texture.
    EXPECT_EQ(crate->GetComponent<MeshFilter>()->sharedMesh(), ResourceUtils::LoadMesh("Props/Crate"));
    const std::shared_ptr<Material>& material = crate->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_NE(material, ResourceUtils::LoadMaterial(MaterialType::Gui));
    ASSERT_TRUE(material->mainTexture());
    EXPECT_EQ(material->mainTexture()->width(), 8);
}

TEST_F(ResourceUtilsTest, AnAssembledObjectWithoutTextureSharesItsMaterial) {
    WriteMeshTemplate("Props/Crate");
    LogCapture capture;
    Ref<SceneObject> plain = ResourceUtils::AssableObject("", "Props/Crate", MaterialType::Gui, "Plain");
    Ref<SceneObject> missing = ResourceUtils::AssableObject("Props/Missing", "Props/Crate", MaterialType::Gui, "Missing");
    const std::shared_ptr<Material> shared = ResourceUtils::LoadMaterial(MaterialType::Gui);
    EXPECT_EQ(plain->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    // A texture that does not load leaves the shared material in place, picture included. The
    // textured quads differ: their material loses its picture on a failed load.
    EXPECT_EQ(missing->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to locate texture at Props/Missing"));
}

TEST_F(ResourceUtilsTest, AnAssembledObjectWithoutMaterialSkipsItsTexture) {
    WriteMeshTemplate("Props/Crate");
    WriteTexture("Props/Crate Texture", 8, 8);
    LogCapture capture;
    // The texture path is wrong on purpose: looking it up would log a line, so the last check can
    // show that the lookup was skipped.
    Ref<SceneObject> crate = ResourceUtils::AssableObject("Props/Missing Texture", "Props/Crate", "Materials/Missing", "Crate");
    ASSERT_TRUE(crate);
    EXPECT_TRUE(crate->GetComponent<MeshFilter>()->sharedMesh());
    EXPECT_EQ(crate->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to load material at Materials/Missing"));
    EXPECT_FALSE(capture.Contains("Unable to locate texture"));
}

TEST_F(ResourceUtilsTest, ASpriteBecomesAMeshInTheXZPlane) {
    // Sprite points are two-dimensional; their y becomes z and the new y is 0, so (0, 3) turns
    // into (0, 0, 3). Triangles and uv keep their order.
    WriteText("Gui/Corner.json", R"({"kind": "Sprite", "vertices": [[0, 0], [2, 0], [0, 3]],
        "uv": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 2, 1]})");
    const std::shared_ptr<Mesh> mesh = ResourceUtils::ExtractMeshFromSprite("Gui/Corner");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 3u);
    ExpectVec3(mesh->vertices()[1], {2, 0, 0});
    ExpectVec3(mesh->vertices()[2], {0, 0, 3});
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1}));
    ASSERT_EQ(mesh->uv(0).size(), 3u);
    EXPECT_EQ(mesh->uv(0)[2], glm::vec2(0, 1));

    LogCapture capture;
    EXPECT_EQ(ResourceUtils::ExtractMeshFromSprite("Gui/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unable to load sprite at Gui/Missing"));
}

class ResourceUtilsPackTest : public testing::Test {
protected:
    // Members are built in declaration order, so the engine and the context exist before mSystems.
    ResourceUtilsPackTest() : mSystems(mEngine, test::AssetsRoot()) {}
    Engine mEngine;
    GameContext mContext;
    EngineSystems mSystems;
};

TEST_F(ResourceUtilsPackTest, EveryMaterialTypeAndThePlaneMeshLoadFromThePack) {
    LogCapture capture;
    // The loop ends at ColorizedVertexGlow, so a type added after it would need the bound moved.
    for (int type = 0; type <= static_cast<int>(MaterialType::ColorizedVertexGlow); ++type) {
        EXPECT_TRUE(ResourceUtils::LoadMaterial(static_cast<MaterialType>(type))) << type;
    }
    const std::shared_ptr<Mesh> plane = ResourceUtils::planeMesh();
    ASSERT_TRUE(plane);
    EXPECT_GT(plane->vertexCount(), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace grim
