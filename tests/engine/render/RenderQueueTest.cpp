/*
 * Checks which cameras and renderers a frame uses and in what order. Gather reads the scene and
 * orders the cameras; Build then fills the opaque and transparent lists for one camera, replacing
 * those of the camera before. Gather has to come first, and again after a scene change, since
 * renderers keep their draw items from frame to frame. The tests compare the lists by object name,
 * by the contents of the items, or by the memory allocated along the way.
 */
#include <gtest/gtest.h>


#include <fstream>
#include <functional>
#include <iterator>

#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

// Returns a new mesh on each call, so a test can empty or replace one quad without changing
// another.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// Holds one engine, one queue and the quad that MakeRenderer shares among its objects. Tests build
// their scene with the two Make helpers and then run the queue by hand.
class RenderQueueTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }

    Camera& MakeCamera(const std::string& iName, float iDepth) {
        Camera& camera = *mEngine.scene().CreateObject(iName)->AddComponent<Camera>();
        camera.depth = iDepth;
        return camera;
    }

    // Each renderer gets a material of its own but the common mQuad. Swapping a shader therefore
    // touches one renderer, while emptying mQuad touches all that still share it.
    MeshRenderer& MakeRenderer(const std::string& iName, const char* iShader, const glm::vec3& iPosition, int iLayer = 0) {
        auto object = mEngine.scene().CreateObject(iName);
        object->SetLayer(iLayer);
        object->transform().SetPosition(iPosition);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mQuad);
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(iShader));
        return *renderer;
    }

    // Keeps the order of the list, so comparing the names checks sorting as well as selection.
    static std::vector<std::string> Names(const std::vector<const DrawItem*>& iItems) {
        std::vector<std::string> names;
        for (const DrawItem* item : iItems) names.push_back(item->renderer->sceneObject().name());
        return names;
    }

    Engine mEngine;
    // Read by MakeRenderer at the time of the call; assigning a new quad here leaves earlier
    // renderers with the old one.
    std::shared_ptr<Mesh> mQuad = Quad();
    RenderQueue mQueue;
};

// Creation order differs from depth order on purpose: depths 10, 0, 1, 1 must come out as 0, 1, 1,
// 10, with the two equal windows in the order they were made.
TEST_F(RenderQueueTest, CamerasRunInDepthOrderThenCreationOrder) {
    Camera& gui = MakeCamera("gui", 10);
    Camera& scene = MakeCamera("scene", 0);
    Camera& firstWindow = MakeCamera("window 1", 1);
    Camera& secondWindow = MakeCamera("window 2", 1);
    Camera& disabled = MakeCamera("disabled", 5);
    disabled.SetEnabled(false);
    Camera& hidden = MakeCamera("hidden", 6);
    // Switches off the object rather than the component; either one must keep a camera out of the
    // list.
    hidden.sceneObject().SetActive(false);

    mQueue.Gather(mEngine.scene());
    EXPECT_EQ(mQueue.cameras(), (std::vector<Camera*>{&scene, &firstWindow, &secondWindow, &gui}));
}

// The mask has one bit for each layer, so 1 << 5 admits layer 5 alone.
TEST_F(RenderQueueTest, CameraDrawsOnlyTheLayersOfItsMask) {
    Camera& camera = MakeCamera("gui", 1);
    camera.cullingMask = 1 << 5;
    MakeRenderer("on gui layer", ShaderCatalogue::Tile, {0, 0, 1}, 5);
    MakeRenderer("on default layer", ShaderCatalogue::Tile, {0, 0, 1}, 0);
    MakeRenderer("on layer 8", ShaderCatalogue::Tile, {0, 0, 1}, 8);
    mQueue.Gather(mEngine.scene());
    mQueue.Build(camera);
    EXPECT_EQ(Names(mQueue.opaque()), (std::vector<std::string>{"on gui layer"}));

    camera.cullingMask = 257;  // layers 0 and 8, as the run camera
    // No second Gather runs here: a changed mask must take effect in Build alone. 257 is 1 + 256,
    // the bits of layers 0 and 8.
    mQueue.Build(camera);
    EXPECT_EQ(Names(mQueue.opaque()), (std::vector<std::string>{"on default layer", "on layer 8"}));
}

