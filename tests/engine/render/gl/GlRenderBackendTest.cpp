// The GL backend drawing into an offscreen EGL context (Mesa's surfaceless platform), read back
// pixel by pixel. Each case makes and ends its own context and resets the screen size and render
// settings, so the cases pass in one process as well as one per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/GuiSpace.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/TextMesh.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/core/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

constexpr float Tolerance = 3.0f / 255.0f;

// A unit quad in its local x-z plane facing +y, wound clockwise as seen from its front.
std::shared_ptr<Mesh> MakeQuadMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->SetUv(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Texture> MakeTexture(const Color& iColor) {
    auto texture = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, iColor);
    }
    return texture;
}

std::shared_ptr<Material> MakeMaterial(const char* iShader, const Color& iTextureColor) {
    auto material = std::make_shared<Material>(iShader);
    material->SetMainTexture(MakeTexture(iTextureColor));
    return material;
}

class GlRenderBackendTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(60, 90);
        RenderSettings::Shared() = RenderSettings();
        std::string error;
        mContext = EglOffscreenContext::Create(error);
        ASSERT_NE(mContext, nullptr) << error;
        mBackend = GlRenderBackend::Create(*mContext, error);
        ASSERT_NE(mBackend, nullptr) << error;
    }

    void TearDown() override {
        mBackend.reset();
        mContext.reset();
    }

    Camera& MakeCamera(const std::string& iName, float iDepth) {
        auto object = mEngine.scene().CreateObject(iName);
        Camera& camera = *object->AddComponent<Camera>();
        camera.depth = iDepth;
        return camera;
    }

    // The perspective scene camera with a solid clear, looking along +z from the origin.
    Camera& MakeSceneCamera(const Color& iBackground, int iMask = 1 << 8) {
        Camera& camera = MakeCamera("Run Camera", 0.0f);
        camera.fieldOfView = 60.0f;
        camera.backgroundColor = iBackground;
        camera.cullingMask = iMask;
        return camera;
    }

    Camera& MakeGuiCamera() {
        Camera& camera = MakeCamera("Gui Camera", 1.0f);
        camera.orthographic = true;
        camera.orthographicSize = 1.0f;
        camera.nearClipPlane = -1.0f;
        camera.farClipPlane = 1.0f;
        camera.clearFlags = CameraClearFlags::Depth;
        camera.cullingMask = 1 << GuiSpace::Layer;
        return camera;
    }

    MeshRenderer& MakeQuad(const std::string& iName, int iLayer, std::shared_ptr<Material> iMaterial,
                           const glm::vec3& iPosition, const glm::vec3& iEuler = {90, 180, 0},
                           const glm::vec3& iScale = {1, 1, 1}) {
        auto object = mEngine.scene().CreateObject(iName);
        object->SetLayer(iLayer);
        object->transform().SetLocalPosition(iPosition);
        object->transform().SetLocalEulerAngles(iEuler);
        object->transform().SetLocalScale(iScale);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mQuad);
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(iMaterial));
        return *renderer;
    }

    void Draw() {
        ASSERT_TRUE(mBackend->RenderOffscreen(mEngine.scene()));
        mBackend->ReadOffscreenPixels(mPixels);
    }

    // Pixel (x, y) with the origin at the bottom left, as screen points count.
    Color Pixel(int iX, int iY) const {
        const size_t at = (static_cast<size_t>(iY) * Screen::width() + iX) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]);
    }
    // The pixel under a world point as the camera sees it.
    Color PixelAt(const Camera& iCamera, const glm::vec3& iWorld) const {
        const glm::vec3 screen = iCamera.WorldToScreenPoint(iWorld);
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    Color Centre() const { return Pixel(Screen::width() / 2, Screen::height() / 2); }

    static void ExpectColor(const Color& iActual, const Color& iExpected) {
        EXPECT_NEAR(iActual.r, iExpected.r, Tolerance);
        EXPECT_NEAR(iActual.g, iExpected.g, Tolerance);
        EXPECT_NEAR(iActual.b, iExpected.b, Tolerance);
    }

    Engine mEngine;
    std::unique_ptr<EglOffscreenContext> mContext;
    std::unique_ptr<GlRenderBackend> mBackend;
    std::shared_ptr<Mesh> mQuad = MakeQuadMesh();
    std::vector<uint8_t> mPixels;
};

const Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};

TEST_F(GlRenderBackendTest, GuiQuadOverTheSceneCoversTheCentreWithItsTexture) {
    MakeSceneCamera(Grey);
    MakeGuiCamera();
    MakeQuad("Gui Quad", GuiSpace::Layer, MakeMaterial(ShaderCatalogue::Gui, Red), {0, 0, 0}, {90, 180, 0}, {0.5f, 1, 0.5f});
    Draw();
    ExpectColor(Centre(), Red);
    // Outside the quad the scene camera's clear shows through the GUI camera's depth-only clear.
    ExpectColor(Pixel(2, 2), Grey);
}

TEST_F(GlRenderBackendTest, GuiCameraLeavesOtherLayersUndrawn) {
    MakeSceneCamera(Grey);
    MakeGuiCamera();
    MakeQuad("Scene Quad", 0, MakeMaterial(ShaderCatalogue::Gui, Red), {0, 0, 0}, {90, 180, 0}, {0.5f, 1, 0.5f});
    Draw();
    ExpectColor(Centre(), Grey);
}

TEST_F(GlRenderBackendTest, OverlappingTransparentQuadsBlendBackToFront) {
    MakeSceneCamera(Color::Black);
    MakeGuiCamera();
    // The nearer quad is made first, so drawing in scene order would put the far one on top.
    auto nearMaterial = MakeMaterial(ShaderCatalogue::GuiAlpha, Blue);
    nearMaterial->SetFloat("_Alpha", 0.5f);
    auto farMaterial = MakeMaterial(ShaderCatalogue::GuiAlpha, Red);
    farMaterial->SetFloat("_Alpha", 0.5f);
    MakeQuad("Near", GuiSpace::Layer, nearMaterial, {0, 0, -0.2f});
    MakeQuad("Far", GuiSpace::Layer, farMaterial, {0, 0, 0.2f});
    Draw();
    ExpectColor(Centre(), {0.25f, 0.0f, 0.5f, 1.0f});
}

TEST_F(GlRenderBackendTest, FogTintsFarObjectsTowardsTheFogColour) {
    Camera& camera = MakeSceneCamera(Color::Black, 1);
    RenderSettings& settings = RenderSettings::Shared();
    settings.fog = true;
    settings.fogColor = Blue;
    settings.fogStartDistance = 5.0f;
    settings.fogEndDistance = 10.0f;
    // Three tiles facing the camera across the view: near, halfway into the fog and far beyond it.
    struct Case {
        float distance;
        float viewportX;
        Color expected;
    };
    const Case cases[] = {{3.0f, 0.2f, Red}, {7.5f, 0.5f, {0.5f, 0.0f, 0.5f, 1.0f}}, {50.0f, 0.8f, Blue}};
    for (const Case& c : cases) {
        MakeQuad("Tile", 0, MakeMaterial(ShaderCatalogue::Tile, Red),
                 camera.ViewportToWorldPoint({c.viewportX, 0.5f, c.distance}), {90, 180, 0},
                 glm::vec3(c.distance * 0.15f));
    }
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectColor(PixelAt(camera, camera.ViewportToWorldPoint({c.viewportX, 0.5f, c.distance})), c.expected);
    }
}

TEST_F(GlRenderBackendTest, SkinnedMeshFollowsItsRotatedBone) {
    Camera& camera = MakeCamera("Camera", 0.0f);
    camera.orthographic = true;
    camera.orthographicSize = 2.0f;
    camera.nearClipPlane = -5.0f;
    camera.farClipPlane = 5.0f;
    camera.backgroundColor = Color::Black;

    auto character = mEngine.scene().CreateObject("Character");
    auto bone = mEngine.scene().CreateObject("Arm", &character->transform());
    // A quad facing the camera one unit right of the bone, every vertex on bone 0.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0.7f, -0.3f, 0}, {0.7f, 0.3f, 0}, {1.3f, 0.3f, 0}, {1.3f, -0.3f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->SetBoneWeights(std::vector<glm::ivec4>(4, glm::ivec4(0)), std::vector<glm::vec4>(4, glm::vec4(1, 0, 0, 0)));
    mesh->SetBones({glm::mat4(1.0f)}, {"Arm"});
    auto skin = character->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetRootBone(Ref<Transform>(&character->transform()));
    skin->SetSharedMaterial(MakeMaterial(ShaderCatalogue::Gui, Red));

    Draw();
    ExpectColor(PixelAt(camera, {1, 0, 0}), Red);
    ExpectColor(PixelAt(camera, {0, 1, 0}), Color::Black);

    // Turning the bone a quarter about z carries the quad from +x up to +y.
    bone->transform().SetLocalEulerAngles({0, 0, 90});
    Draw();
    ExpectColor(PixelAt(camera, {0, 1, 0}), Red);
    ExpectColor(PixelAt(camera, {1, 0, 0}), Color::Black);
}

