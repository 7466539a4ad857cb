/*
 * Checks what MeshRenderer draws and how large it reports itself to be, with the mesh and material
 * coming from a MeshFilter or a TextMesh on the same object. Much of it concerns ownership:
 * sharedMaterial and sharedMesh hand out what may be used by several objects, while the first call
 * to material or mesh gives the component a copy of its own to change. Instantiated objects must
 * not stay tied to such a private copy. The remaining tests follow mesh bounds through transforms,
 * into a BoxCollider, and through text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace grim {
namespace {

void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected) {
    EXPECT_NEAR(iActual.x, iExpected.x, 1e-4f);
    EXPECT_NEAR(iActual.y, iExpected.y, 1e-4f);
    EXPECT_NEAR(iActual.z, iExpected.z, 1e-4f);
}

class MeshRendererTest : public testing::Test {
protected:
    // Objects made here start out sharing one material, so a write that leaks out of a private
    // copy shows up in mShared or in another renderer.
    Ref<SceneObject> MakeObject(const std::string& iName) {
        auto object = mEngine.scene().CreateObject(iName);
        object->AddComponent<MeshFilter>();
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(mShared);
        return object;
    }

    Engine mEngine;
    // googletest builds a new fixture for each test, so properties set on this material do not
    // carry over to the next one.
    std::shared_ptr<Material> mShared = std::make_shared<Material>(ShaderCatalogue::GuiAlpha);
};

TEST_F(MeshRendererTest, OwnMaterialIsACopySoOneButtonsAlphaLeavesTheOthers) {
    auto first = MakeObject("first")->GetComponent<MeshRenderer>();
    auto second = MakeObject("second")->GetComponent<MeshRenderer>();
    // The first call to material makes the copy, before the write; from here on this renderer no
    // longer uses mShared.
    first->material()->SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(first->material()->GetFloat("_Alpha"), 0.25f);
    // Read through sharedMaterial on purpose: calling material here would give the second renderer
    // a copy too and break the sharing tested below.
    EXPECT_FALSE(second->sharedMaterial()->HasProperty("_Alpha"));
    EXPECT_FALSE(mShared->HasProperty("_Alpha"));
    // Once made, the copy is what the renderer draws and shares no more.
    EXPECT_EQ(first->sharedMaterial(), first->material());
    EXPECT_EQ(first->DrawnMaterial(), first->material().get());

    // Writing through the shared material reaches every renderer that still shares it.
    second->sharedMaterial()->SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(mShared->GetFloat("_Alpha"), 0.5f);
    EXPECT_EQ(first->material()->GetFloat("_Alpha"), 0.25f);
}

TEST_F(MeshRendererTest, ClonedRendererMakesItsOwnCopyOnFirstAccess) {
    auto original = MakeObject("original");
    // Cloned before either renderer has asked for its own material, so both still point to
    // mShared. The write that follows must make a copy for the clone alone.
    auto copy = mEngine.scene().Instantiate(*original);
    copy->GetComponent<MeshRenderer>()->material()->SetColor(Color::Red);
    EXPECT_EQ(original->GetComponent<MeshRenderer>()->sharedMaterial(), mShared);
    EXPECT_NE(mShared->color(), Color::Red);
}

TEST_F(MeshRendererTest, CopyOfARendererWithItsOwnMaterialNeverSharesLaterChanges) {
    auto original = MakeObject("faded button");
    Ref<MeshRenderer> originalRenderer = original->GetComponent<MeshRenderer>();
    originalRenderer->material()->SetFloat("_Alpha", 0.25f);
    // Here the original already owns a private copy. If the clone simply took over the pointer,
    // both would treat that material as their own and later fades would show on both.
    auto copy = mEngine.scene().Instantiate(*original);
    Ref<MeshRenderer> copyRenderer = copy->GetComponent<MeshRenderer>();
    // The copy starts as the original looked.
    ASSERT_NE(copyRenderer->DrawnMaterial(), nullptr);
    EXPECT_EQ(copyRenderer->DrawnMaterial()->GetFloat("_Alpha"), 0.25f);

    // Fading the original afterwards leaves the copy as it was, and the other way round.
    originalRenderer->material()->SetFloat("_Alpha", 0.5f);
    // Still 0.25: the clone took the value at the time of copying, not a link to the original's
    // material.
    EXPECT_EQ(copyRenderer->DrawnMaterial()->GetFloat("_Alpha"), 0.25f);
    copyRenderer->material()->SetFloat("_Alpha", 0.75f);
    EXPECT_EQ(originalRenderer->DrawnMaterial()->GetFloat("_Alpha"), 0.5f);
    EXPECT_FALSE(mShared->HasProperty("_Alpha"));
}

TEST_F(MeshRendererTest, CopyOfAFilterWithItsOwnMeshNeverSharesLaterChanges) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto original = MakeObject("stretched backplate");
    Ref<MeshFilter> originalFilter = original->GetComponent<MeshFilter>();
    originalFilter->SetSharedMesh(mesh);
    // The call to mesh makes the private copy first, so replacing the vertices leaves the mesh
    // passed in above untouched.
    originalFilter->mesh()->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    auto copy = mEngine.scene().Instantiate(*original);
    Ref<MeshFilter> copyFilter = copy->GetComponent<MeshFilter>();
    ASSERT_NE(copyFilter->sharedMesh(), nullptr);
    // The clone shows the stretched shape with x = 2, not the x = 1 of the mesh first assigned.
    EXPECT_EQ(copyFilter->sharedMesh()->vertices()[1], glm::vec3(2, 0, 0));

    // Stretching the original again leaves the copy's shape as it was.
    originalFilter->mesh()->SetVertices({{0, 0, 0}, {5, 0, 0}, {0, 5, 0}});
    EXPECT_EQ(copyFilter->sharedMesh()->vertices()[1], glm::vec3(2, 0, 0));
    // Neither stretch reached the mesh that was assigned at the start.
    EXPECT_EQ(mesh->vertices()[1], glm::vec3(1, 0, 0));
}

TEST_F(MeshRendererTest, FilterOwnMeshIsACopyAndStartsEmptyWithoutOne) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto object = MakeObject("mesh");
    auto filter = object->GetComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    filter->mesh()->SetVertices({{5, 5, 5}});
    EXPECT_EQ(mesh->vertexCount(), 3u);
    // Once the private mesh exists, it is also what sharedMesh returns, so both accessors agree.
    EXPECT_EQ(filter->sharedMesh(), filter->mesh());

    auto bare = MakeObject("bare")->GetComponent<MeshFilter>();
    // Has to be read before mesh is called, because that call gives the filter an empty mesh.
    EXPECT_EQ(bare->sharedMesh(), nullptr);
    ASSERT_NE(bare->mesh(), nullptr);
    EXPECT_EQ(bare->mesh()->vertexCount(), 0u);
}

TEST_F(MeshRendererTest, BoundsAreTheMeshBoxInWorldSpace) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, 0, -2}, {1, 0, 2}});
    auto parent = mEngine.scene().CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    auto object = MakeObject("quad");
    // Passing false keeps the local position at zero, so the object moves to the parent's x = 10.
    object->transform().SetParent(&parent->transform(), false);
    object->transform().SetLocalScale({2, 1, 1});
    object->transform().SetLocalEulerAngles({0, 90, 0});
    object->GetComponent<MeshFilter>()->SetSharedMesh(mesh);

    // The vertex (1, 0, 2) scales to (2, 0, 2), turns to (2, 0, -2) and moves to (12, 0, -2); the
    // other one ends at (8, 0, 2). The box between them is centred on x = 10 and reaches 2 each
    // way in x and z. Without the scale it would reach only 1 in z.
    const Bounds bounds = object->GetComponent<MeshRenderer>()->bounds();
    // Scale 2 along local x, then the yaw turns local x into -z and local z into +x.
    ExpectNear(bounds.center, {10, 0, 0});
    ExpectNear(bounds.extents, {2, 0, 2});
}

TEST_F(MeshRendererTest, ABoxColliderAddedBesideTheFilterFitsTheMesh) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, 0, -0.5f}, {3, 2, 0.5f}});
    auto object = MakeObject("obstacle");
    // The mesh is assigned before the collider is added, because the fit is made from the mesh
    // present at that moment.
    object->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto collider = object->AddComponent<BoxCollider>();
    // The middle of the box: (-1 + 3) / 2 = 1 across and (0 + 2) / 2 = 1 up. Its size is the full
    // span, 3 - (-1) = 4 across.
    ExpectNear(collider->center(), {1, 1, 0});
    ExpectNear(collider->size(), {4, 2, 1});
}

TEST_F(MeshRendererTest, TextIsDrawnWithTheFontMaterialAndBoundedByItsAdvanceBox) {
    // Needs the DejaVu font installed at this Linux path. If the file cannot be opened, the stream
    // yields no bytes and the assertion on the font below ends the test.
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto font = Font::FromTtf(std::move(bytes), error);
    // Must stop the test here, since the font is dereferenced below.
    ASSERT_NE(font, nullptr) << error;

    // This object gets no MeshFilter and no assigned material, so what the renderer draws has to
    // come from the TextMesh and its font.
    auto object = mEngine.scene().CreateObject("Label");
    auto text = object->AddComponent<TextMesh>();
    auto renderer = object->AddComponent<MeshRenderer>();
    text->SetFont(font);
    text->SetText("Score");
    object->transform().SetPosition({0, 3, 0});

    EXPECT_EQ(renderer->DrawnMaterial(), font->material().get());
    ASSERT_NE(renderer->DrawnMesh(), nullptr);
    // Five letters with four corners each make 20 vertices.
    EXPECT_EQ(renderer->DrawnMesh()->vertexCount(), 20u);
    const Bounds local = text->localBounds();
    // The object is only moved up by 3, so the centre shifts by that amount and the extents stay
    // as they are in local space.
    ExpectNear(renderer->bounds().center, local.center + glm::vec3(0, 3, 0));
    ExpectNear(renderer->bounds().extents, local.extents);
}

}  // namespace
}  // namespace grim