TEST_F(RenderQueueTest, OrthographicTransparentItemsSortBackToFrontAlongTheView) {
    Camera& camera = MakeCamera("gui", 1);
    camera.orthographic = true;
    // The planes at -1 and 1 enclose the z of each object below, including the negative ones.
    camera.nearClipPlane = -1;
    camera.farClipPlane = 1;
    MakeRenderer("text", ShaderCatalogue::Text, {0.9f, 0, -0.2f});
    MakeRenderer("backplate", ShaderCatalogue::Gui, {-0.9f, 0, 0.5f});
    MakeRenderer("shadow", ShaderCatalogue::Text, {0, 0, -0.1f});
    MakeRenderer("tile", ShaderCatalogue::Tile, {0, 0, 0.8f});
    // Equal depths keep scene order.
    MakeRenderer("icon A", ShaderCatalogue::GuiAlpha, {0.5f, 0.5f, 0.0f});
    MakeRenderer("icon B", ShaderCatalogue::GuiAlpha, {-0.5f, -0.5f, 0.0f});
    mQueue.Gather(mEngine.scene());
    mQueue.Build(camera);
    EXPECT_EQ(Names(mQueue.opaque()), (std::vector<std::string>{"tile"}));
    // The largest z is farthest and is drawn first: 0.5, then 0 twice, -0.1 and -0.2. The x
    // offsets of 0.9 on the text and the backplate must not count, as they would if distance from
    // the camera were measured.
    EXPECT_EQ(Names(mQueue.transparent()),
              (std::vector<std::string>{"backplate", "icon A", "icon B", "shadow", "text"}));
}

// Straight-line distances are about 9.8 for "aside" (the root of 81 + 16), 6 for "ahead" and 2 for
// "near". Sorting by z alone would give 6, 4, 2 and put "ahead" first.
TEST_F(RenderQueueTest, PerspectiveTransparentItemsSortByDistanceFromTheEye) {
    Camera& camera = MakeCamera("run", 0);
    // Off to the side but nearer along the view axis than "ahead".
    MakeRenderer("aside", ShaderCatalogue::CharacterTransparent, {9, 0, 4});
    MakeRenderer("ahead", ShaderCatalogue::CharacterTransparent, {0, 0, 6});
    MakeRenderer("near", ShaderCatalogue::AdditiveColor, {0, 0, 2});
    mQueue.Gather(mEngine.scene());
    mQueue.Build(camera);
    EXPECT_EQ(Names(mQueue.transparent()), (std::vector<std::string>{"aside", "ahead", "near"}));
}

// Each renderer but "drawn" has one reason to be skipped. For "empty mesh", mesh() gives the
// filter its own copy before Clear; clearing the shared quad instead would make "drawn" vanish
// too.
TEST_F(RenderQueueTest, RenderersWithNothingToDrawAreLeftOut) {
    Camera& camera = MakeCamera("camera", 0);
    MakeRenderer("drawn", ShaderCatalogue::Tile, {0, 0, 5});
    MakeRenderer("disabled", ShaderCatalogue::Tile, {0, 0, 5}).SetEnabled(false);
    MakeRenderer("inactive", ShaderCatalogue::Tile, {0, 0, 5}).sceneObject().SetActive(false);
    MakeRenderer("no material", ShaderCatalogue::Tile, {0, 0, 5}).SetSharedMaterial(nullptr);
    MakeRenderer("no mesh", ShaderCatalogue::Tile, {0, 0, 5}).GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    // A fresh own mesh has no triangles yet (a backplate before its first layout).
    MakeRenderer("empty mesh", ShaderCatalogue::Tile, {0, 0, 5}).GetComponent<MeshFilter>()->mesh()->Clear();
    auto parent = mEngine.scene().CreateObject("inactive parent");
    MakeRenderer("under inactive", ShaderCatalogue::Tile, {0, 0, 5}).transform().SetParent(&parent->transform());
    // The child itself stays active, so the queue has to take the state of its ancestors into
    // account.
    parent->SetActive(false);

    mQueue.Gather(mEngine.scene());
    mQueue.Build(camera);
    EXPECT_EQ(Names(mQueue.opaque()), (std::vector<std::string>{"drawn"}));
}

TEST_F(RenderQueueTest, UnchangedSceneIsQueuedWithoutAllocating) {
    Camera& scene = MakeCamera("run", 0);
    Camera& gui = MakeCamera("gui", 1);
    gui.orthographic = true;
    gui.cullingMask = 1 << 5;
    for (int i = 0; i < 50; ++i) {
        MakeRenderer("tile", ShaderCatalogue::Tile, {0, 0, float(i)});
        MakeRenderer("glow", ShaderCatalogue::AdditiveColor, {1, 0, float(i)});
        MakeRenderer("icon", ShaderCatalogue::GuiAlpha, {0, float(i) * 0.01f, 0}, 5);
    }
    // Runs a whole frame as a caller would, building for the cameras in the order Gather gave
    // them.
    auto frame = [&] {
        mQueue.Gather(mEngine.scene());
        for (Camera* camera : mQueue.cameras()) mQueue.Build(*camera);
    };
    // The first frame may allocate while lists and items are created; the two after it must reuse
    // that storage.
    frame();
    const long before = test::AllocationCount();
    frame();
    frame();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // The GUI camera has the greater depth and is built last, so these are its 50 icons on layer
    // 5.
    EXPECT_EQ(mQueue.transparent().size(), 50u);
    (void)scene;
}