TEST_F(GlRenderBackendTest, OpaqueBackFacesAreCulledButGuiBackFacesAreDrawn) {
    Camera& camera = MakeSceneCamera(Color::Black, 1);
    // Euler (90, 0, 0) turns the quad's front (+y) to +z, away from the camera.
    MakeQuad("Opaque", 0, MakeMaterial(ShaderCatalogue::Tile, Red), {-1, 0, 5}, {90, 0, 0});
    MakeQuad("Gui", 0, MakeMaterial(ShaderCatalogue::Gui, Blue), {1, 0, 5}, {90, 0, 0});
    MakeQuad("Facing", 0, MakeMaterial(ShaderCatalogue::Tile, Red), {0, 1.2f, 5});
    Draw();
    ExpectColor(PixelAt(camera, {-1, 0, 5}), Color::Black);
    ExpectColor(PixelAt(camera, {1, 0, 5}), Blue);
    ExpectColor(PixelAt(camera, {0, 1.2f, 5}), Red);
}

TEST_F(GlRenderBackendTest, CamerasDrawInDepthOrderWithinTheirViewports) {
    // Made first but deeper, so drawn last over the left half.
    Camera& left = MakeCamera("Left", 2.0f);
    left.rect = {0, 0, 0.5f, 1};
    left.backgroundColor = Red;
    Camera& full = MakeCamera("Full", 1.0f);
    full.backgroundColor = Grey;
    // Same depth as the full one but made later: drawn after it.
    Camera& top = MakeCamera("Top", 1.0f);
    top.rect = {0, 0.75f, 1, 0.25f};
    top.backgroundColor = Blue;
    Draw();
    ExpectColor(Pixel(10, 10), Red);
    ExpectColor(Pixel(50, 10), Grey);
    ExpectColor(Pixel(50, 85), Blue);
    ExpectColor(Pixel(10, 85), Red);
}

TEST_F(GlRenderBackendTest, KindWithoutProgramIsDrawnPlainWithOneWarning) {
    LogCapture log;
    Camera& camera = MakeSceneCamera(Color::Black, 1);
    MakeQuad("Prop", 0, MakeMaterial(ShaderCatalogue::CharacterTransparent, Red), {0, 0, 5});
    MakeQuad("Prop 2", 0, MakeMaterial(ShaderCatalogue::CharacterTransparent, Blue), {0, 1.2f, 5});
    Draw();
    Draw();
    ExpectColor(PixelAt(camera, {0, 0, 5}), Red);
    ExpectColor(PixelAt(camera, {0, 1.2f, 5}), Blue);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Characters/Transparent"));
}

TEST_F(GlRenderBackendTest, EnvironmentObjectsAreShadedByTheirFacesTowardsTheLight) {
    Camera& camera = MakeSceneCamera(Color::Black, 1);
    mQuad->RecalculateNormals();
    // Facing the camera, the face is mostly turned from the light above: little more than the ambient share.
    MakeQuad("Front", 0, MakeMaterial(ShaderCatalogue::EnvironmentObject, Red), {0, 0, 5});
    // Tilted back towards the light from above: brighter, but the same hue.
    MakeQuad("Top", 0, MakeMaterial(ShaderCatalogue::EnvironmentObject, Red), {0, 1.2f, 5}, {30, 180, 0});
    Draw();
    const Color front = PixelAt(camera, {0, 0, 5});
    const Color top = PixelAt(camera, {0, 1.2f, 5});
    EXPECT_GT(front.r, 0.65f - Tolerance);
    EXPECT_LT(front.r, 0.85f);
    EXPECT_NEAR(front.g, 0.0f, Tolerance);
    EXPECT_GT(top.r, front.r + 0.1f);
    EXPECT_NEAR(top.g, 0.0f, Tolerance);
}

