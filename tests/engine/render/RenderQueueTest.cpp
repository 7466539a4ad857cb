#include <gtest/gtest.h>


#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderCatalogue.h"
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

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

class RenderQueueTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }

    Camera& MakeCamera(const std::string& iName, float iDepth) {
        Camera& camera = *mEngine.scene().CreateObject(iName)->AddComponent<Camera>();
        camera.depth = iDepth;
        return camera;
    }

    MeshRenderer& MakeRenderer(const std::string& iName, const char* iShader, const glm::vec3& iPosition, int iLayer = 0) {
        auto object = mEngine.scene().CreateObject(iName);
        object->SetLayer(iLayer);
        object->transform().SetPosition(iPosition);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mQuad);
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(iShader));
        return *renderer;
    }

    static std::vector<std::string> Names(const std::vector<DrawItem>& iItems) {
        std::vector<std::string> names;
        for (const DrawItem& item : iItems) names.push_back(item.renderer->sceneObject().name());
        return names;
    }

    Engine mEngine;
    std::shared_ptr<Mesh> mQuad = Quad();
    RenderQueue mQueue;
};

TEST_F(RenderQueueTest, CamerasRunInDepthOrderThenCreationOrder) {
    Camera& gui = MakeCamera("gui", 10);
    Camera& scene = MakeCamera("scene", 0);
    Camera& firstWindow = MakeCamera("window 1", 1);
    Camera& secondWindow = MakeCamera("window 2", 1);
    Camera& disabled = MakeCamera("disabled", 5);
    disabled.SetEnabled(false);
    Camera& hidden = MakeCamera("hidden", 6);
    hidden.sceneObject().SetActive(false);

    mQueue.Gather(mEngine.scene());
    EXPECT_EQ(mQueue.cameras(), (std::vector<Camera*>{&scene, &firstWindow, &secondWindow, &gui}));
}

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
    mQueue.Build(camera);
    EXPECT_EQ(Names(mQueue.opaque()), (std::vector<std::string>{"on default layer", "on layer 8"}));
}

TEST_F(RenderQueueTest, OrthographicTransparentItemsSortBackToFrontAlongTheView) {
    Camera& camera = MakeCamera("gui", 1);
    camera.orthographic = true;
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
    EXPECT_EQ(Names(mQueue.transparent()),
              (std::vector<std::string>{"backplate", "icon A", "icon B", "shadow", "text"}));
}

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
    auto frame = [&] {
        mQueue.Gather(mEngine.scene());
        for (Camera* camera : mQueue.cameras()) mQueue.Build(*camera);
    };
    frame();
    const long before = test::AllocationCount();
    frame();
    frame();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(mQueue.transparent().size(), 50u);
    (void)scene;
}

}  // namespace
}  // namespace grim