// Each renderer keeps its item between frames; every change that alters what or where it draws
// must be seen on the next gathering.
TEST_F(RenderQueueTest, KeptItemsFollowEveryChangeOfWhatAndWhereTheyDraw) {
    Camera& camera = MakeCamera("camera", 0);
    // Admits layer 0 alone, so the case that moves its object to layer 3 takes it out of view.
    camera.cullingMask = 1;
    auto other = Quad();
    // Five vertices, but still two triangles, make a mesh that is drawable and distinct from the
    // quad.
    other->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {2, 0, 0}});
    other->SetTriangles({0, 1, 2, 2, 3, 4});
    // One change to a renderer that has already been queued, with a check on the item it must give
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        // What the renderer's item shows afterwards; null when it must no longer be drawn.
        std::function<bool(const DrawItem&)> expect;
    };
    const std::vector<Case> cases = {
        {"moved", [](MeshRenderer& r) { r.transform().SetPosition({4, 5, 6}); },
         [](const DrawItem& i) { return glm::vec3(i.model[3]) == glm::vec3(4, 5, 6); }},
        {"parent moved",
         [this](MeshRenderer& r) {
             auto parent = mEngine.scene().CreateObject("parent");
             r.transform().SetParent(&parent->transform());
             // Gathering between the two steps lets the item take in the parent while it is still
             // unmoved. The later move leaves the child's own local position alone, so the new y
             // of 10 can reach the item only through the parent.
             mQueue.Gather(mEngine.scene());
             parent->transform().SetPosition({0, 10, 0});
         },
         [](const DrawItem& i) { return i.model[3].y == 10.0f; }},
        {"layer left the mask", [](MeshRenderer& r) { r.sceneObject().SetLayer(3); }, nullptr},
        {"material swapped", [](MeshRenderer& r) { r.SetSharedMaterial(std::make_shared<Material>(ShaderCatalogue::Gui)); },
         [](const DrawItem& i) { return i.traits.transparent; }},
        {"shader swapped", [](MeshRenderer& r) { r.sharedMaterial()->SetShader(ShaderCatalogue::AdditiveColor); },
         [](const DrawItem& i) { return i.traits.blend == ShaderTraits::Blend::Additive; }},
        {"own material copied", [](MeshRenderer& r) { r.material(); },
         [](const DrawItem& i) { return i.material == i.renderer->sharedMaterial().get(); }},
        {"material removed", [](MeshRenderer& r) { r.SetSharedMaterial(nullptr); }, nullptr},
        {"mesh swapped", [other](MeshRenderer& r) { r.GetComponent<MeshFilter>()->SetSharedMesh(other); },
         [other](const DrawItem& i) { return i.mesh == other.get(); }},
        {"mesh emptied", [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->mesh()->Clear(); }, nullptr},
        {"shared mesh emptied", [this](MeshRenderer&) { mQuad->SetTriangles({}); }, nullptr},
        {"filter destroyed", [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->Destroy(); }, nullptr},
        {"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, nullptr},
        {"disabled and enabled after moving",
         [](MeshRenderer& r) {
             // The move happens while the renderer is off; an item kept from before must not come
             // back with the old z of 1.
             r.SetEnabled(false);
             r.transform().SetPosition({0, 0, 9});
             r.SetEnabled(true);
         },
         [](const DrawItem& i) { return i.model[3].z == 9.0f; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new quad for each case, since one case empties the shared mesh and would leave the
        // following ones nothing to draw.
        mQuad = Quad();
        MeshRenderer& renderer = MakeRenderer("kept", ShaderCatalogue::Tile, {0, 0, 1});
        mQueue.Gather(mEngine.scene());
        mQueue.Build(camera);
        // Proves that the renderer was drawn before the change. Without this, a case expecting
        // nothing afterwards could pass for the wrong reason.
        ASSERT_EQ(Names(mQueue.opaque()), (std::vector<std::string>{"kept"}));
        test.change(renderer);
        mQueue.Gather(mEngine.scene());
        mQueue.Build(camera);
        // Joins both lists because a change of material or shader can move the item from opaque to
        // transparent.
        std::vector<const DrawItem*> drawn = mQueue.opaque();
        drawn.insert(drawn.end(), mQueue.transparent().begin(), mQueue.transparent().end());
        // A case given nullptr holds an empty std::function, which tests as false.
        if (!test.expect) {
            EXPECT_TRUE(drawn.empty());
        } else {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0]->renderer, &renderer);
            EXPECT_TRUE(test.expect(*drawn[0]));
        }
        // The renderer has to be gone before the next case, which expects exactly one item.
        renderer.sceneObject().Destroy();
        mEngine.Step(0.0f);
    }
}