TEST_F(GlRenderBackendTest, VertexGlowFadesInTravellingWavesByTheShaderTime) {
    MakeSceneCamera(Color::Black);
    MakeGuiCamera();
    auto material = MakeMaterial(ShaderCatalogue::ColorizedVertexGlow, Color::White);
    material->SetFloat("_Alpha", 0.4f);
    material->SetFloat("_WaveAlpha", 1.0f);
    material->SetFloat("_Speed", 0.25f);
    material->SetVector("_WaveLength", {0, 0, 0, 0});
    // The quad fills the GUI camera's view, so its u runs across the screen.
    MakeQuad("Glow", GuiSpace::Layer, material, {0, 0, 0}, {90, 180, 0}, {2.0f * 60 / 90, 1, 2});
    // Without band lengths the whole glow breathes, a quarter wave a second from a crest at time 0:
    // the crest adds the wave's opacity to the glow's 0.4, a trough adds nothing.
    const struct {
        float time;
        float waveAlpha;
        float shown;
    } breathing[] = {{0, 1, 0.8f}, {1, 1, 0.6f}, {2, 1, 0.4f}, {3, 1, 0.6f}, {4, 1, 0.8f}, {0, 0.5f, 0.6f}, {0, 0, 0.4f}};
    for (const auto& c : breathing) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", wave alpha " << c.waveAlpha);
        material->SetFloat("_WaveAlpha", c.waveAlpha);
        mBackend->SetShaderTime(c.time);
        Draw();
        EXPECT_NEAR(Centre().r, c.shown, Tolerance);
    }

    // A band two u long lies across the glow: one side bright, the other dim; half a wave later
    // (speed 0.5, one second) they have swapped.
    material->SetFloat("_WaveAlpha", 1.0f);
    material->SetFloat("_Speed", 0.5f);
    material->SetVector("_WaveLength", {2, 0, 0, 0});
    const int y = Screen::height() / 2;
    mBackend->SetShaderTime(10.0f);
    Draw();
    const float quarter = Pixel(15, y).r;
    const float threeQuarters = Pixel(44, y).r;
    mBackend->SetShaderTime(11.0f);
    Draw();
    // The wave at cos(45 degrees) and cos(135 degrees), 0.854 and 0.146, over the glow's 0.4.
    EXPECT_NEAR(std::max(quarter, threeQuarters), 0.4f * 1.854f, 0.03f);
    EXPECT_NEAR(std::min(quarter, threeQuarters), 0.4f * 1.146f, 0.03f);
    EXPECT_NEAR(Pixel(15, y).r, threeQuarters, 0.03f);
    EXPECT_NEAR(Pixel(44, y).r, quarter, 0.03f);
    // Along v nothing changes with a zero length there.
    EXPECT_NEAR(Pixel(15, 10).r, Pixel(15, Screen::height() - 10).r, Tolerance);
}

TEST_F(GlRenderBackendTest, ParticlesAreDrawnAsQuadsFacingTheCameraInTheirColours) {
    Camera& camera = MakeSceneCamera(Color::Black, 1);
    camera.transform().SetLocalEulerAngles({0, 30, 0});
    auto emitter = mEngine.scene().CreateObject("Sparks");
    emitter->transform().SetPosition(camera.transform().TransformPoint({0, 0, 5}));
    auto system = emitter->AddComponent<ParticleSystem>();
    system->SetMaterial(MakeMaterial(ShaderCatalogue::Particle, Color::White));
    ParticleSettings& settings = system->settings();
    settings.startSpeed = {0, 0};
    settings.startSize = {1.5f, 1.5f};
    settings.startColor = Color{0, 1, 0, 1};
    settings.startLifetime = {10, 10};
    system->Emit(1);
    emitter->AddComponent<ParticleSystemRenderer>();
    Draw();
    // Facing the turned camera, the quad covers its centre and a point half a metre aside.
    ExpectColor(PixelAt(camera, emitter->transform().position()), Color{0, 1, 0, 1});
    ExpectColor(PixelAt(camera, camera.transform().TransformPoint({0.6f, 0, 5})), Color{0, 1, 0, 1});
    ExpectColor(PixelAt(camera, camera.transform().TransformPoint({1.2f, 0, 5})), Color::Black);

    system->Clear();
    Draw();
    ExpectColor(PixelAt(camera, emitter->transform().position()), Color::Black);
}