// The first live mesh filter or text beside the renderer is what it draws, also once it has been
// found before and components come and go.
TEST_F(RenderQueueTest, RendererDrawsWhatIsBesideItAsComponentsComeAndGo) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(std::move(bytes), error);
    ASSERT_TRUE(font) << error;
    Camera& camera = MakeCamera("camera", 0);
    auto object = mEngine.scene().CreateObject("label");
    Ref<TextMesh> text = object->AddComponent<TextMesh>();
    text->SetFont(font);
    text->SetText("7");
    Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    // Runs a full gathering and returns the first item's mesh, or null when nothing is drawn. It
    // looks in both lists because the label starts out transparent and becomes opaque once it gets
    // the Tile material.
    auto drawnMesh = [&]() -> const Mesh* {
        mQueue.Gather(mEngine.scene());
        mQueue.Build(camera);
        const auto& all = mQueue.transparent().empty() ? mQueue.opaque() : mQueue.transparent();
        return all.empty() ? nullptr : all[0]->mesh;
    };
    // The renderer has been given no material so far, and the text must be drawn all the same.
    EXPECT_EQ(drawnMesh(), &text->mesh());
    // A text changing every frame is laid out again for its kept renderer.
    text->SetText("7 7 7");
    ASSERT_EQ(drawnMesh(), &text->mesh());
    // Three visible glyphs at two triangles each make 18 indices; the spaces add none.
    EXPECT_EQ(text->mesh().triangles().size(), 18u);

    // A filter added after the text comes second; once the text goes, the filter is drawn.
    Ref<MeshFilter> filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mQuad);
    renderer->SetSharedMaterial(std::make_shared<Material>(ShaderCatalogue::Tile));
    EXPECT_EQ(drawnMesh(), &text->mesh());
    text->Destroy();
    // The destroyed text must stop being drawn at once, before the engine steps, and the check
    // after the step shows that the choice holds.
    EXPECT_EQ(drawnMesh(), mQuad.get());
    mEngine.Step(0.0f);
    EXPECT_EQ(drawnMesh(), mQuad.get());
    filter->Destroy();
    // With both sources gone the renderer has nothing to draw. A filter added later must still be
    // found, so this empty result may not be kept for good.
    EXPECT_EQ(drawnMesh(), nullptr);
    mEngine.Step(0.0f);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mQuad);
    EXPECT_EQ(drawnMesh(), mQuad.get());

    // A copy draws what is beside itself, not what its original found.
    auto copy = mEngine.scene().Instantiate(*object);
    // Gives the copy a different mesh from the original's, so that the two items can be told apart
    // below.
    copy->GetComponent<MeshFilter>()->SetSharedMesh(Quad());
    mQueue.Gather(mEngine.scene());
    mQueue.Build(camera);
    ASSERT_EQ(mQueue.opaque().size(), 2u);
    EXPECT_EQ(mQueue.opaque()[0]->mesh, mQuad.get());
    EXPECT_NE(mQueue.opaque()[1]->mesh, mQuad.get());
    EXPECT_EQ(mQueue.opaque()[1]->mesh, copy->GetComponent<MeshFilter>()->sharedMesh().get());
}

// Renderers on layers no camera draws cost nothing: a text there is not even laid out.
TEST_F(RenderQueueTest, RenderersNoCameraDrawsAreNotPrepared) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(std::move(bytes), error);
    ASSERT_TRUE(font) << error;
    Camera& run = MakeCamera("run", 0);
    // The camera sees layer 0 alone while the text sits on layer 5.
    run.cullingMask = 1;
    auto object = mEngine.scene().CreateObject("score");
    object->SetLayer(5);
    Ref<TextMesh> text = object->AddComponent<TextMesh>();
    text->SetFont(font);
    text->SetText("12");
    object->AddComponent<MeshRenderer>();
    mQueue.Gather(mEngine.scene());
    mQueue.Build(run);
    EXPECT_TRUE(mQueue.transparent().empty());
    // A first layout fills the text's empty arrays; had the gathering laid it out, this one would
    // find nothing changed and allocate nothing.
    const long before = test::AllocationCount();
    // Asking for the mesh lays the text out on demand, which is what makes the allocation count a
    // sign of whether that had happened already.
    text->mesh();
    EXPECT_GT(test::AllocationCount(), before);
}

}  // namespace
}  // namespace grim