TEST_F(GlRenderBackendTest, ChangedTexturesAndMeshesAreDrawnAnew) {
    MakeSceneCamera(Color::Black);
    MakeGuiCamera();
    auto material = MakeMaterial(ShaderCatalogue::VertexColor, Color::White);
    MeshRenderer& quad = MakeQuad("Quad", GuiSpace::Layer, material, {0, 0, 0});
    Draw();
    ExpectColor(Centre(), Color::White);

    material->mainTexture()->SetPixels(MakeTexture(Red)->pixels());
    Draw();
    ExpectColor(Centre(), Red);

    // The filter's own copy of the mesh gets vertex colours; the shared quad stays as it was.
    auto filter = quad.GetComponent<MeshFilter>();
    filter->mesh()->SetColors(std::vector<Color>(4, Color(0, 1, 0, 1)));
    Draw();
    ExpectColor(Centre(), Color::Black);
    EXPECT_TRUE(mQuad->colors().empty());
}

TEST_F(GlRenderBackendTest, TextMeshIsDrawnInItsColourWithTheFontAtlas) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto font = Font::FromTtf(std::move(bytes), error);
    ASSERT_NE(font, nullptr) << error;
    MakeSceneCamera(Color::Black);
    Camera& gui = MakeGuiCamera();
    auto label = mEngine.scene().CreateObject("Label");
    label->SetLayer(GuiSpace::Layer);
    auto text = label->AddComponent<TextMesh>();
    text->SetFont(font);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetColor(Color(0, 1, 0, 1));
    // A full block glyph fills its advance box, so the middle of the text is inked.
    text->SetText("\u2588\u2588<color=red>\u2588\u2588</color>");
    text->SetCharacterSize(0.05f);
    auto renderer = label->AddComponent<MeshRenderer>();
    Draw();
    const Bounds bounds = renderer->bounds();
    const glm::vec3 left = bounds.center - glm::vec3(bounds.extents.x * 0.5f, 0, 0);
    const glm::vec3 right = bounds.center + glm::vec3(bounds.extents.x * 0.5f, 0, 0);
    ExpectColor(PixelAt(gui, left), {0, 1, 0, 1});
    ExpectColor(PixelAt(gui, right), Red);
    ExpectColor(Pixel(1, 1), Color::Black);
}

TEST_F(GlRenderBackendTest, CapturedFrameIsWrittenAsPngOfTheScreenSize) {
    MakeSceneCamera(Grey);
    MakeGuiCamera();
    MakeQuad("Gui Quad", GuiSpace::Layer, MakeMaterial(ShaderCatalogue::Gui, Red), {0, 0, 0}, {90, 180, 0}, {0.5f, 1, 0.5f});
    const std::string path = (test::MakeTempFolder("shot") / "frame.png").string();
    mBackend->CaptureNextFrame(path);
    mBackend->Render(mEngine.scene());
    EXPECT_EQ(mBackend->failedCaptures(), 0);

    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto picture = Texture::DecodePng(bytes, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 60);
    EXPECT_EQ(picture->height(), 90);
    ExpectColor(picture->GetPixel(30, 45), Red);
    ExpectColor(picture->GetPixel(1, 88), Grey);
    // The screen has no alpha, so the picture is opaque even where the clear colour is not.
    EXPECT_EQ(picture->GetPixel(1, 88).a, 1.0f);
}

TEST_F(GlRenderBackendTest, CaptureThatCannotBeWrittenIsLoggedAndCounted) {
    LogCapture log;
    MakeSceneCamera(Grey);
    mBackend->CaptureNextFrame((test::MakeTempFolder("shot") / "missing" / "frame.png").string());
    mBackend->Render(mEngine.scene());
    EXPECT_EQ(mBackend->failedCaptures(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "frame.png"));
    // Offscreen, frames without a capture draw nothing and fail nothing.
    mBackend->Render(mEngine.scene());
    EXPECT_EQ(mBackend->failedCaptures(), 1);
}

}  // namespace
}  // namespace grim
